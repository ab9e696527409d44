#include "server/session/session_store.h"

#include <sodium.h>

#include <stdexcept>

namespace qev::server {

std::string NewToken() {
  if (sodium_init() < 0) throw std::runtime_error("libsodium could not be initialised");
  unsigned char bytes[32];
  randombytes_buf(bytes, sizeof bytes);
  char hex[sizeof bytes * 2 + 1];
  sodium_bin2hex(hex, sizeof hex, bytes, sizeof bytes);
  return hex;
}

SessionStore::SessionStore(std::chrono::seconds idle_limit, Now now) : idle_limit_(idle_limit), now_(std::move(now)) {}

std::string SessionStore::Open(Session session) {
  std::string token = NewToken();
  std::lock_guard lock(mutex_);
  auto now = now_();
  PurgeExpired(now);
  entries_[token] = Entry{std::move(session), now};
  return token;
}

std::optional<Session> SessionStore::Touch(const std::string& token) {
  if (token.empty()) return std::nullopt;
  std::lock_guard lock(mutex_);
  auto it = entries_.find(token);
  if (it == entries_.end()) return std::nullopt;
  auto now = now_();
  if (now - it->second.last_use > idle_limit_) {
    entries_.erase(it);
    return std::nullopt;
  }
  it->second.last_use = now;
  return it->second.session;
}

void SessionStore::Close(const std::string& token) {
  std::lock_guard lock(mutex_);
  entries_.erase(token);
}

size_t SessionStore::Count() {
  std::lock_guard lock(mutex_);
  PurgeExpired(now_());
  return entries_.size();
}

void SessionStore::PurgeExpired(Clock::time_point now) {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (now - it->second.last_use > idle_limit_) {
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace qev::server
