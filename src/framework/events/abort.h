#pragma once

#include <exception>

namespace qev::fw {

// The silent abort: ends the running operation without a message of its own.
// The event dispatcher swallows it; focus and state stay where the handler
// left them.
class EAbort : public std::exception {
 public:
  const char* what() const noexcept override { return "Operation aborted"; }
};

[[noreturn]] inline void Abort() { throw EAbort(); }

}  // namespace qev::fw
