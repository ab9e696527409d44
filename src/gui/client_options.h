#pragma once

#include <QStringList>
#include <string>

namespace qev::gui {

// The command line of qev-client. Every login field may be given to fill the
// login window; the password also from the file of --password-file or the
// environment variable QEV_PASSWORD, which other users cannot read in the
// process list as they can --password; --auto-login logs in without showing it, --screenshot logs
// in, opens the quote screen, saves a picture of each page into the folder
// and exits.
struct ClientOptions {
  std::string server = "127.0.0.1";
  int port = 8400;
  std::string operatorCode;
  std::string password;
  std::string branch;
  bool tls = false;      // HTTPS
  std::string caFile;    // authorities to trust over HTTPS; empty: the system's
  bool autoLogin = false;
  std::string screenshotDir;
};

// Reads the options (args[0] is the program); false with a text for the user
// when one is wrong. --help prints the usage and exits.
bool ParseClientOptions(const QStringList& args, ClientOptions& options, std::string& error);

}  // namespace qev::gui
