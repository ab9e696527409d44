#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace qev::server {

struct ListenAddress {
  std::string host;
  int port = 0;
};

// "HOST:PORT" or "[IPv6]:PORT"; nullopt when malformed or the port is out of range.
std::optional<ListenAddress> ParseListen(const std::string& text);

// $XDG_DATA_HOME/qev, else ~/.local/share/qev.
std::filesystem::path DefaultDataDir();
// The SQLite file in the data folder.
std::string DefaultDatabaseUrl();

}  // namespace qev::server
