// What holds the company's data or a user's settings is created readable by
// its owner only, whatever the process's umask.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "core/private_files.h"
#include "db/database.h"
#include "framework/forms/option_store.h"
#include "server/session/session_store.h"

namespace qev {
namespace {

namespace fs = std::filesystem;

// Only the permission bits are kept, and a failed stat returns 0, so a missing file never matches
// an expected mode.
unsigned Mode(const fs::path& path) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) return 0;
  return st.st_mode & 0777;
}

class PrivateFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A 022 umask would give 0755 folders and 0644 files, so any tighter mode seen here comes from
    // the code under test. The old umask is restored in TearDown.
    previous_umask_ = umask(022);
    // Twelve characters of a fresh token give each run its own folder under the system temp
    // directory.
    root_ = fs::temp_directory_path() / ("qev-private-" + server::NewToken().substr(0, 12));
    fs::create_directories(root_);
  }
  void TearDown() override {
    umask(previous_umask_);
    fs::remove_all(root_);
  }
  mode_t previous_umask_ = 0;
  fs::path root_;
};

TEST_F(PrivateFilesTest, NewFoldersAre0700AndExistingOnesKeepTheirMode) {
  CreatePrivateDirectories(root_ / "a" / "b");
  EXPECT_EQ(Mode(root_ / "a"), 0700u);
  EXPECT_EQ(Mode(root_ / "a" / "b"), 0700u);
  // The root was made by create_directories under umask 022 and keeps 0755, so only newly made
  // folders are tightened.
  EXPECT_EQ(Mode(root_), 0755u);
}

TEST_F(PrivateFilesTest, ANewSqliteDatabaseAndItsWalAre0600) {
  const fs::path file = root_ / "qev.db";
  {
    auto db = db::OpenDatabase("sqlite:" + file.string());
    db->ExecuteScript("CREATE TABLE T (A INTEGER); INSERT INTO T VALUES (1)");
    EXPECT_EQ(Mode(file), 0600u);
    // The insert leaves a WAL file beside the database, which must be 0600 as well.
    EXPECT_EQ(Mode(file.string() + "-wal"), 0600u);
  }
  // An existing database keeps the mode its owner gave it.
  fs::permissions(file, fs::perms(0640));
  db::OpenDatabase("sqlite:" + file.string());
  EXPECT_EQ(Mode(file), 0640u);
}

TEST_F(PrivateFilesTest, OptionFilesAre0600InFoldersMade0700) {
  // The config folder does not exist yet, so the store creates it.
  fw::OptionStore store(root_ / "config", "000000000001", "TfrmOrcaFesta");
  fw::OptionList options;
  options.Set("Filial", "0001");
  store.Save("padrao", options);
  EXPECT_EQ(Mode(store.File()), 0600u);
  EXPECT_EQ(Mode(root_ / "config"), 0700u);
}

}  // namespace
}  // namespace qev
