/*
 * Translates keys between Qt and the framework. Letters, digits and F1 to F12 map by arithmetic
 * and a small table covers the rest, in both directions; modifiers map to shift-state bits and
 * back. It also tells which keys a text field keeps for itself and rewrites a framework edit mask
 * as a Qt input mask.
 */
#include "gui/key_mapping.h"

#include "framework/controls/keys.h"
#include "framework/controls/menu_item.h"

namespace qev::gui {

namespace {

struct KeyPair {
  int qt;
  int vk;
};

// The table is searched in both directions and the first match wins. Backtab and Enter therefore
// reach VK_TAB and VK_RETURN, but those map back only to Key_Tab and Key_Return.
constexpr KeyPair kKeys[] = {
    {Qt::Key_Backspace, fw::VK_BACK}, {Qt::Key_Tab, fw::VK_TAB},       {Qt::Key_Backtab, fw::VK_TAB},
    {Qt::Key_Return, fw::VK_RETURN},  {Qt::Key_Enter, fw::VK_RETURN},  {Qt::Key_Escape, fw::VK_ESCAPE},
    {Qt::Key_Space, fw::VK_SPACE},    {Qt::Key_PageUp, fw::VK_PRIOR},  {Qt::Key_PageDown, fw::VK_NEXT},
    {Qt::Key_End, fw::VK_END},        {Qt::Key_Home, fw::VK_HOME},     {Qt::Key_Left, fw::VK_LEFT},
    {Qt::Key_Up, fw::VK_UP},          {Qt::Key_Right, fw::VK_RIGHT},   {Qt::Key_Down, fw::VK_DOWN},
    {Qt::Key_Insert, fw::VK_INSERT},  {Qt::Key_Delete, fw::VK_DELETE},
};

}  // namespace

bool IsTextEditingKey(const QKeyEvent& key) {
  static const QKeySequence::StandardKey kEditing[] = {
      QKeySequence::SelectAll,          QKeySequence::Copy,
      QKeySequence::Cut,                QKeySequence::Paste,
      QKeySequence::Undo,               QKeySequence::Redo,
      QKeySequence::MoveToNextWord,     QKeySequence::MoveToPreviousWord,
      QKeySequence::SelectNextWord,     QKeySequence::SelectPreviousWord,
      QKeySequence::MoveToStartOfLine,  QKeySequence::MoveToEndOfLine,
      QKeySequence::SelectStartOfLine,  QKeySequence::SelectEndOfLine,
      QKeySequence::MoveToStartOfDocument, QKeySequence::MoveToEndOfDocument,
      QKeySequence::SelectStartOfDocument, QKeySequence::SelectEndOfDocument,
      QKeySequence::DeleteStartOfWord,  QKeySequence::DeleteEndOfWord,
  };
  // QKeyEvent::matches uses the platform's bindings for each standard key, so the set follows
  // platform conventions.
  for (QKeySequence::StandardKey standard : kEditing) {
    if (key.matches(standard)) return true;
  }
  return false;
}

int VirtualKey(int qtKey) {
  // Qt's letter codes equal upper-case ASCII, so Key_C gives 'C' whether or not Shift is held.
  if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return 'A' + (qtKey - Qt::Key_A);
  if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return '0' + (qtKey - Qt::Key_0);
  // F-keys run in sequence in both schemes, so Key_F5 gives VK_F1 + 4.
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12) return fw::VK_F1 + (qtKey - Qt::Key_F1);
  for (const auto& pair : kKeys) {
    if (pair.qt == qtKey) return pair.vk;
  }
  // Any other key gives 0, such as F13 or punctuation.
  return 0;
}

unsigned ShiftStateOf(Qt::KeyboardModifiers modifiers) {
  unsigned shift = fw::ssNone;
  if (modifiers & Qt::ShiftModifier) shift |= fw::ssShift;
  if (modifiers & Qt::ControlModifier) shift |= fw::ssCtrl;
  if (modifiers & Qt::AltModifier) shift |= fw::ssAlt;
  return shift;
}

