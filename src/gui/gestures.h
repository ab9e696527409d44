#pragma once

#include "framework/controls/db_grid.h"
#include "framework/forms/form.h"

namespace qev::gui {

// Gestures the framework's user-input layer has no entry for, built on it
// and run through the dispatcher the same way.

// Choosing a row of a grid: the grid takes the focus (the exits run), then
// its dataset moves to the row (1-based, view order).
bool UserSelectRow(fw::DBGrid& grid, int recNo);
// A double click on a control that the user can reach.
bool UserDblClick(fw::Control& control);
// A click on a grid's column title.
bool UserTitleClick(fw::DBGrid& grid);
// A click on the edit button ("…") of the selected cell of a grid.
bool UserEditButton(fw::DBGrid& grid);
// Closing a form's window: FormClose decides; None keeps it open. A handler
// that fails keeps it open too.
fw::CloseAction UserClose(fw::Form& form);

}  // namespace qev::gui
