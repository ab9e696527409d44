/*
 * Reads and writes a number edit's text as a decimal-comma number and formats it with
 * DisplayFormat. Typed keys are kept to digits, separators and minus, and the text is rewritten in
 * that format when the focus leaves.
 */
#include "framework/controls/number_edit.h"

#include "core/decimal.h"
#include "framework/messages/framework_messages.h"
#include "framework/routines/mens_erro.h"
#include "framework/routines/strings.h"

namespace qev::fw {

double NumberEdit::GetNumber() const {
  if (IsEmpty()) return 0.0;
  // Text that does not parse reads as 0, the same as empty text; IsValid tells them apart.
  return ParseDecimalComma(Trim(Text())).value_or(0.0);
}

void NumberEdit::SetNumber(double value, Notify notify) { SetText(FormatFloat(DisplayFormat, value), notify); }

bool NumberEdit::IsEmpty() const { return EmptyString(Text()); }

bool NumberEdit::IsValid() const { return IsEmpty() || ParseDecimalComma(Trim(Text())).has_value(); }

void NumberEdit::SetDecimals(int decimals) {
  decimals_ = decimals < 0 ? 0 : decimals;
  // The format follows the count: 0 gives "#,##0", 3 gives "#,##0.000"; a negative count is taken
  // as 0.
  DisplayFormat = decimals_ == 0 ? "#,##0" : "#,##0." + std::string(static_cast<size_t>(decimals_), '0');
}

char32_t NumberEdit::FilterKey(char32_t key) const {
  // A minus passes in any position, so this filter alone does not make the text a number; parsing
  // decides at exit.
  if ((key >= U'0' && key <= U'9') || key == U',' || key == U'.' || key == U'-') return key;
  return 0;
}

void NumberEdit::ValidateExit() {
  if (IsEmpty()) return;
  const auto value = ParseDecimalComma(Trim(Text()));
  if (!value) MensErro(Format(FwMsg("Numero_Inv"), {Text()}), true);
  // Notify::No: rewriting the same value in its display format is not reported as a change.
  SetText(FormatFloat(DisplayFormat, *value), Notify::No);
}

}  // namespace qev::fw
