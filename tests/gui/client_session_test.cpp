/*
 * Checks the login refusals that need no running server. ClientSession::Open throws a LoginError
 * naming the field to blame. ModuleLibrary::Run reports a missing module with the library name and
 * the directory that was searched. QEV_MODULE_PATH is set only around the one Run call, so it does
 * not leak into other tests.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "framework/ui/app_context.h"
#include "gui/client_session.h"
#include "gui/module_library.h"

namespace qev::test {
namespace {

using Field = gui::LoginError::Field;

// Refusals that need no server: missing fields, a server that does not answer.
TEST(ClientSessionTest, ALoginThatCannotHappenSaysWhyAndWhere) {
  // An operator made only of a blank counts as missing, just like an empty one.
  const struct {
    const char* what;
    gui::LoginRequest request;
    Field field;
    const char* says;
  } cases[] = {
      {"no server", {"", 8400, "1", "x", ""}, Field::Server, "servidor"},
      {"no operator", {"localhost", 8400, " ", "x", ""}, Field::Operator, "operador"},
      {"no password", {"localhost", 8400, "1", "", ""}, Field::Password, "senha"},
  };
  for (const auto& c : cases) {
    try {
      gui::ClientSession::Open(c.request);
      ADD_FAILURE() << c.what << ": logged in";
    } catch (const gui::LoginError& e) {
      EXPECT_EQ(e.Where(), c.field) << c.what;
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << c.what << ": " << e.what();
    }
  }

  // Nothing listens on port 1: the server field is to blame.
  gui::LoginRequest unreachable{"127.0.0.1", 1, "1", "admin123", "0001"};
  // A refused connection is blamed on the server field, and its message carries the host and port
  // joined by a colon.
  try {
    gui::ClientSession::Open(unreachable);
    ADD_FAILURE() << "logged in without a server";
  } catch (const gui::LoginError& e) {
    EXPECT_EQ(e.Where(), Field::Server);
    EXPECT_NE(std::string(e.what()).find("127.0.0.1:1"), std::string::npos) << e.what();
  }
}

TEST(ModuleLibraryTest, AMissingModuleIsReportedWithWhereItWasLookedFor) {
  const auto empty = std::filesystem::temp_directory_path() / "qev-gui-no-modules";
  std::filesystem::create_directories(empty);
  setenv("QEV_MODULE_PATH", empty.c_str(), 1);
  fw::AppContext context;
  // Run returns its error as text instead of throwing, so the test searches that text.
  const std::string error = gui::ModuleLibrary::Run(context, "QEV99999", "CriaNada");
  unsetenv("QEV_MODULE_PATH");
  EXPECT_NE(error.find("libqev99999.so"), std::string::npos) << error;
  EXPECT_NE(error.find("não está instalado"), std::string::npos) << error;
  EXPECT_NE(error.find(empty.string()), std::string::npos) << error;
}

}  // namespace
}  // namespace qev::test
