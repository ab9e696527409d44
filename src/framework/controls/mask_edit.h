#pragma once

#include <string>

#include "framework/controls/edit.h"
#include "framework/controls/edit_mask.h"

namespace qev::fw {

// An edit with an input mask (med), e.g. "9999;0; " or "99:99;0; ".
// Text() is what was typed without the mask's literals (unless the mask saves
// them): "14:30" typed under "99:99;0; " reads back "1430". EditText() is the
// text as shown, literals and blanks included.
class MaskEdit : public Edit {
 public:
  using Edit::Edit;
  const char* KindName() const override { return "MaskEdit"; }

  void SetEditMask(const std::string& spec);
  const std::string& EditMaskSpec() const { return maskSpec_; }
  const EditMask& Mask() const { return mask_; }

  std::string Text() const override;
  std::string EditText() const;
  // Fits the text into the mask (literals may be given or left out).
  void SetText(const std::string& text, Notify notify = Notify::Yes) override;
  char32_t FilterKey(char32_t key) const override;
  // Every required position of the mask is filled.
  bool IsComplete() const;

 private:
  std::string maskSpec_;
  EditMask mask_;
  std::u32string slots_;
};

}  // namespace qev::fw
