/*
 * Wraps a non-blocking socket, optionally with an OpenSSL session, so that each handshake, read
 * and write alternates a non-blocking attempt with poll until it succeeds, fails or the deadline
 * passes. WaitForTls turns OpenSSL's want-read or want-write into the matching poll.
 */
#include "server/http/connection_channel.h"

#include <fcntl.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace qev::server {

ConnectionChannel::ConnectionChannel(int socket, SSL_CTX* tls) : socket_(socket), wants_tls_(tls != nullptr) {
  int flags = fcntl(socket_, F_GETFL, 0);
  fcntl(socket_, F_SETFL, flags | O_NONBLOCK);
  if (tls != nullptr) {
    ssl_ = SSL_new(tls);
    if (ssl_ != nullptr) SSL_set_fd(ssl_, socket_);
  }
}

ConnectionChannel::~ConnectionChannel() {
  if (ssl_ != nullptr) {
    SSL_shutdown(ssl_);  // one try: a close_notify when the socket takes it
    SSL_free(ssl_);
  }
  ::shutdown(socket_, SHUT_RDWR);
  ::close(socket_);
}

// Bytes already decrypted inside OpenSSL do not show on the socket, so poll alone would miss them.
bool ConnectionChannel::HasBufferedInput() const { return ssl_ != nullptr && SSL_has_pending(ssl_) == 1; }

bool ConnectionChannel::PollFor(Direction direction, Clock::time_point deadline) const {
  for (;;) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left < 0) return false;
    pollfd fd{socket_, static_cast<short>(direction == kReadable ? POLLIN : POLLOUT), 0};
    // poll takes an int of milliseconds, so each wait is capped at a minute and the loop
    // recomputes what remains.
    int ready = ::poll(&fd, 1, static_cast<int>(std::min<long long>(left, 1000 * 60)));
    if (ready > 0) return true;
    if (ready < 0 && errno != EINTR) return false;
    // A signal restarts the wait with the time left; a zero result short of the deadline, from
    // millisecond rounding, polls again.
    if (ready == 0 && Clock::now() >= deadline) return false;
  }
}

bool ConnectionChannel::WaitForTls(int result, Clock::time_point deadline) {
  switch (SSL_get_error(ssl_, result)) {
    case SSL_ERROR_WANT_READ: return PollFor(kReadable, deadline);
    case SSL_ERROR_WANT_WRITE: return PollFor(kWritable, deadline);
    default: ERR_clear_error(); return false;
  }
}

bool ConnectionChannel::Handshake(Clock::time_point deadline) {
  if (!wants_tls_) return true;
  // TLS was asked for but SSL_new failed in the constructor, so no handshake is possible.
  if (ssl_ == nullptr) return false;
  for (;;) {
    int result = SSL_accept(ssl_);
    if (result == 1) return true;
    if (!WaitForTls(result, deadline)) return false;
  }
}

ssize_t ConnectionChannel::ReadSome(char* buffer, size_t size, Clock::time_point deadline) {
  for (;;) {
    if (ssl_ != nullptr) {
      // SSL_read and SSL_write take an int length, so one call moves at most 1 MiB.
      int n = SSL_read(ssl_, buffer, static_cast<int>(std::min<size_t>(size, 1 << 20)));
      if (n > 0) return n;
      int error = SSL_get_error(ssl_, n);
      if (error == SSL_ERROR_ZERO_RETURN) return 0;
      if (error != SSL_ERROR_WANT_READ && error != SSL_ERROR_WANT_WRITE) {
        ERR_clear_error();
        return -1;
      }
      // A failed wait counts as a timeout only once the deadline has passed; otherwise it was a
      // TLS or socket error.
      if (!WaitForTls(n, deadline)) return Clock::now() >= deadline ? kTimedOut : -1;
      continue;
    }
    ssize_t n = ::recv(socket_, buffer, size, 0);
    if (n >= 0) return n;
    if (errno == EINTR) continue;
    if (errno != EAGAIN && errno != EWOULDBLOCK) return -1;
    if (!PollFor(kReadable, deadline)) return kTimedOut;
  }
}

bool ConnectionChannel::WriteAll(const char* data, size_t size, Clock::time_point deadline) {
  while (size > 0) {
    ssize_t n;
    if (ssl_ != nullptr) {
      int written = SSL_write(ssl_, data, static_cast<int>(std::min<size_t>(size, 1 << 20)));
      if (written <= 0) {
        if (!WaitForTls(written, deadline)) return false;
        continue;
      }
      n = written;
    } else {
      // MSG_NOSIGNAL makes a write to a closed peer fail with an error instead of raising SIGPIPE.
      n = ::send(socket_, data, size, MSG_NOSIGNAL);
      if (n < 0) {
        if (errno == EINTR) continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK) return false;
        if (!PollFor(kWritable, deadline)) return false;
        continue;
      }
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

}  // namespace qev::server
