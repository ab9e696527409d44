/*
 * A date edit built on MaskEdit whose mask shows DD/MM/YYYY with spaces in empty positions and
 * keeps the slashes in Text(), which FromBr parses to read and validate the date.
 */
#include "framework/controls/date_edit_plus.h"

#include "framework/messages/framework_messages.h"
#include "framework/routines/mens_erro.h"
#include "framework/routines/strings.h"

namespace qev::fw {

DateEditPlus::DateEditPlus(Form* owner, std::string name) : MaskEdit(owner, std::move(name)) {
  SetEditMask("99/99/9999;1; ");
}

DateTime DateEditPlus::GetDate() const {
  auto date = DateTime::FromBr(Text());
  // A partial or unparseable text yields the default DateTime, which is the zero date; a valid
  // text has any time part dropped.
  return date ? date->DatePart() : DateTime();
}

void DateEditPlus::SetDate(DateTime date, Notify notify) {
  SetText(date.IsZero() ? std::string() : date.ToBrDate(), notify);
}

bool DateEditPlus::IsDateValid() const { return DateTime::FromBr(Text()).has_value(); }

void DateEditPlus::CheckValidDate() const {
  if (IsEmpty() || IsDateValid()) return;
  MensErro(Format(FwMsg("Data_Inv"), {Text()}), true);
}

}  // namespace qev::fw
