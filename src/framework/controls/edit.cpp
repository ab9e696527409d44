/*
 * Text() shows the live typing preview while one is set. Typed text is case-converted and cut to
 * MaxLength characters before SetText.
 */
#include "framework/controls/edit.h"

#include "framework/routines/utf8.h"

namespace qev::fw {

std::string Edit::Text() const { return typing_ ? *typing_ : text_; }

std::string Edit::Normalise(const std::string& typed, int maxLength) const {
  std::string text = typed;
  if (CharCase == TEditCharCase::Upper) text = UpperCase(text);
  if (CharCase == TEditCharCase::Lower) text = LowerCase(text);
  if (maxLength > 0) text = Utf8Left(text, static_cast<size_t>(maxLength));
  return text;
}

void Edit::UserInput(const std::string& text) { SetText(Normalise(text, MaxLength)); }

}  // namespace qev::fw
