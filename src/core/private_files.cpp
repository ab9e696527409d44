/*
 * Creates folders with mode 0700 and empty files with mode 0600 through POSIX calls. Fail turns
 * the failing call's errno into std::filesystem::filesystem_error. The process umask can only
 * clear bits from these modes.
 */
#include "core/private_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace qev {

namespace {

[[noreturn]] void Fail(const char* what, const std::filesystem::path& path) {
  throw std::filesystem::filesystem_error(what, path, std::error_code(errno, std::generic_category()));
}

}  // namespace

void CreatePrivateDirectories(const std::filesystem::path& folder) {
  if (folder.empty() || std::filesystem::exists(folder)) return;
  // Parents are created first. EEXIST is accepted because the folder may appear between the exists
  // check and mkdir.
  CreatePrivateDirectories(folder.parent_path());
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) Fail("cannot create the folder", folder);
}

void CreatePrivateFile(const std::filesystem::path& file) {
  int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) {
    // O_EXCL leaves an existing file untouched, mode and contents included.
    if (errno == EEXIST) return;
    Fail("cannot create the file", file);
  }
  ::close(fd);
}

}  // namespace qev
