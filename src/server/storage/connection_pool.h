#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "db/database.h"

namespace qev::server {

// Database connections shared by the worker threads: each call borrows one for
// its whole transaction. Connections are opened on demand up to the limit;
// beyond it a call waits for one to come back.
class ConnectionPool {
 public:
  using Factory = std::function<std::unique_ptr<db::Database>()>;

  ConnectionPool(Factory factory, size_t max_size);
  static std::unique_ptr<ConnectionPool> ForUrl(const std::string& url, size_t max_size);

  // A borrowed connection, given back when the lease ends.
  class Lease {
   public:
    Lease(ConnectionPool& pool, std::unique_ptr<db::Database> db) : pool_(&pool), db_(std::move(db)) {}
    Lease(Lease&& o) noexcept = default;
    Lease& operator=(Lease&&) = delete;
    ~Lease();
    db::Database& operator*() const { return *db_; }
    db::Database* operator->() const { return db_.get(); }
    // The connection may be broken: close it instead of giving it back.
    void Discard() { discard_ = true; }

   private:
    ConnectionPool* pool_;
    std::unique_ptr<db::Database> db_;
    bool discard_ = false;
  };

  // Throws db::DatabaseError when a new connection cannot be opened.
  Lease Acquire();
  size_t OpenCount();

 private:
  void GiveBack(std::unique_ptr<db::Database> db, bool discard);

  Factory factory_;
  size_t max_size_;
  std::mutex mutex_;
  std::condition_variable returned_;
  std::vector<std::unique_ptr<db::Database>> idle_;
  size_t open_ = 0;
};

}  // namespace qev::server
