/*
 * Turns a person's gestures into framework calls. Each public function first checks, outside
 * Dispatch, whether the control can take the gesture at all, then runs the gesture inside Dispatch
 * and reports it through a captured flag. The flag is set only after the gesture's last step, so
 * any early return inside the lambda leaves it false. TakeFocus is shared by most gestures so that
 * the focus move, with its exit and enter handlers, happens before the gesture's own effect.
 */
#include "framework/ui/user_input.h"

#include "core/scope_exit.h"
#include "framework/controls/db_grid.h"
#include "framework/controls/keys.h"
#include "framework/controls/menu_item.h"
#include "framework/controls/page_control.h"
#include "framework/controls/radio_group.h"
#include "framework/forms/form.h"
#include "framework/routines/utf8.h"
#include "framework/ui/dispatch.h"

namespace qev::fw {

namespace {

// Gestures that do not need the focus to land (clicks, key presses, page choice, navigator
// buttons) check this instead of CanFocus.
bool Reachable(const Control& control) { return control.Showing() && control.EnabledInTree(); }

// Moves the focus to the control unless it is there; false when it did not land.
bool TakeFocus(Control& control) {
  if (control.Focused()) return true;
  if (!control.CanFocus()) return false;
  control.Owner()->FocusControl(control);
  // Focused is read again after FocusControl because an exit or enter handler can send the focus
  // elsewhere; that case counts as not landed.
  return control.Focused();
}

}  // namespace

bool UserFocus(Control& control) {
  if (!control.CanFocus() || !control.Owner()) return false;
  bool done = false;
  Dispatch([&] { done = TakeFocus(control); });
  return done;
}

bool UserClick(Control& control) {
  if (!Reachable(control)) return false;
  bool done = false;
  Dispatch([&] {
    // A control that cannot be focused (a toolbar button) is clicked without touching the focus; a
    // focusable one is clicked only once the focus has really landed on it.
    if (control.Focusable() && !TakeFocus(control)) return;
    control.UserClick();
    done = true;
  });
  return done;
}

bool UserType(Control& control, const std::string& text) {
  if (!control.CanFocus() || !control.Owner()) return false;
  bool done = false;
  Dispatch([&] {
    if (!TakeFocus(control) || !control.AcceptsInput()) return;
    Form& form = *control.Owner();
    std::u32string typed;
    {
      // An empty preview marks typing as in progress; the scope guard sets it back to nullopt when
      // the block ends, before UserInput runs.
      control.SetTypingPreview(std::string());
      ScopeExit clearPreview([&control] { control.SetTypingPreview(std::nullopt); });
      for (char32_t c : ToU32(text)) {
        char32_t key = c;
        // A handler or the filter may replace the character or set it to zero, which drops it; for
        // example, typing "ab" with a filter that zeroes 'b' ends with typed holding "a".
        if (form.KeyPreview && form.OnKeyPress) form.OnKeyPress(form, key);
        if (key && control.OnKeyPress) control.OnKeyPress(control, key);
        if (key) key = control.FilterKey(key);
        if (!key) continue;
        typed.push_back(key);
        control.SetTypingPreview(ToUtf8(typed));
      }
    }
    // The whole accepted text goes to the control in one call, so it sees one change rather than
    // one per character.
    control.UserInput(ToUtf8(typed));
    done = true;
  });
  return done;
}

bool UserKeyDown(Control& control, int key, unsigned shift) {
  if (!control.Owner() || !Reachable(control)) return false;
  bool done = false;
  Dispatch([&] {
    if (control.Focusable() && !TakeFocus(control)) return;
    Form& form = *control.Owner();
    int k = key;
    // k is handed over by reference so the form's and the control's handlers can swallow the key
    // by zeroing it; done is set before k is tested, so a swallowed key still counts as completed.
    if (form.KeyPreview) form.FormKeyDown(k, shift);
    if (k && control.OnKeyDown) control.OnKeyDown(control, k, shift);
    done = true;
    if (!k) return;
    // A key left over runs a matching menu shortcut first; only when none matches does Tab move
    // the focus, backwards while Shift is held.
    if (MenuItem* item = form.FindShortCut(k, shift)) {
      item->Click();
    } else if (k == VK_TAB) {
      form.SelectNext((shift & ssShift) == 0);
    }
  });
  return done;
}

bool UserTab(Form& form, bool forward) {
  bool done = false;
  Dispatch([&] { done = form.SelectNext(forward); });
  return done;
}

bool UserSelectPage(PageControl& pages, TabSheet& page) {
  if (!Reachable(pages)) return false;
  bool done = false;
  Dispatch([&] { done = pages.UserSelectPage(page); });
  return done;
}

bool UserSelectItem(Control& control, int index) {
  if (!control.CanFocus()) return false;
  bool done = false;
  Dispatch([&] {
    if (!TakeFocus(control)) return;
    // Only radio groups and combo boxes take an item choice; any other control keeps done false
    // even though the focus has already moved.
    if (auto* group = dynamic_cast<RadioGroup*>(&control)) {
      group->UserSelect(index);
    } else if (auto* combo = dynamic_cast<ComboBox*>(&control)) {
      combo->UserSelect(index);
    } else {
      return;
    }
    done = true;
  });
  return done;
}

bool UserSelectColumn(DBGrid& grid, int column) {
  if (!grid.CanFocus()) return false;
  bool done = false;
  Dispatch([&] {
    if (!TakeFocus(grid)) return;
    grid.SetSelectedIndex(column);
    // done compares the grid's selected column with the one asked for, so a column the grid did
    // not take reports false.
    done = grid.SelectedIndex() == column;
  });
  return done;
}

bool UserCellClick(DBGrid& grid, int column) {
  if (!grid.CanFocus()) return false;
  bool done = false;
  Dispatch([&] {
    if (!TakeFocus(grid)) return;
    grid.SetSelectedIndex(column);
    // OnCellClick runs only once the grid actually stands on the requested column.
    if (grid.SelectedIndex() != column) return;
    if (grid.OnCellClick) grid.OnCellClick(grid);
    done = true;
  });
  return done;
}

bool UserShortCut(Form& form, const std::string& shortcut) {
  int key = 0;
  unsigned shift = 0;
  // An unparseable shortcut or one no menu item of the form carries returns false without entering
  // Dispatch.
  if (!MenuItem::ParseShortCut(shortcut, key, shift)) return false;
  MenuItem* item = form.FindShortCut(key, shift);
  if (!item) return false;
  bool done = false;
  Dispatch([&] {
    item->Click();
    done = true;
  });
  return done;
}

bool UserNavigate(DBNavigator& navigator, NavigateBtn button) {
  // A navigator button the navigator reports as disabled is refused before anything is dispatched.
  if (!Reachable(navigator) || !navigator.ButtonEnabled(button)) return false;
  bool done = false;
  Dispatch([&] {
    navigator.BtnClick(button);
    done = true;
  });
  return done;
}

}  // namespace qev::fw
