#pragma once

#include "core/dialog_result.h"

namespace qev::fw {

// Modal results of forms, also the button codes that message boxes return.
inline constexpr int mrNone = 0;
inline constexpr int mrOk = 1;
inline constexpr int mrCancel = 2;
inline constexpr int mrAbort = 3;
inline constexpr int mrRetry = 4;
inline constexpr int mrIgnore = 5;
inline constexpr int mrYes = 6;
inline constexpr int mrNo = 7;

static_assert(mrOk == static_cast<int>(DialogResult::kOk) && mrCancel == static_cast<int>(DialogResult::kCancel));

}  // namespace qev::fw
