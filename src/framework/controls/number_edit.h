#pragma once

#include <string>

#include "framework/controls/edit.h"

namespace qev::fw {

// A number edit (ned): typed with the decimal comma ("1.234,5" or "1234,5"),
// shown with DisplayFormat ("#,##0.00" unless told otherwise). Leaving it
// with a text that is not a number shows "'<text>' não é um número válido."
// and keeps the focus; a valid number is shown again in DisplayFormat.
class NumberEdit : public Edit {
 public:
  using Edit::Edit;
  const char* KindName() const override { return "NumberEdit"; }

  // The number typed; 0 when empty or not a number.
  double GetNumber() const;
  void SetNumber(double value, Notify notify = Notify::Yes);
  bool IsEmpty() const;
  // Empty or a number.
  bool IsValid() const;
  // Display with n decimals ("#,##0.00" for 2).
  void SetDecimals(int decimals);
  int Decimals() const { return decimals_; }

  char32_t FilterKey(char32_t key) const override;
  void ValidateExit() override;

  std::string DisplayFormat = "#,##0.00";

 private:
  int decimals_ = 2;
};

}  // namespace qev::fw
