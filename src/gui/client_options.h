#pragma once

#include <QStringList>
#include <string>

namespace qev::gui {

// The command line of qev-client. Every login field may be given to fill the
// login window; --auto-login logs in without showing it, --screenshot logs
// in, opens the quote screen, saves a picture of each page into the folder
// and exits.
struct ClientOptions {
  std::string server = "127.0.0.1";
  int port = 8400;
  std::string operatorCode;
  std::string password;
  std::string branch;
  bool autoLogin = false;
  std::string screenshotDir;
};

// Reads the options (args[0] is the program); false with a text for the user
// when one is wrong. --help prints the usage and exits.
bool ParseClientOptions(const QStringList& args, ClientOptions& options, std::string& error);

}  // namespace qev::gui
