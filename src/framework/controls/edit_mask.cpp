/*
 * Parses a mask spec into literal and input items. It then converts typed characters into per-slot
 * values (0 when empty) and turns those into the shown text, the text read back, or a completeness
 * check. Fill produces the slot array, indexed by input position, that EditText, Text and Complete
 * read.
 */
#include "framework/controls/edit_mask.h"

#include "framework/routines/utf8.h"

namespace qev::fw {

namespace {

bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
// Letters also cover code points from U+00C0 up, except the multiplication sign, the division sign
// and the replacement character.
bool IsLetter(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= 0xC0 && c != 0xD7 && c != 0xF7 && c != 0xFFFD); }
bool IsInputChar(char32_t m) {
  switch (m) {
    case U'0': case U'9': case U'#': case U'L': case U'l': case U'A': case U'a': case U'C': case U'c':
      return true;
    default:
      return false;
  }
}
bool IsRequired(char32_t m) { return m == U'0' || m == U'L' || m == U'A' || m == U'C'; }

}  // namespace

EditMask::EditMask(const std::string& spec) {
  std::u32string text = ToU32(spec);
  // The two trailing fields, when present: ";save;blank".
  const size_t last = text.rfind(U';');
  if (last != std::u32string::npos) {
    const std::u32string blank = text.substr(last + 1);
    std::u32string rest = text.substr(0, last);
    const size_t prev = rest.rfind(U';');
    if (prev != std::u32string::npos) {
      saveLiterals_ = rest.substr(prev + 1) != U"0";
      blank_ = blank.empty() ? U' ' : blank[0];
      text = rest.substr(0, prev);
    } else {
      saveLiterals_ = blank != U"0";
      text = rest;
    }
  }
  int caseMode = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char32_t c = text[i];
    if (c == U'!') continue;
    // Checked before '>' and '<' so that "<>" resets the case instead of being read as lower then
    // upper.
    if (c == U'<' && i + 1 < text.size() && text[i + 1] == U'>') {
      caseMode = 0;
      ++i;
      continue;
    }
    if (c == U'>') { caseMode = 1; continue; }
    if (c == U'<') { caseMode = -1; continue; }
    if (c == U'\\' && i + 1 < text.size()) {
      items_.push_back({true, text[++i], 0});
      continue;
    }
    if (IsInputChar(c)) {
      // Maps input positions to item indexes, e.g. "99/99" puts slots 0 to 3 at items 0, 1, 3 and
      // 4.
      slotItems_.push_back(items_.size());
      items_.push_back({false, c, caseMode});
      ++slots_;
    } else {
      items_.push_back({true, c, 0});
    }
  }
}

const EditMask::Item& EditMask::SlotItem(size_t slot) const { return items_[slotItems_[slot]]; }

bool EditMask::IsLiteral(char32_t c) const {
  for (const Item& item : items_) {
    if (item.literal && item.ch == c) return true;
  }
  return false;
}

bool EditMask::Accepts(size_t slot, char32_t c) const {
  if (slot >= slots_) return false;
  switch (SlotItem(slot).ch) {
    case U'0': case U'9': return IsDigit(c);
    case U'#': return IsDigit(c) || c == U'+' || c == U'-';
    case U'L': case U'l': return IsLetter(c);
    case U'A': case U'a': return IsLetter(c) || IsDigit(c);
    default: return c >= 0x20;
  }
}

std::u32string EditMask::Fill(const std::u32string& typed) const {
  std::u32string slots(slots_, 0);
  size_t slot = 0;
  size_t item = 0;
  for (char32_t c : typed) {
    if (slot >= slots_) break;
    // Literals before the next input position: a typed literal is consumed.
    size_t next = item;
    while (next < items_.size() && items_[next].literal) ++next;
    bool consumed = false;
    for (size_t k = item; k < next; ++k) {
      if (items_[k].ch == c) {
        item = k + 1;
        consumed = true;
        break;
      }
    }
    if (consumed) continue;
    if (!Accepts(slot, c)) continue;
    const int caseMode = SlotItem(slot).caseMode;
    slots[slot] = caseMode > 0 ? UpperChar(c) : caseMode < 0 ? LowerChar(c) : c;
    // After "12" in "99/99", item is 2, so a typed '/' matches the literal there, while a typed
    // '3' fills slot 2 without it.
    item = slotItems_[slot] + 1;
    ++slot;
  }
  return slots;
}

std::string EditMask::EditText(const std::u32string& slots) const {
  std::u32string out;
  size_t slot = 0;
  for (const Item& item : items_) {
    if (item.literal) {
      out.push_back(item.ch);
    } else {
      const char32_t c = slot < slots.size() ? slots[slot] : 0;
      out.push_back(c ? c : blank_);
      ++slot;
    }
  }
  return ToUtf8(out);
}

std::string EditMask::Text(const std::u32string& slots) const {
  // For example, slots {1,0,3,0} give filled = 3: the gap reads as a space and the trailing empty
  // slot is left out.
  size_t filled = 0;  // slots up to the last one typed
  for (size_t i = 0; i < slots.size(); ++i) {
    if (slots[i] != 0) filled = i + 1;
  }
  if (filled == 0) return {};
  std::u32string out;
  size_t slot = 0;
  for (const Item& item : items_) {
    // Literals after the last typed slot are dropped, e.g. "12" typed into "99/99/9999" reads back
    // "12", not "12/".
    if (slot >= filled) break;
    if (item.literal) {
      if (saveLiterals_) out.push_back(item.ch);
    } else {
      const char32_t c = slot < slots.size() ? slots[slot] : 0;
      out.push_back(c ? c : U' ');
      ++slot;
    }
  }
  return ToUtf8(out);
}

bool EditMask::Complete(const std::u32string& slots) const {
  for (size_t i = 0; i < slots_; ++i) {
    // Only the mask characters 0, L, A and C are required; empty optional positions never make the
    // text incomplete.
    if (IsRequired(SlotItem(i).ch) && (i >= slots.size() || slots[i] == 0)) return false;
  }
  return true;
}

}  // namespace qev::fw
