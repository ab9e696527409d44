#pragma once

#include <QIcon>

namespace qev::gui {

// The program's own icon: a plate under a cloche on a wine-red tile, drawn
// at the sizes window managers ask for.
QIcon AppIcon();

}  // namespace qev::gui
