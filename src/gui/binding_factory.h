#pragma once

#include <memory>

#include "gui/control_binding.h"

namespace qev::gui {

// The binding of a control by its KindName, its widget made inside parent;
// nullptr for a kind without a widget of its own (and without children).
std::unique_ptr<ControlBinding> CreateBinding(FormMirror& mirror, fw::Control& control, QWidget* parent);

}  // namespace qev::gui
