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

SessionStore::SessionStore(std::chrono::seconds idle_limit, Now now)
    : SessionStore(idle_limit, kDefaultLifetime, std::move(now)) {}

SessionStore::SessionStore(std::chrono::seconds idle_limit, std::chrono::seconds lifetime, Now now)
    : idle_limit_(idle_limit), lifetime_(lifetime), now_(std::move(now)) {}

bool SessionStore::Expired(const Entry& entry, Clock::time_point now) const {
  return now - entry.last_use > idle_limit_ || now - entry.opened > lifetime_;
}

std::string SessionStore::Open(Session session) {
  std::string token = NewToken();
  std::lock_guard lock(mutex_);
  auto now = now_();
  PurgeExpired(now);
  entries_[token] = Entry{std::move(session), now, now, {}};
  return token;
}

std::optional<Session> SessionStore::Touch(const std::string& token) {
  if (token.empty()) return std::nullopt;
  std::lock_guard lock(mutex_);
  auto it = entries_.find(token);
  if (it == entries_.end()) return std::nullopt;
  auto now = now_();
  if (Expired(it->second, now)) {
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

void SessionStore::CloseOperator(const std::string& operator_code) {
  std::lock_guard lock(mutex_);
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.session.operator_code == operator_code) {
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

void SessionStore::Grant(const std::string& token, const std::string& operator_code) {
  std::lock_guard lock(mutex_);
  auto it = entries_.find(token);
  if (it != entries_.end()) it->second.granted.insert(operator_code);
}

bool SessionStore::Granted(const std::string& token, const std::string& operator_code) {
  std::lock_guard lock(mutex_);
  auto it = entries_.find(token);
  return it != entries_.end() && it->second.granted.count(operator_code) > 0;
}

size_t SessionStore::Count() {
  std::lock_guard lock(mutex_);
  PurgeExpired(now_());
  return entries_.size();
}

void SessionStore::PurgeExpired(Clock::time_point now) {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (Expired(it->second, now)) {
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace qev::server
