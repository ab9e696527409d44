#pragma once

#include <string>
#include <vector>

namespace qev::fw {

// An edit mask "mask;save;blank", e.g. "9999;0; ", "99:99;0; ", "99/99/9999;1;_".
// Mask characters: 0 digit (required), 9 digit, # digit or sign, L letter
// (required), l letter, A letter or digit (required), a letter or digit,
// C any character (required), c any character, > upper case from here on,
// < lower case, <> no case change, \ the next character is a literal, !
// ignored; any other character is a literal. save = 1 keeps the literals in
// the text read back, 0 leaves only what was typed; blank is shown in empty
// positions. Without the fields, literals are kept and the blank is "_".
class EditMask {
 public:
  EditMask() = default;
  explicit EditMask(const std::string& spec);

  bool Empty() const { return items_.empty(); }
  bool SaveLiterals() const { return saveLiterals_; }
  char32_t Blank() const { return blank_; }
  size_t SlotCount() const { return slots_; }
  bool IsLiteral(char32_t c) const;

  // Typed characters fitted into the input positions: a literal typed where it
  // stands is consumed, a character an input position does not take is
  // skipped, what does not fit is dropped. Unfilled positions hold 0.
  std::u32string Fill(const std::u32string& typed) const;
  // The text shown: literals in place, the blank in empty positions.
  std::string EditText(const std::u32string& slots) const;
  // The text read back: the typed characters up to the last one typed (with
  // the literals between them when save literals is on), empty positions
  // before it as blanks; empty when nothing was typed.
  std::string Text(const std::u32string& slots) const;
  // Every required position is filled.
  bool Complete(const std::u32string& slots) const;
  // Whether position i takes the character (case applied by Fill).
  bool Accepts(size_t slot, char32_t c) const;

 private:
  struct Item {
    bool literal = false;
    char32_t ch = 0;  // the literal, or the mask character of an input position
    int caseMode = 0; // 1 upper, -1 lower
  };
  const Item& SlotItem(size_t slot) const;

  std::vector<Item> items_;
  std::vector<size_t> slotItems_;
  size_t slots_ = 0;
  bool saveLiterals_ = true;
  char32_t blank_ = U'_';
};

}  // namespace qev::fw
