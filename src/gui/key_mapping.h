#pragma once

#include <QKeyEvent>
#include <QKeySequence>
#include <QString>
#include <Qt>
#include <string>

namespace qev::gui {

// The framework's key code (keys.h) of a Qt key; letters and digits are
// their upper-case ASCII codes. 0 when the framework has no code for it.
int VirtualKey(int qtKey);
// The framework's shift state of Qt's modifiers.
unsigned ShiftStateOf(Qt::KeyboardModifiers modifiers);
// "Ctrl+L", "F2", "Shift+Ctrl+Del" as a Qt key sequence; empty when malformed.
QKeySequence ShortCutSequence(const std::string& shortcut);
// A key a text field uses itself (select all, clipboard, undo, moving and
// selecting by word, line or document): it stays with the field and is no
// menu's shortcut there.
bool IsTextEditingKey(const QKeyEvent& key);
// A framework edit mask ("99/99/9999;1; ") as a Qt input mask ("00/00/0000; ").
QString QtInputMask(const std::string& editMask);

}  // namespace qev::gui
