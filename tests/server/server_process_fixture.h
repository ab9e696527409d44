#pragma once

#include <sys/types.h>

#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace qev::server::testing {

// Fills the database of a URL with the demo data by `qev-server --init-demo`.
void InitDemo(const std::string& db_url);

// A demo database made by `qev-server --init-demo` in a folder of its own,
// removed with the object.
class DemoDatabaseFolder {
 public:
  DemoDatabaseFolder();
  ~DemoDatabaseFolder();
  const std::filesystem::path& Folder() const { return folder_; }
  std::string Url() const { return "sqlite:" + (folder_ / "demo.db").string(); }

 private:
  std::filesystem::path folder_;
};

// The qev-server program of this build, run on 127.0.0.1 with the given
// options until the object ends; its log is kept.
class ServerProcess {
 public:
  ServerProcess(const std::string& db_url, const std::vector<std::string>& options);
  ~ServerProcess();
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;

  int Port() const { return port_; }
  pid_t Pid() const { return pid_; }
  // The server's resident memory, from /proc.
  long ResidentKiB() const;
  // The log lines so far.
  std::vector<std::string> LogLines();

  // The program beside the test executable in the build tree.
  static std::string Program();

 private:
  void ReadLog(int fd);

  pid_t pid_ = -1;
  int port_ = 0;
  std::thread reader_;
  std::mutex mutex_;
  std::vector<std::string> lines_;
};

}  // namespace qev::server::testing
