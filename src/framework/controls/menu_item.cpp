/*
 * Makes a menu item take its enabled and visible state, and its click, from the control it
 * follows, and turns ShortCut texts into a key code and modifier flags. MatchesShortCut parses the
 * item's text afresh on each call and compares it with a key press.
 */
#include "framework/controls/menu_item.h"

#include "framework/controls/keys.h"
#include "framework/routines/strings.h"
#include "framework/routines/utf8.h"

namespace qev::fw {

// With no followed control the item's own Control state applies.
bool MenuItem::Enabled() const { return following_ ? following_->Enabled() : Control::Enabled(); }

bool MenuItem::Visible() const { return following_ ? following_->Visible() : Control::Visible(); }

void MenuItem::Click() {
  // An item's own OnClick wins over the followed control; an item with neither does nothing.
  if (OnClick) {
    OnClick(*this);
  } else if (following_) {
    following_->Click();
  }
}

bool MenuItem::ParseShortCut(const std::string& text, int& key, unsigned& shift) {
  shift = ssNone;
  key = 0;
  std::string rest = Trim(text);
  for (;;) {
    // Each prefix before a "+" must be a modifier: "Shift+Ctrl+Del" sets ssShift, then ssCtrl, and
    // leaves "Del". Nothing is trimmed around "+", so "Ctrl + L" is rejected.
    const size_t plus = rest.find('+', 1);
    if (plus == std::string::npos) break;
    const std::string modifier = UpperCase(rest.substr(0, plus));
    if (modifier == "CTRL") {
      shift |= ssCtrl;
    } else if (modifier == "SHIFT") {
      shift |= ssShift;
    } else if (modifier == "ALT") {
      shift |= ssAlt;
    } else {
      // Any other prefix makes the whole text malformed.
      return false;
    }
    rest = rest.substr(plus + 1);
  }
  const std::string name = UpperCase(rest);
  if (name.size() == 1 && ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= '0' && name[0] <= '9'))) {
    // Letters and digits are their own upper-case ASCII code, e.g. "l" gives 76.
    key = name[0];
    return true;
  }
  // F1..F12 map onto consecutive codes: "F5" gives 112 + 4 = 116.
  if (name.size() >= 2 && name[0] == 'F' && IsDigits(name.substr(1))) {
    const int n = std::stoi(name.substr(1));
    if (n < 1 || n > 12) return false;
    key = VK_F1 + n - 1;
    return true;
  }
  static const struct {
    const char* name;
    int key;
  } kNamed[] = {{"DEL", VK_DELETE}, {"INS", VK_INSERT}, {"ENTER", VK_RETURN}, {"ESC", VK_ESCAPE},
                {"TAB", VK_TAB},    {"HOME", VK_HOME},   {"END", VK_END},      {"SPACE", VK_SPACE},
                {"PGUP", VK_PRIOR}, {"PGDN", VK_NEXT},   {"UP", VK_UP},        {"DOWN", VK_DOWN},
                {"LEFT", VK_LEFT},  {"RIGHT", VK_RIGHT}, {"BKSP", VK_BACK}};
  for (const auto& named : kNamed) {
    if (name == named.name) {
      key = named.key;
      return true;
    }
  }
  return false;
}

bool MenuItem::MatchesShortCut(int key, unsigned shift) const {
  int ownKey = 0;
  unsigned ownShift = 0;
  // An empty or unparsable ShortCut never matches; the shift state must be equal, so Ctrl+Shift+L
  // does not match "Ctrl+L".
  return !ShortCut.empty() && ParseShortCut(ShortCut, ownKey, ownShift) && ownKey == key && ownShift == shift;
}

}  // namespace qev::fw
