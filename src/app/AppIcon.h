#pragma once

#include <QIcon>

// The program's icon: a framed landscape, drawn at every size it is asked for.
QIcon appIcon();
