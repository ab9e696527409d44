#pragma once

#include "framework/controls/control.h"

namespace qev::fw {

// A container (pan); its OnEnter and OnExit run when the focus comes in from
// outside it or leaves it.
class Panel : public Control {
 public:
  using Control::Control;
  const char* KindName() const override { return "Panel"; }
};

// A titled container (grb).
class GroupBox : public Control {
 public:
  using Control::Control;
  const char* KindName() const override { return "GroupBox"; }
};

// A progress bar (pgb).
class ProgressBar : public Control {
 public:
  using Control::Control;
  const char* KindName() const override { return "ProgressBar"; }

  int Min = 0;
  int Max = 100;
  int Position = 0;
};

}  // namespace qev::fw
