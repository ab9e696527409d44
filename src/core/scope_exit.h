#pragma once

#include <utility>

namespace qev {

// Runs an action when the scope ends, on every way out (exceptions
// included), unless released first.
//   ScopeExit restore([&] { writing_ = false; });
template <class Action>
class ScopeExit {
 public:
  explicit ScopeExit(Action action) : action_(std::move(action)) {}
  ~ScopeExit() {
    if (active_) action_();
  }
  ScopeExit(const ScopeExit&) = delete;
  ScopeExit& operator=(const ScopeExit&) = delete;

  // The action will not run.
  void Release() { active_ = false; }

 private:
  Action action_;
  bool active_ = true;
};

template <class Action>
ScopeExit(Action) -> ScopeExit<Action>;

}  // namespace qev
