#pragma once

#include <QString>
#include <cstdint>

// A whole number typed by the user, in decimal with an optional sign;
// spaces around it are ignored. Throws ZintaraError
// "'<text>' is not a valid integer value" for anything else, including
// numbers outside 32 bits.
int32_t parseInt32(const QString& text);
