#pragma once

#include "core/date_time.h"
#include "framework/controls/mask_edit.h"

namespace qev::fw {

// A date edit (dep): typed and shown as "DD/MM/YYYY"; Text() is that text
// (empty when nothing was typed, partial while incomplete).
class DateEditPlus : public MaskEdit {
 public:
  DateEditPlus(Form* owner, std::string name);
  const char* KindName() const override { return "DateEditPlus"; }

  // The date typed; the zero date when empty or not a valid date.
  DateTime GetDate() const;
  // Shows the date; the zero date empties the edit.
  void SetDate(DateTime date, Notify notify = Notify::Yes);
  bool IsEmpty() const { return Text().empty(); }
  // The text is a real calendar date.
  bool IsDateValid() const;
  // A text that is not empty and not a valid date shows "'<text>' não é uma
  // data válida." and aborts; the focus stays where it is.
  void CheckValidDate() const;

  bool ShowWeekDay = false;  // the host shows the weekday name beside the date
};

}  // namespace qev::fw
