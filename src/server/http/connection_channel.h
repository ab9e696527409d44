#pragma once

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <sys/types.h>

typedef struct ssl_st SSL;
typedef struct ssl_ctx_st SSL_CTX;

namespace qev::server {

// One accepted connection, plain or TLS, read and written against deadlines
// so that a client that stalls costs a bounded time. The socket is made
// non-blocking; the channel closes it.
class ConnectionChannel {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr ssize_t kTimedOut = -2;

  // tls: the server's context, or null for plain HTTP.
  ConnectionChannel(int socket, SSL_CTX* tls);
  ~ConnectionChannel();
  ConnectionChannel(const ConnectionChannel&) = delete;
  ConnectionChannel& operator=(const ConnectionChannel&) = delete;

  int socket() const { return socket_; }
  // The TLS handshake (true at once for plain HTTP).
  bool Handshake(Clock::time_point deadline);
  // Some bytes (>0), 0 when the peer closed, -1 on an error, kTimedOut.
  ssize_t ReadSome(char* buffer, size_t size, Clock::time_point deadline);
  // Everything, or false on an error or when the deadline passes.
  bool WriteAll(const char* data, size_t size, Clock::time_point deadline);
  // True when bytes can be read before the deadline; false on timeout, or
  // at once when stop() becomes true (checked a few times a second).
  template <typename Stop>
  bool WaitReadable(Clock::time_point deadline, Stop stop) {
    while (!HasBufferedInput()) {
      if (stop()) return false;
      auto slice = std::min(deadline, Clock::now() + std::chrono::milliseconds(200));
      if (PollFor(kReadable, slice)) return true;
      if (Clock::now() >= deadline) return false;
    }
    return true;
  }

 private:
  enum Direction { kReadable, kWritable };
  bool HasBufferedInput() const;
  // True when the socket is ready before the deadline.
  bool PollFor(Direction direction, Clock::time_point deadline) const;
  // After an OpenSSL call failed with the given result: waits as it asks;
  // false when the call cannot be retried.
  bool WaitForTls(int result, Clock::time_point deadline);

  int socket_;
  bool wants_tls_;
  SSL* ssl_ = nullptr;
};

}  // namespace qev::server