QKeySequence ShortCutSequence(const std::string& shortcut) {
  int vk = 0;
  unsigned shift = 0;
  // An empty or unparsable shortcut gives an empty sequence, which binds no key.
  if (shortcut.empty() || !fw::MenuItem::ParseShortCut(shortcut, vk, shift)) return {};
  int qtKey = 0;
  if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9')) {
    qtKey = vk;  // Qt::Key_A.. and Qt::Key_0.. are the ASCII codes
  } else if (vk >= fw::VK_F1 && vk <= fw::VK_F12) {
    qtKey = Qt::Key_F1 + (vk - fw::VK_F1);
  } else {
    for (const auto& pair : kKeys) {
      if (pair.vk == vk) {
        qtKey = pair.qt;
        break;
      }
    }
  }
  // A parsed key with no Qt counterpart also gives an empty sequence.
  if (!qtKey) return {};
  Qt::KeyboardModifiers modifiers;
  if (shift & fw::ssShift) modifiers |= Qt::ShiftModifier;
  if (shift & fw::ssCtrl) modifiers |= Qt::ControlModifier;
  if (shift & fw::ssAlt) modifiers |= Qt::AltModifier;
  return QKeySequence(QKeyCombination(modifiers, static_cast<Qt::Key>(qtKey)));
}

QString QtInputMask(const std::string& editMask) {
  const QString spec = QString::fromStdString(editMask);
  // "mask;save;blank": the blank is the last field, the mask what precedes the two fields.
  QString mask = spec;
  QChar blank = u'_';
  const qsizetype last = spec.lastIndexOf(u';');
  if (last >= 0) {
    const qsizetype prev = spec.lastIndexOf(u';', last - 1);
    if (prev >= 0) {
      mask = spec.left(prev);
      // With "99/99/9999;1;_" the mask is "99/99/9999" and the blank is '_'. A trailing ';' with
      // nothing after it makes the blank a space. With only one ';', the mask is what precedes it
      // and the blank stays '_'.
      blank = last + 1 < spec.size() ? spec.at(last + 1) : QChar(u' ');
    } else {
      mask = spec.left(last);
    }
  }
  static const QString qtSpecial = QStringLiteral("AaNnXx90Dd#HhBb><!\\[]{}");
  QString out;
  for (qsizetype i = 0; i < mask.size(); ++i) {
    const QChar c = mask.at(i);
    // The pair '<>' becomes Qt's '!'.
    if (c == u'<' && i + 1 < mask.size() && mask.at(i + 1) == u'>') {
      out += u'!';
      ++i;
      continue;
    }
    switch (c.unicode()) {
      // Framework '0' becomes Qt '9' and framework '9' becomes Qt '0', so 99/99 turns into 00/00.
      case u'0': out += u'9'; continue;
      case u'9': out += u'0'; continue;
      case u'#': out += u'#'; continue;
      case u'L': out += u'A'; continue;
      case u'l': out += u'a'; continue;
      case u'A': out += u'N'; continue;
      case u'a': out += u'n'; continue;
      case u'C': out += u'X'; continue;
      case u'c': out += u'x'; continue;
      case u'>': out += u'>'; continue;
      case u'<': out += u'<'; continue;
      // A lone '!' is dropped and adds nothing to the Qt mask.
      case u'!': continue;
      default: break;
    }
    QChar literal = c;
    // A backslash makes the next character literal. Any literal that Qt treats as special is
    // escaped, so a literal 'x' is written as backslash-x and stays an 'x'.
    if (c == u'\\' && i + 1 < mask.size()) literal = mask.at(++i);
    if (qtSpecial.contains(literal)) out += u'\\';
    out += literal;
  }
  // A mask with no characters gives an empty string, which Qt takes as no input mask.
  if (out.isEmpty()) return {};
  return out + u';' + blank;
}

}  // namespace qev::gui
