/*
 * Grows a pool of worker threads up to max_threads_, all taking jobs from one deque under one
 * mutex, with idle_ counting the threads parked on wake_. enqueue gives a job to a parked thread
 * if there is one, otherwise starts a new thread, otherwise runs the job on the caller. shutdown
 * sets stopping_ and joins the threads, and each worker finishes the queued jobs before it
 * returns.
 */
#include "server/http/connection_threads.h"

namespace qev::server {

// A cap of zero would start no thread at all, so it becomes 1.
ConnectionThreads::ConnectionThreads(size_t max_threads) : max_threads_(max_threads == 0 ? 1 : max_threads) {}

ConnectionThreads::~ConnectionThreads() { shutdown(); }

void ConnectionThreads::enqueue(std::function<void()> fn) {
  {
    std::unique_lock lock(mutex_);
    // Only as many jobs may wait as there are parked threads, so a queued job never sits behind a
    // busy thread.
    if (!stopping_ && jobs_.size() < idle_) {
      jobs_.push_back(std::move(fn));
      lock.unlock();
      wake_.notify_one();
      return;
    }
    if (!stopping_ && threads_.size() < max_threads_) {
      jobs_.push_back(std::move(fn));
      // The new thread blocks on mutex_ until this scope ends, and then finds the job already
      // queued.
      threads_.emplace_back([this] { Work(); });
      return;
    }
  }
  fn();  // over the cap: the edge refuses the connection on this thread
}

void ConnectionThreads::shutdown() {
  std::vector<std::thread> threads;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    threads.swap(threads_);
  }
  wake_.notify_all();
  for (auto& t : threads) t.join();
}

void ConnectionThreads::Work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    if (jobs_.empty()) {
      if (stopping_) return;
      ++idle_;
      wake_.wait(lock, [this] { return !jobs_.empty() || stopping_; });
      --idle_;
      continue;
    }
    auto job = std::move(jobs_.front());
    jobs_.pop_front();
    lock.unlock();
    job();
    lock.lock();
  }
}

}  // namespace qev::server
