// The desktop holds no database: neither the client nor the screen module
// links a database driver, and the client takes no database option.
#include <gtest/gtest.h>

#include <QProcess>
#include <cstdlib>
#include <filesystem>

namespace qev::test {
namespace {

// QEV_BUILD_DIR wins when it is set and non-empty. Otherwise the build root is taken as two levels
// above this test executable, found through /proc/self/exe, which exists only on Linux.
std::filesystem::path BuildDir() {
  if (const char* dir = std::getenv("QEV_BUILD_DIR"); dir && *dir) return dir;
  return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path();
}

// Merges stderr into stdout so that complaints show up in the captured text. A process still
// running after 30 seconds yields an empty string.
QString Output(const QString& program, const QStringList& args) {
  QProcess process;
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.start(program, args);
  if (!process.waitForFinished(30000)) return {};
  return QString::fromUtf8(process.readAll());
}

TEST(DesktopLinksTest, TheClientAndTheModuleLinkNoDatabaseDriver) {
  const std::filesystem::path binaries[] = {BuildDir() / "src" / "gui" / "qev-client",
                                            BuildDir() / "src" / "module" / "libqev00100.so"};
  for (const auto& binary : binaries) {
    // A binary that was not built skips the test instead of failing it.
    if (!std::filesystem::exists(binary)) GTEST_SKIP() << binary << " is not built";
    const QString linked = Output(QStringLiteral("ldd"), {QString::fromStdString(binary.string())});
    // Finding the framework library first proves the ldd output is real, so the absence checks
    // below mean something.
    ASSERT_TRUE(linked.contains(QStringLiteral("libqevfw"))) << binary << ":\n" << linked.toStdString();
    for (const char* driver : {"libsqlite3", "libpq", "libqevdb"}) {
      EXPECT_FALSE(linked.contains(QString::fromLatin1(driver))) << binary << " links " << driver;
    }
  }
}

TEST(DesktopLinksTest, TheClientsHelpListsNoDatabaseOption) {
  const std::filesystem::path client = BuildDir() / "src" / "gui" / "qev-client";
  if (!std::filesystem::exists(client)) GTEST_SKIP() << "qev-client is not built";
  const QString help = Output(QString::fromStdString(client.string()), {QStringLiteral("--help")});
  ASSERT_TRUE(help.contains(QStringLiteral("--server"))) << help.toStdString();
  EXPECT_FALSE(help.contains(QStringLiteral("--db"))) << help.toStdString();
  // banco is matched without regard to case, so no spelling of it may appear in the help.
  EXPECT_FALSE(help.contains(QStringLiteral("banco"), Qt::CaseInsensitive)) << help.toStdString();
}

}  // namespace
}  // namespace qev::test
