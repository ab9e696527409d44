/*
 * Each gesture first checks that a user could really make it: a focusable grid, or a showing and
 * enabled control with an assigned handler. If the check fails it gives false and runs nothing.
 * Otherwise the work runs inside fw::Dispatch, and Dispatch's result or a captured flag is
 * returned.
 */
#include "gui/gestures.h"

#include "framework/ui/dispatch.h"
#include "framework/ui/user_input.h"

namespace qev::gui {

bool UserSelectRow(fw::DBGrid& grid, int recNo) {
  if (!grid.CanFocus()) return false;
  // Focus is taken through UserFocus only when the grid lacks it. It is checked again afterwards
  // because the exits that run may leave it elsewhere.
  if (!grid.Focused() && (!fw::UserFocus(grid) || !grid.Focused())) return false;
  fw::ClientDataSet* dataSet = grid.DataSet();
  if (!dataSet || !dataSet->Active()) return false;
  bool done = false;
  fw::Dispatch([&] {
    dataSet->SetRecNo(recNo);
    // Success means the dataset really ended on that record. Landing anywhere else keeps done
    // false.
    done = dataSet->RecNo() == recNo;
  });
  return done;
}

bool UserDblClick(fw::Control& control) {
  if (!control.Showing() || !control.EnabledInTree() || !control.OnDblClick) return false;
  return fw::Dispatch([&] { control.OnDblClick(control); });
}

bool UserTitleClick(fw::DBGrid& grid) {
  if (!grid.Showing() || !grid.EnabledInTree() || !grid.OnTitleClick) return false;
  return fw::Dispatch([&] { grid.OnTitleClick(grid); });
}

bool UserEditButton(fw::DBGrid& grid) {
  if (!grid.Showing() || !grid.EnabledInTree() || !grid.OnEditButtonClick) return false;
  return fw::Dispatch([&] { grid.OnEditButtonClick(grid); });
}

fw::CloseAction UserClose(fw::Form& form) {
  // Starts at None so the form stays open unless Close inside Dispatch assigns another action.
  fw::CloseAction action = fw::CloseAction::None;
  fw::Dispatch([&] { action = form.Close(); });
  return action;
}

}  // namespace qev::gui
