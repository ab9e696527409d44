/*
 * Keeps sessions in a map from the raw token to an Entry with its opening and last-use times and
 * its granted operators, all under one mutex. The Database arguments are ignored. Expiry is
 * checked lazily: Touch drops an expired entry it finds, and Open and Count sweep the whole map.
 */
#include "server/session/memory_session_store.h"

namespace qev::server {

MemorySessionStore::MemorySessionStore(std::chrono::seconds idle_limit, Now now)
    : MemorySessionStore(idle_limit, kDefaultLifetime, std::move(now)) {}

MemorySessionStore::MemorySessionStore(std::chrono::seconds idle_limit, std::chrono::seconds lifetime, Now now)
    : idle_limit_(idle_limit), lifetime_(lifetime), now_(std::move(now)) {}

bool MemorySessionStore::Expired(const Entry& entry, Clock::time_point now) const {
  // Both tests are strict, so an entry last used exactly idle_limit_ ago still passes.
  return now - entry.last_use > idle_limit_ || now - entry.opened > lifetime_;
}

std::string MemorySessionStore::Open(db::Database&, const Session& session) {
  // The token is made before locking, since NewToken does not touch the map.
  std::string token = NewToken();
  std::lock_guard lock(mutex_);
  auto now = now_();
  PurgeExpired(now);
  entries_[token] = Entry{session, now, now, {}};
  return token;
}

std::optional<Session> MemorySessionStore::Touch(db::Database&, const std::string& token) {
  if (token.empty()) return std::nullopt;
  std::lock_guard lock(mutex_);
  auto it = entries_.find(token);
  if (it == entries_.end()) return std::nullopt;
  auto now = now_();
  if (Expired(it->second, now)) {
    entries_.erase(it);
    return std::nullopt;
  }
  // Only last_use moves. opened stays fixed, so the lifetime limit ends the session however often
  // it is used.
  it->second.last_use = now;
  return it->second.session;
}

void MemorySessionStore::Close(db::Database&, const std::string& token) {
  std::lock_guard lock(mutex_);
  entries_.erase(token);
}

void MemorySessionStore::CloseOperator(db::Database&, const std::string& operator_code) {
  std::lock_guard lock(mutex_);
  // This is a linear scan over every open session.
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.session.operator_code == operator_code) {
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

void MemorySessionStore::Grant(db::Database&, const std::string& token, const std::string& operator_code) {
  std::lock_guard lock(mutex_);
  auto it = entries_.find(token);
  // A token with no entry is ignored, so Granted stays false for it.
  if (it != entries_.end()) it->second.granted.insert(operator_code);
}

bool MemorySessionStore::Granted(db::Database&, const std::string& token, const std::string& operator_code) {
  std::lock_guard lock(mutex_);
  auto it = entries_.find(token);
  return it != entries_.end() && it->second.granted.count(operator_code) > 0;
}

size_t MemorySessionStore::Count(db::Database&) {
  std::lock_guard lock(mutex_);
  PurgeExpired(now_());
  return entries_.size();
}

void MemorySessionStore::PurgeExpired(Clock::time_point now) {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (Expired(it->second, now)) {
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace qev::server
