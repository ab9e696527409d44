/*
 * Parses "host:port" listen addresses and derives the default data folder and SQLite URL from the
 * environment.
 */
#include "server/app/server_options.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace qev::server {

std::optional<ListenAddress> ParseListen(const std::string& text) {
  // The last colon splits off the port. For example, "[::1]:80" gives host "[::1]", and the
  // brackets are then stripped to "::1".
  auto colon = text.rfind(':');
  if (colon == std::string::npos || colon == 0) return std::nullopt;
  std::string host = text.substr(0, colon);
  std::string port = text.substr(colon + 1);
  if (host.front() == '[') {
    if (host.size() < 3 || host.back() != ']') return std::nullopt;
    host = host.substr(1, host.size() - 2);
  } else if (host.find(':') != std::string::npos) {
    return std::nullopt;  // a bare IPv6 address needs brackets
  }
  // Up to five digits passes this test, so "65536" gets past it and is refused by the range test
  // below. Port 0 is accepted.
  if (port.empty() || port.size() > 5 ||
      !std::all_of(port.begin(), port.end(), [](unsigned char c) { return std::isdigit(c); })) {
    return std::nullopt;
  }
  int number = std::stoi(port);
  if (number > 65535) return std::nullopt;
  return ListenAddress{host, number};
}

std::filesystem::path DefaultDataDir() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg != nullptr && *xdg != '\0') return std::filesystem::path(xdg) / "qev";
  const char* home = std::getenv("HOME");
  // When HOME is unset, the path is relative to the current folder.
  return std::filesystem::path(home != nullptr ? home : ".") / ".local" / "share" / "qev";
}

std::string DefaultDatabaseUrl() { return "sqlite:" + (DefaultDataDir() / "qev.db").string(); }

}  // namespace qev::server
