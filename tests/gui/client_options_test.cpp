/*
 * Tests gui::ParseClientOptions through a helper that puts the program name first, as on a real
 * command line. It checks that the login options fill ClientOptions and that the default port
 * applies. It also checks where the password comes from and that a CA file turns on TLS. Every bad
 * argument must make the parse return false, with an error that names the culprit.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "gui/client_options.h"

namespace qev::test {
namespace {

bool Parse(QStringList args, gui::ClientOptions& options, std::string& error) {
  args.prepend(QStringLiteral("qev-client"));
  return gui::ParseClientOptions(args, options, error);
}

TEST(ClientOptionsTest, LoginFieldsFillTheWindow) {
  gui::ClientOptions options;
  std::string error;
  ASSERT_TRUE(Parse({"--server", "10.0.0.5", "--port", "8500", "--operator", "1", "--password", "admin123",
                     "--branch", "0002", "--auto-login"},
                    options, error))
      << error;
  EXPECT_EQ(options.server, "10.0.0.5");
  EXPECT_EQ(options.port, 8500);
  EXPECT_EQ(options.operatorCode, "1");
  EXPECT_EQ(options.password, "admin123");
  EXPECT_EQ(options.branch, "0002");
  EXPECT_TRUE(options.autoLogin);
  EXPECT_TRUE(options.screenshotDir.empty());

  gui::ClientOptions defaults;
  ASSERT_TRUE(Parse({}, defaults, error));
  EXPECT_EQ(defaults.port, 8400);
}

TEST(ClientOptionsTest, ThePasswordComesFromAFileOrTheEnvironmentAndACaFileMeansHttps) {
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "qev-client-options-password";
  std::ofstream(file) << "do-arquivo\r\nsegunda linha\n";
  // The variable supplies the password when no file is given. A --password-file takes precedence,
  // and only its first line is used, with the carriage return dropped.
  setenv("QEV_PASSWORD", "do-ambiente", 1);
  gui::ClientOptions options;
  std::string error;
  ASSERT_TRUE(Parse({}, options, error)) << error;
  EXPECT_EQ(options.password, "do-ambiente");
  EXPECT_FALSE(options.tls);
  ASSERT_TRUE(Parse({"--password-file", QString::fromStdString(file.string()), "--ca-file", "/etc/qev/ca.pem"},
                    options, error))
      << error;
  EXPECT_EQ(options.password, "do-arquivo");
  EXPECT_TRUE(options.tls);
  EXPECT_EQ(options.caFile, "/etc/qev/ca.pem");
  unsetenv("QEV_PASSWORD");
  std::filesystem::remove(file);
}

TEST(ClientOptionsTest, WrongOptionsAreRefusedWithAText) {
  // Ports 0, 70000 and non-numeric text are all refused. An empty screenshot folder, an unknown or
  // database option, a stray positional word and a missing password file each fail the parse too.
  const struct {
    QStringList args;
    const char* says;
  } cases[] = {
      {{"--port", "0"}, "--port"},
      {{"--port", "porta"}, "--port"},
      {{"--port", "70000"}, "--port"},
      {{"--screenshot", ""}, "pasta"},
      {{"--nada"}, "nada"},
      {{"--db", "sqlite:/tmp/x.db"}, "db"},  // the client has no database of its own
      {{"sobra"}, "sobra"},
      {{"--password-file", "/nao/existe"}, "--password-file"},
  };
  for (const auto& c : cases) {
    gui::ClientOptions options;
    std::string error;
    EXPECT_FALSE(Parse(c.args, options, error)) << c.args.join(' ').toStdString();
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace qev::test
