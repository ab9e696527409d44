#pragma once

#include <filesystem>

namespace qev {

// Files that hold the company's data or a user's settings are readable by
// their owner only: folders created 0700, files 0600.

// Creates the folders of the path that are missing, each 0700; folders that
// exist keep their permissions. Throws std::filesystem::filesystem_error.
void CreatePrivateDirectories(const std::filesystem::path& folder);
// Creates the file empty with mode 0600 when it does not exist yet, so that
// whatever opens it next writes into a private file. Throws
// std::filesystem::filesystem_error.
void CreatePrivateFile(const std::filesystem::path& file);

}  // namespace qev
