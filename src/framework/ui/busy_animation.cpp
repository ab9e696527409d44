#include "framework/ui/busy_animation.h"

#include "framework/ui/app_context.h"
#include "framework/ui/ui.h"

namespace qev::fw {

void ActiveShowAvi(int kind) {
  AppContext& context = AppContext::Current();
  int& depth = context.BusyDepth();
  if (depth == 0) context.GetUi().BusyShow(kind);
  ++depth;
}

void DeactiveShowAvi() {
  AppContext& context = AppContext::Current();
  int& depth = context.BusyDepth();
  if (depth == 0) return;
  --depth;
  if (depth == 0) context.GetUi().BusyHide();
}

int CurrentBusyDepth() {
  AppContext* context = AppContext::Installed();
  return context ? context->BusyDepth() : 0;
}

void RestoreBusyDepth(int depth) noexcept {
  try {
    while (CurrentBusyDepth() > depth) DeactiveShowAvi();
  } catch (...) {
    // Hiding is best effort on the way out of an error.
  }
}

BusyAnimation::BusyAnimation(int kind) { ActiveShowAvi(kind); }

BusyAnimation::~BusyAnimation() {
  try {
    DeactiveShowAvi();
  } catch (...) {
    // A destructor never throws; the Ui is gone only at shutdown.
  }
}

}  // namespace qev::fw
