#pragma once

#include <string>
#include <vector>

#include "core/variant.h"

namespace qev::fw {

// One call that reached the server.
struct CallRecord {
  std::string module;
  std::string method;
  std::vector<Variant> args;  // as sent, before any write-back
  bool ok = false;            // answered with a result
  std::string error;          // the server's text when not ok
};

// The calls made through one or more connections, in order; tests read it to
// see which calls reached the server.
class CallLog {
 public:
  void Add(CallRecord record) { records_.push_back(std::move(record)); }
  const std::vector<CallRecord>& Records() const { return records_; }
  std::vector<std::string> Methods() const;
  size_t Count(const std::string& method) const;
  // The last call of a method; nullptr when there was none.
  const CallRecord* Last(const std::string& method) const;
  void Clear() { records_.clear(); }

 private:
  std::vector<CallRecord> records_;
};

}  // namespace qev::fw
