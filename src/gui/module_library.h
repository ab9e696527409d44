#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "framework/ui/app_context.h"

namespace qev::gui {

// Opens a screen module library (libqev<digits>.so) and runs one of its
// entries: first qev_module_open, which installs the host's context in the
// module, then the named entry (CriaLancOrcaFesta). The library is looked for
// in QEV_MODULE_PATH, beside the executable and in a build tree's
// src/module; it stays loaded for the rest of the run.
class ModuleLibrary {
 public:
  // The folders searched, in order.
  static std::vector<std::filesystem::path> SearchDirs();

  // Runs the entry of the module's library; the empty text when it ran,
  // else why it could not (for the user).
  static std::string Run(fw::AppContext& context, const std::string& code, const std::string& entry);
};

}  // namespace qev::gui
