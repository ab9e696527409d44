#pragma once

#include <string>

#include "framework/controls/control.h"
#include "framework/controls/db_navigator.h"

namespace qev::fw {

class DBGrid;
class Form;
class PageControl;
class TabSheet;

// What a person does, as the desktop host and the screen tests deliver it.
// Each gesture runs through Dispatch (an EAbort ends it silently, another
// error is shown). They return false when the gesture did not take place
// (the control is disabled, hidden or does not take it) or was stopped by a
// handler; true when it completed.

// Clicks into a control: the focus moves there (exits and enters run).
bool UserFocus(Control& control);
// A click: a focusable control takes the focus first; then the control's own
// reaction (a button's OnClick, a check box toggling, a lookup, ...).
bool UserClick(Control& control);
// Typing a text into a control, replacing what it held: the focus moves
// there, every character passes the form's and the control's OnKeyPress
// (which see the text typed so far) and the control's own filter (a mask),
// then the resulting text is entered at once (one OnChange).
bool UserType(Control& control, const std::string& text);
// A key pressed on a control (it takes the focus first): the form sees it
// first when KeyPreview is on, then the control's OnKeyDown; a key left over
// may be a menu shortcut, and Tab moves to the next control.
bool UserKeyDown(Control& control, int key, unsigned shift = ssNone);
// Tab (or Shift+Tab) in a form.
bool UserTab(Form& form, bool forward = true);
// Choosing a tab.
bool UserSelectPage(PageControl& pages, TabSheet& page);
// Choosing an item of a radio group or a combo box.
bool UserSelectItem(Control& control, int index);
// Moving to a column of a grid, and clicking one of its cells.
bool UserSelectColumn(DBGrid& grid, int column);
bool UserCellClick(DBGrid& grid, int column);
// A menu shortcut such as "Ctrl+L" pressed in a form.
bool UserShortCut(Form& form, const std::string& shortcut);
// A navigator button.
bool UserNavigate(DBNavigator& navigator, NavigateBtn button);

}  // namespace qev::fw
