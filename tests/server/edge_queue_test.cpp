// Overload at the edge: calls beyond the slots wait in a bounded queue, and
// beyond that, or after waiting too long, are turned away at once; a
// connection beyond the thread cap is handed back to the accepting thread.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

#include "server/http/call_gate.h"
#include "server/http/connection_threads.h"

namespace qev::server {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

TEST(EdgeQueueTest, CallsBeyondTheSlotsWaitInABoundedQueueOrAreTurnedAwayAtOnce) {
  CallGate gate(1, 1, 300ms);
  auto running = gate.Enter();
  ASSERT_TRUE(running);

  // One call may wait; it gets the slot as soon as the running call leaves.
  auto waiting = std::async(std::launch::async, [&] { return gate.Enter().has_value(); });
  std::this_thread::sleep_for(50ms);
  // The queue is full: the next is turned away without waiting.
  auto start = Clock::now();
  EXPECT_FALSE(gate.Enter());
  EXPECT_LT(Clock::now() - start, 100ms);
  running.reset();
  EXPECT_TRUE(waiting.get());

  // A call that waits longer than allowed is turned away too.
  auto held = gate.Enter();
  ASSERT_TRUE(held);
  start = Clock::now();
  EXPECT_FALSE(gate.Enter());
  EXPECT_GE(Clock::now() - start, 300ms);
}

TEST(EdgeQueueTest, AConnectionBeyondTheThreadCapRunsOnTheAcceptingThread) {
  ConnectionThreads threads(2);
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  std::atomic<int> started{0};
  for (int i = 0; i < 2; ++i) {
    threads.enqueue([&] {
      ++started;
      released.wait();
    });
  }
  while (started < 2) std::this_thread::yield();

  std::thread::id ran_on;
  threads.enqueue([&] { ran_on = std::this_thread::get_id(); });
  EXPECT_EQ(ran_on, std::this_thread::get_id());

  release.set_value();
  std::this_thread::sleep_for(100ms);  // the two threads go back to waiting
  std::promise<std::thread::id> next;
  threads.enqueue([&] { next.set_value(std::this_thread::get_id()); });
  EXPECT_NE(next.get_future().get(), std::this_thread::get_id()) << "a freed thread serves the next connection";
  threads.shutdown();
}

}  // namespace
}  // namespace qev::server
