#pragma once

#include <QString>

// The text the user sees for the exception being handled: a ZintaraError's
// message, "Out of memory" for std::bad_alloc, what() for anything else.
// Called only inside a catch block.
QString currentErrorText();
