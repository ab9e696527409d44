#pragma once

namespace qev::fw {

// Shows the busy animation for its lifetime and hides it on every exit path:
//   BusyAnimation busy(1);
// Shows nest: the animation stays until the outermost one ends.
class BusyAnimation {
 public:
  explicit BusyAnimation(int kind = 0);
  ~BusyAnimation();
  BusyAnimation(const BusyAnimation&) = delete;
  BusyAnimation& operator=(const BusyAnimation&) = delete;
};

// The explicit pair for code that shows and hides it in separate steps; a hide
// without a show does nothing.
void ActiveShowAvi(int kind = 0);
void DeactiveShowAvi();

// Nesting depth now, and a return to an earlier depth (the dispatcher uses it
// to hide what a failed handler left showing).
int CurrentBusyDepth();
void RestoreBusyDepth(int depth) noexcept;

}  // namespace qev::fw
