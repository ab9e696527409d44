/*
 * Tests LoginThrottle on a clock the fixture moves by hand. Failures per operator and per address
 * within a window hold back further attempts, a success clears an operator's failures, and
 * concurrent password checks are capped with a bounded wait.
 */
#include "server/session/login_throttle.h"

#include <gtest/gtest.h>

namespace qev::server {
namespace {

using namespace std::chrono_literals;

class LoginThrottleTest : public ::testing::Test {
 protected:
  LoginThrottle::Clock::time_point now{};
  // The tests read these as 3 failures per operator, 5 per address, a 60 s window, one check at a
  // time and a 50 ms wait. The clock returns now, so time moves only when a test adds to it.
  LoginThrottle throttle{LoginLimits{3, 5, std::chrono::seconds(60), 1, 50ms}, [this] { return now; }};
};

TEST_F(LoginThrottleTest, FailuresHoldBackTheOperatorOrTheAddressUntilTheOldestLeavesTheMinute) {
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(throttle.Admits("OP1", "10.0.0.1"));
    throttle.Failed("OP1", "10.0.0.1");
    now += 10s;
  }
  EXPECT_FALSE(throttle.Admits("OP1", "10.0.0.9")) << "the operator is held back from any address";
  EXPECT_TRUE(throttle.Admits("OP2", "10.0.0.1"));
  // Failures came at 0, 10 and 20 s and now is 30 s; adding 31 s gives 61 s, so the failure at 0
  // has left the window.
  now += 31s;  // the first failure is a minute old
  EXPECT_TRUE(throttle.Admits("OP1", "10.0.0.1"));

  // Guessing across operators is held back by the address.
  for (const char* op : {"A", "B", "C", "D", "E"}) throttle.Failed(op, "10.0.0.2");
  EXPECT_FALSE(throttle.Admits("F", "10.0.0.2"));
  EXPECT_TRUE(throttle.Admits("F", "10.0.0.3"));

  // A good password clears the operator's failures.
  throttle.Failed("OP1", "10.0.0.4");
  throttle.Failed("OP1", "10.0.0.4");
  throttle.Succeeded("OP1");
  // After the success clears the earlier two, this is the only failure, below the limit of 3.
  throttle.Failed("OP1", "10.0.0.4");
  EXPECT_TRUE(throttle.Admits("OP1", "10.0.0.4"));
}

TEST_F(LoginThrottleTest, PasswordChecksBeyondTheLimitWaitThenGiveUp) {
  auto first = throttle.BeginCheck();
  ASSERT_TRUE(first);
  EXPECT_FALSE(throttle.BeginCheck()) << "one check at a time; the second gave up after 50 ms";
  first.reset();
  EXPECT_TRUE(throttle.BeginCheck());
}

}  // namespace
}  // namespace qev::server
