/*
 * Lends database connections under one mutex. Idle connections are reused last in, first out, and
 * new ones are opened while open_ is below max_size_. Otherwise Acquire waits on returned_ until a
 * Lease gives a connection back or a discard frees room.
 */
#include "server/storage/connection_pool.h"

namespace qev::server {

ConnectionPool::ConnectionPool(Factory factory, size_t max_size)
    : factory_(std::move(factory)), max_size_(max_size == 0 ? 1 : max_size) {}

std::unique_ptr<ConnectionPool> ConnectionPool::ForUrl(const std::string& url, size_t max_size) {
  return std::make_unique<ConnectionPool>([url] { return db::OpenDatabase(url); }, max_size);
}

ConnectionPool::Lease::~Lease() {
  if (db_) pool_->GiveBack(std::move(db_), discard_);
}

ConnectionPool::Lease ConnectionPool::Acquire() {
  std::unique_lock lock(mutex_);
  returned_.wait(lock, [this] { return !idle_.empty() || open_ < max_size_; });
  if (!idle_.empty()) {
    auto db = std::move(idle_.back());
    idle_.pop_back();
    return Lease(*this, std::move(db));
  }
  // The slot is counted before the slow open runs outside the lock. If the open fails, the slot is
  // released and one waiter is woken.
  ++open_;
  lock.unlock();
  try {
    return Lease(*this, factory_());
  } catch (...) {
    lock.lock();
    --open_;
    returned_.notify_one();
    throw;
  }
}

size_t ConnectionPool::OpenCount() {
  std::lock_guard lock(mutex_);
  return open_;
}

void ConnectionPool::GiveBack(std::unique_ptr<db::Database> db, bool discard) {
  {
    std::lock_guard lock(mutex_);
    if (discard) {
      --open_;
    } else {
      idle_.push_back(std::move(db));
    }
  }
  returned_.notify_one();
  // A discarded connection closes here, outside the lock.
}

}  // namespace qev::server
