#pragma once

namespace qev {

// What a modal dialog closed with, as the module's dialog entries return it
// (to the screen and, as its number, to the host). The numbers are the
// framework's modal results (fw::mrOk, fw::mrCancel).
enum class DialogResult : int {
  kNone = 0,  // closed without a result
  kOk = 1,
  kCancel = 2,
};

// A form's modal result as a dialog result; any other result is none.
constexpr DialogResult DialogResultOf(int modalResult) {
  switch (modalResult) {
    case static_cast<int>(DialogResult::kOk):
      return DialogResult::kOk;
    case static_cast<int>(DialogResult::kCancel):
      return DialogResult::kCancel;
    default:
      return DialogResult::kNone;
  }
}

}  // namespace qev
