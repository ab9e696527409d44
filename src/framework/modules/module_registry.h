#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/modules/bpl_params.h"

namespace qev::fw {

// A module library that exists but cannot be used (not loadable, no entry).
class ModuleLoadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The sibling modules this process can open, by code ("QEV00610").
// A module is installed when an opener is registered for its code, or when a
// library libqev<digits>.so exporting the module entry (module_entry.h) lies
// in one of the search directories: beside the executable, beside the library
// holding this code, and in the directories of QEV_MODULE_PATH (":"-separated).
class ModuleRegistry {
 public:
  using Opener = std::function<void(const BplParams& params)>;

  ModuleRegistry();

  void Register(const std::string& code, Opener opener);
  void Unregister(const std::string& code);
  bool IsRegistered(const std::string& code) const;

  void AddSearchDir(std::filesystem::path dir);
  void ClearSearchDirs() { dirs_.clear(); }
  const std::vector<std::filesystem::path>& SearchDirs() const { return dirs_; }

  // The opener of a code: a registered one, else one found as a library (and
  // then kept registered). Empty when the module is not installed; throws
  // ModuleLoadError when its library is there but unusable.
  Opener Find(const std::string& code);

  // "QEV00610" or "00610" -> "libqev00610.so".
  static std::string LibraryName(const std::string& code);

 private:
  static std::string Key(const std::string& code);
  Opener OpenLibrary(const std::string& code, const std::filesystem::path& file);

  std::map<std::string, Opener> openers_;
  std::vector<std::filesystem::path> dirs_;
};

// Opens a sibling module with its parameters. A module that is not installed
// shows "Módulo <code> não está instalado." and aborts the running operation;
// so does a module that reports a failure.
void LoadBPL(const std::string& code, const BplParams& params = {});

}  // namespace qev::fw
