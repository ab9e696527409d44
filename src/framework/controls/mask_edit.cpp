/*
 * Keeps a masked edit's content as a string of mask slots and derives Text and EditText from them
 * through EditMask; while the user is typing, the preview text is fitted to the mask instead.
 */
#include "framework/controls/mask_edit.h"

#include "framework/routines/utf8.h"

namespace qev::fw {

void MaskEdit::SetEditMask(const std::string& spec) {
  // The text is read under the old mask before it is replaced, then refitted into the new mask
  // without notifying.
  const std::string current = Text();
  maskSpec_ = spec;
  mask_ = EditMask(spec);
  slots_.clear();
  text_.clear();
  SetText(current, Notify::No);
}

std::string MaskEdit::Text() const {
  if (mask_.Empty()) return Edit::Text();
  if (Typing()) return mask_.Text(mask_.Fill(ToU32(*Typing())));
  return mask_.Text(slots_);
}

std::string MaskEdit::EditText() const {
  if (mask_.Empty()) return Text();
  // Before any text is set the slots are empty, so a zero character for each slot is passed
  // instead.
  return mask_.EditText(slots_.empty() ? std::u32string(mask_.SlotCount(), 0) : slots_);
}

void MaskEdit::SetText(const std::string& text, Notify notify) {
  if (mask_.Empty()) {
    Edit::SetText(text, notify);
    return;
  }
  const std::string before = Text();
  slots_ = mask_.Fill(ToU32(text));
  text_ = mask_.Text(slots_);
  if (text_ != before && notify == Notify::Yes) FireChange();
}

char32_t MaskEdit::FilterKey(char32_t key) const {
  // A key passes when it is a literal of the mask or fits at least one slot, whichever slot it
  // would land in; 0 drops the key.
  if (mask_.Empty() || mask_.IsLiteral(key)) return key;
  for (size_t i = 0; i < mask_.SlotCount(); ++i) {
    if (mask_.Accepts(i, key)) return key;
  }
  return 0;
}

bool MaskEdit::IsComplete() const { return mask_.Empty() || mask_.Complete(slots_); }

}  // namespace qev::fw
