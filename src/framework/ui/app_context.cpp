/*
 * One file-local pointer holds the installed AppContext. Current and CurrentUi throw ContextError
 * when the context or its Ui is missing. ScopedAppContext installs its own context and puts the
 * previous one back.
 */
#include "framework/ui/app_context.h"

#include <cstdlib>

#include "framework/query/server_lookups.h"
#include "framework/ui/ui.h"

namespace qev::fw {

namespace {

AppContext* installed = nullptr;

std::filesystem::path DefaultConfigDir() {
  // XDG_CONFIG_HOME wins over HOME, and an empty value counts as unset. With neither set, the
  // folder lies under the system temp directory.
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "qev";
  if (const char* home = std::getenv("HOME"); home && *home) return std::filesystem::path(home) / ".config" / "qev";
  return std::filesystem::temp_directory_path() / "qev-config";
}

}  // namespace

AppContext::AppContext() : configDir_(DefaultConfigDir()) {}

Ui& AppContext::GetUi() const {
  if (!ui_) throw ContextError("no Ui driver is installed in the application context");
  return *ui_;
}

LookupSource& AppContext::Lookups() {
  // Built on first use, so a source given earlier through SetLookups is kept. ServerLookups holds
  // a reference to this context and reads the token, transport and log from it at each call.
  if (!lookups_) lookups_ = std::make_shared<ServerLookups>(*this);
  return *lookups_;
}

AppContext& AppContext::Current() {
  if (!installed) throw ContextError("no application context is installed");
  return *installed;
}

AppContext* AppContext::Installed() { return installed; }

void AppContext::Install(AppContext* context) { installed = context; }

ScopedAppContext::ScopedAppContext(Ui* ui) : previous_(AppContext::Installed()) {
  context_.SetUi(ui);
  AppContext::Install(&context_);
}

ScopedAppContext::~ScopedAppContext() { AppContext::Install(previous_); }

Ui& CurrentUi() { return AppContext::Current().GetUi(); }

const LoginContext& Login() { return AppContext::Current().Login(); }

}  // namespace qev::fw
