/*
 * Mask helpers for edit fields: fixed pictures by kind and by coded field, laying a raw value into
 * a mask through EditMask, and counting a picture's digit groups. FormatMaskText strips the mask's
 * literals first, then checks the count and each slot, and only fills when all checks pass.
 */
#include "framework/routines/masks.h"

#include "framework/controls/edit_mask.h"
#include "framework/routines/strings.h"
#include "framework/routines/utf8.h"

namespace qev::fw {

std::string PictPess(const std::string& kind) {
  const std::string k = UpperCase(Trim(kind));
  if (k == "F") return "999.999.999-99";
  if (k == "J") return "99.999.999/9999-99";
  return {};
}

std::string FormatMaskText(const std::string& mask, const std::string& value) {
  const EditMask editMask(mask);
  if (editMask.Empty()) return value;
  std::u32string raw;
  for (char32_t c : ToU32(Trim(value))) {
    if (!editMask.IsLiteral(c)) raw.push_back(c);
  }
  // A raw count that differs from the mask's slot count returns the input as given; ten digits
  // under the CPF mask is one example.
  if (raw.size() != editMask.SlotCount()) return value;
  for (size_t i = 0; i < raw.size(); ++i) {
    if (!editMask.Accepts(i, raw[i])) return value;
  }
  return editMask.EditText(editMask.Fill(raw));
}

std::string DBPict(PictType type) {
  switch (type) {
    case PictType::Produto:
      return "9.99.99.99.999;0;_";
  }
  return {};
}

int PictLevels(const std::string& mask) {
  // Only the text before the first ';' is read as the picture. In "9.99" the first '9' opens a
  // group, '.' closes it and the next '9' opens a second, giving 2.
  const std::string body = mask.substr(0, mask.find(';'));
  int levels = 0;
  bool inGroup = false;
  for (char c : body) {
    const bool input = c == '0' || c == '9' || c == '#' || c == 'L' || c == 'l' || c == 'A' || c == 'a' ||
                       c == 'C' || c == 'c';
    if (input && !inGroup) ++levels;
    inGroup = input;
  }
  return levels;
}

}  // namespace qev::fw
