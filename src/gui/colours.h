#pragma once

#include <QColor>

#include "framework/controls/control.h"

namespace qev::gui {

// The colour a role stands for; an invalid colour for TColor::Default (the
// widget keeps its palette).
QColor ToQColor(fw::TColor colour);

}  // namespace qev::gui
