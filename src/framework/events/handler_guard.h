#pragma once

#include <utility>

namespace qev::fw {

// Detaches an event handler for the guard's lifetime and re-attaches the
// original on every exit path, exceptions included.
//   DetachHandler keep(cdsItemOrca.BeforePost);
template <class Handler>
class DetachHandler {
 public:
  explicit DetachHandler(Handler& slot) : slot_(slot), saved_(std::move(slot)) { slot_ = nullptr; }
  ~DetachHandler() { slot_ = std::move(saved_); }
  DetachHandler(const DetachHandler&) = delete;
  DetachHandler& operator=(const DetachHandler&) = delete;

 private:
  Handler& slot_;
  Handler saved_;
};

template <class Handler>
DetachHandler(Handler&) -> DetachHandler<Handler>;

}  // namespace qev::fw
