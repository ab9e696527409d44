#pragma once

// The sibling modules over the quote screen's fixture: a real server and
// database, and the libraries found by the module registry in the build's
// module folder, as the desktop host finds them.

#include <filesystem>
#include <string>

#include "framework/modules/module_registry.h"
#include "framework/net/net_connection.h"
#include "framework/ui/app_context.h"
#include "framework/ui/dispatch.h"
#include "screen_fixture.h"

namespace qev::modules::test {

class ModulesFixture : public module::ScreenFixture {
 protected:
  ModulesFixture() {
    std::error_code error;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    fw::AppContext::Current().Modules().AddSearchDir((exe.parent_path() / ".." / "src" / "module").lexically_normal());
  }

  // Opens a module as a click would: false when it failed or stopped.
  bool Load(const std::string& code, const fw::BplParams& params) {
    return fw::Dispatch([&] { fw::LoadBPL(code, params); });
  }

  // A connection to a remote module of the server with the session's token.
  void Connect(fw::NetConnection& connection, const char* serverModule) {
    connection.SetServerName(serverModule);
    connection.SetToken(fw::AppContext::Current().SessionToken());
    connection.SetTransport(fw::AppContext::Current().SharedTransport());
    connection.BeforeConnect = [](fw::NetConnection& c) {
      c.SetHost("127.0.0.1");
      c.SetPort(8400);
    };
    connection.SetConnected(true);
  }

  std::string Value(const std::string& sql, const db::Params& params = {}) {
    DataPacket rows = Rows(sql, params);
    return rows.RowCount() == 0 || rows.Rows()[0][0].IsNull() ? std::string() : rows.Rows()[0][0].AsString();
  }
};

}  // namespace qev::modules::test
