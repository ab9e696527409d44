#pragma once

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "framework/login/login_context.h"
#include "framework/modules/module_registry.h"

namespace qev::fw {

class Ui;
class Transport;
class CallLog;
class LookupSource;

// No context (or no Ui) installed: the host or the test forgot to set one up.
class ContextError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// What the host gives the framework: the Ui driver, the login, the sibling
// modules, the lookups and the user's configuration folder. The host installs one; a
// module library installs the host's pointer in its own copy of the
// framework (module_entry.h). This installed pointer is the framework's only
// mutable global.
class AppContext {
 public:
  AppContext();
  AppContext(const AppContext&) = delete;
  AppContext& operator=(const AppContext&) = delete;

  Ui& GetUi() const;
  void SetUi(Ui* ui) { ui_ = ui; }
  bool HasUi() const { return ui_ != nullptr; }

  const LoginContext& Login() const { return login_; }
  void SetLogin(LoginContext login) { login_ = std::move(login); }

  ModuleRegistry& Modules() { return modules_; }

  // The session the login opened; every connection of a screen sends it.
  const std::string& SessionToken() const { return sessionToken_; }
  void SetSessionToken(std::string token) { sessionToken_ = std::move(token); }
  // When set, the screens' connections use this transport instead of HTTP
  // (tests reach an in-process server through it).
  const std::shared_ptr<Transport>& SharedTransport() const { return transport_; }
  void SetSharedTransport(std::shared_ptr<Transport> transport) { transport_ = std::move(transport); }
  // When set, the screens' connections record their calls in this log.
  const std::shared_ptr<CallLog>& SharedCallLog() const { return callLog_; }
  void SetSharedCallLog(std::shared_ptr<CallLog> log) { callLog_ = std::move(log); }
  // The lookups of the screens, served by the application server with this
  // context's session (made on first use); tests may put another source.
  LookupSource& Lookups();
  void SetLookups(std::shared_ptr<LookupSource> lookups) { lookups_ = std::move(lookups); }

  // $XDG_CONFIG_HOME/qev, else ~/.config/qev; tests point it elsewhere.
  const std::filesystem::path& ConfigDir() const { return configDir_; }
  void SetConfigDir(std::filesystem::path dir) { configDir_ = std::move(dir); }

  // Nesting depth of the busy animation (see BusyAnimation).
  int& BusyDepth() { return busyDepth_; }

  static AppContext& Current();  // ContextError when none is installed
  static AppContext* Installed();
  static void Install(AppContext* context);

 private:
  Ui* ui_ = nullptr;
  LoginContext login_;
  ModuleRegistry modules_;
  std::string sessionToken_;
  std::shared_ptr<Transport> transport_;
  std::shared_ptr<CallLog> callLog_;
  std::shared_ptr<LookupSource> lookups_;
  std::filesystem::path configDir_;
  int busyDepth_ = 0;
};

// Installs a context for its lifetime and restores the previous one (tests).
class ScopedAppContext {
 public:
  explicit ScopedAppContext(Ui* ui = nullptr);
  ~ScopedAppContext();
  ScopedAppContext(const ScopedAppContext&) = delete;
  ScopedAppContext& operator=(const ScopedAppContext&) = delete;
  AppContext& operator*() { return context_; }
  AppContext* operator->() { return &context_; }

 private:
  AppContext context_;
  AppContext* previous_;
};

// The Ui of the installed context.
Ui& CurrentUi();

}  // namespace qev::fw
