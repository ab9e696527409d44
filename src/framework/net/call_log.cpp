/*
 * Reads the recorded calls by scanning them in the order they were added, so every query walks the
 * whole list.
 */
#include "framework/net/call_log.h"

#include <algorithm>

namespace qev::fw {

std::vector<std::string> CallLog::Methods() const {
  std::vector<std::string> methods;
  for (const auto& r : records_) methods.push_back(r.method);
  return methods;
}

size_t CallLog::Count(const std::string& method) const {
  return std::count_if(records_.begin(), records_.end(), [&](const CallRecord& r) { return r.method == method; });
}

const CallRecord* CallLog::Last(const std::string& method) const {
  // Scanning from the back finds the most recent call of the method; a later Add or Clear
  // invalidates the pointer.
  auto it = std::find_if(records_.rbegin(), records_.rend(), [&](const CallRecord& r) { return r.method == method; });
  return it == records_.rend() ? nullptr : &*it;
}

}  // namespace qev::fw
