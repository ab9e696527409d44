#pragma once

#include <cstddef>
#include <string>

#include "server/http/connection_channel.h"
#include "server/http/edge_limits.h"

namespace qev::server {

// The request line and the headers the edge decides on, read before anything
// else of the request.
struct RequestHead {
  std::string method;
  std::string path;  // the target without its query
  size_t content_length = 0;
  std::string authorization;
  bool expect_continue = false;
  bool chunked = false;
  // The head as it arrived, without "Expect" lines (the edge answers those),
  // for the HTTP library to read again.
  std::string replay;
};

enum class HeadOutcome {
  kRead,
  kClosed,          // the peer went away or sent nothing
  kTimedOut,        // 408
  kTooLarge,        // 431: more header bytes or lines than allowed
  kMalformed,       // 400
};

// Reads one request head from the channel. `pending` holds bytes read but not
// yet used (a pipelined request, the start of a body) and keeps what follows
// the head.
HeadOutcome ReadRequestHead(ConnectionChannel& channel, std::string& pending, const EdgeLimits& limits,
                            ConnectionChannel::Clock::time_point deadline, RequestHead& head);

// Reads the body the head announces into `body`, starting with `pending`.
// False when the peer stalls past the deadline or goes away.
bool ReadRequestBody(ConnectionChannel& channel, std::string& pending, size_t length,
                     ConnectionChannel::Clock::time_point deadline, std::string& body);

}  // namespace qev::server
