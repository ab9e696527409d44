/*
 * Finds a module's library file in the search folders, loads it with dlopen, resolves the
 * framework's open entry and the named entry, then calls open with the host's context and, when it
 * succeeds, runs the entry inside Dispatch. Every failure before the module runs comes back as
 * text for the user; an empty result means the entry ran or the module's own open refused. The
 * handle is not closed here.
 */
#include "gui/module_library.h"

#include <dlfcn.h>

#include <cstdlib>

#include "framework/modules/module_entry.h"
#include "framework/modules/module_registry.h"
#include "framework/ui/dispatch.h"

namespace qev::gui {

namespace {

// Reads /proc/self/exe; on failure the path is empty and SearchDirs adds no executable-relative
// folders.
std::filesystem::path ExecutableDir() {
  std::error_code error;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path() : exe.parent_path();
}

using EntryFn = void (*)();

}  // namespace

std::vector<std::filesystem::path> ModuleLibrary::SearchDirs() {
  std::vector<std::filesystem::path> dirs;
  // QEV_MODULE_PATH is split on ':' with empty items skipped: "a::b:" gives a and b.
  if (const char* extra = std::getenv("QEV_MODULE_PATH"); extra && *extra) {
    std::string list = extra;
    size_t start = 0;
    for (;;) {
      const size_t end = list.find(':', start);
      const std::string dir = list.substr(start, end == std::string::npos ? std::string::npos : end - start);
      if (!dir.empty()) dirs.emplace_back(dir);
      if (end == std::string::npos) break;
      start = end + 1;
    }
  }
  const auto exe = ExecutableDir();
  if (!exe.empty()) {
    dirs.push_back(exe);
    // The "../module" folder beside the executable, normalised.
    dirs.push_back((exe / ".." / "module").lexically_normal());
  }
  return dirs;
}

std::string ModuleLibrary::Run(fw::AppContext& context, const std::string& code, const std::string& entry) {
  const std::string name = fw::ModuleRegistry::LibraryName(code);
  std::filesystem::path file;
  std::string searched;
  // The first folder holding the file wins; searched lists every folder tried, for the message
  // when none has it.
  for (const auto& dir : SearchDirs()) {
    searched += "\n  " + dir.string();
    std::error_code error;
    if (std::filesystem::exists(dir / name, error)) {
      file = dir / name;
      break;
    }
  }
  if (file.empty()) {
    return "O módulo " + code + " (" + name + ") não está instalado. Procurado em:" + searched +
           "\nCompile-o com scripts/build ou informe sua pasta em QEV_MODULE_PATH.";
  }
  // RTLD_NOW resolves every symbol at load, so an unresolved one fails here; RTLD_LOCAL keeps the
  // module's symbols out of the global namespace.
  void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* why = dlerror();
    return "Não foi possível carregar o módulo " + code + " (" + file.string() + "): " + (why ? why : "erro desconhecido");
  }
  auto open = reinterpret_cast<fw::ModuleOpenFn>(dlsym(handle, fw::kModuleEntrySymbol));
  auto run = reinterpret_cast<EntryFn>(dlsym(handle, entry.c_str()));
  // The message names the open entry when it is missing, else the requested entry.
  if (!open || !run) {
    return "O módulo " + code + " (" + file.string() + ") não exporta a rotina " +
           (open ? entry : std::string(fw::kModuleEntrySymbol)) + ".";
  }
  const fw::BplParams params;
  // A module that fails has already said why.
  if (open(&context, code.c_str(), &params) != 0) return {};
  // The entry runs inside Dispatch, like the other framework calls in this host.
  fw::Dispatch([&] { run(); });
  return {};
}

}  // namespace qev::gui
