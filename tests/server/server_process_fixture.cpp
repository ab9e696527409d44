/*
 * Runs the qev-server built beside the tests as a child process. RunToEnd forks, execs and waits
 * for a one-shot command such as --init-demo. ServerProcess instead keeps the server running,
 * pipes its stderr to a reader thread that splits it into lines, and polls those lines for the
 * port it listens on. Its destructor stops the server with SIGTERM, reaps it, then joins the
 * reader, which ends when the pipe closes.
 */
#include "server_process_fixture.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <fstream>
#include <regex>
#include <stdexcept>

#include "server/session/session_store.h"

namespace qev::server::testing {

namespace {

// Runs the program to its end; true when it exits with 0.
bool RunToEnd(const std::vector<std::string>& argv) {
  pid_t pid = fork();
  if (pid == 0) {
    std::vector<char*> args;
    // The argv strings outlive execv, and execv needs a null-terminated char* array.
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    int null = open("/dev/null", O_WRONLY);
    dup2(null, STDERR_FILENO);
    dup2(null, STDOUT_FILENO);
    // If execv fails, the child exits with 127, so the parent sees a failure instead of a second
    // copy of the test running.
    execv(args[0], args.data());
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  // A process ended by a signal counts as failure, just like a non-zero exit.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

std::string ServerProcess::Program() {
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
  // The path goes from the test executable up two levels into src/server:
  // …/build/tests/server_tests becomes …/build/src/server/qev-server.
  return (self.parent_path().parent_path() / "src" / "server" / "qev-server").string();
}

void InitDemo(const std::string& db_url) {
  if (!RunToEnd({ServerProcess::Program(), "--db", db_url, "--init-demo"})) {
    throw std::runtime_error("qev-server --init-demo failed");
  }
}

DemoDatabaseFolder::DemoDatabaseFolder()
    : folder_(std::filesystem::temp_directory_path() / ("qev-edge-" + NewToken().substr(0, 12))) {
  std::filesystem::create_directories(folder_);
  InitDemo(Url());
}

DemoDatabaseFolder::~DemoDatabaseFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

ServerProcess::ServerProcess(const std::string& db_url, const std::vector<std::string>& options) {
  int log[2];
  if (pipe(log) != 0) throw std::runtime_error("pipe");
  // Port 0 lets the OS choose a free port, which is then read back from the server's log.
  std::vector<std::string> argv = {Program(), "--db", db_url, "--listen", "127.0.0.1:0"};
  argv.insert(argv.end(), options.begin(), options.end());
  pid_ = fork();
  if (pid_ == 0) {
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    // Only stderr goes to the pipe, so the log lines searched below must be written there.
    dup2(log[1], STDERR_FILENO);
    close(log[0]);
    execv(args[0], args.data());
    _exit(127);
  }
  // The parent closes its write end so the reader gets end-of-file once the child exits.
  close(log[1]);
  reader_ = std::thread([this, fd = log[0]] { ReadLog(fd); });
  // The port is in the line the server writes once it listens.
  static const std::regex kListening(R"(listening on https?://127\.0\.0\.1:(\d+))");
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  // The log is polled every 20 ms for up to 20 seconds. Both http and https addresses match, so
  // TLS servers work too.
  while (port_ == 0 && std::chrono::steady_clock::now() < deadline) {
    for (const std::string& line : LogLines()) {
      std::smatch m;
      if (std::regex_search(line, m, kListening)) port_ = std::stoi(m[1]);
    }
    if (port_ == 0) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  if (port_ == 0) throw std::runtime_error("qev-server did not start");
}

ServerProcess::~ServerProcess() {
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    int status = 0;
    // waitpid also reaps a server the test already killed. Once the child is gone the pipe closes,
    // so the join below returns.
    waitpid(pid_, &status, 0);
  }
  if (reader_.joinable()) reader_.join();
}

void ServerProcess::ReadLog(int fd) {
  std::string partial;
  char buffer[4096];
  for (;;) {
    ssize_t n = read(fd, buffer, sizeof buffer);
    // End of file (child exited) or a read error ends the thread.
    if (n <= 0) break;
    partial.append(buffer, static_cast<size_t>(n));
    size_t end;
    // Complete lines are published under the lock; text after the last newline waits for the next
    // read and is not kept at end of file.
    while ((end = partial.find('\n')) != std::string::npos) {
      std::lock_guard lock(mutex_);
      lines_.push_back(partial.substr(0, end));
      partial.erase(0, end + 1);
    }
  }
  close(fd);
}

std::vector<std::string> ServerProcess::LogLines() {
  std::lock_guard lock(mutex_);
  // Returns a copy, so callers can scan it while the reader keeps appending.
  return lines_;
}

long ServerProcess::ResidentKiB() const {
  std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    // A line like "VmRSS:    12345 kB" yields 12345, because stol skips the leading spaces and
    // stops at " kB". The result is -1 when the file or line is absent, for example once the
    // process has gone.
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  }
  return -1;
}

}  // namespace qev::server::testing
