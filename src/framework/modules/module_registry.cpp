/*
 * Finds and opens modules by code. ModuleRegistry first looks among openers registered in the
 * process. Otherwise it searches its directories for a shared library named after the code, loads
 * it and caches an opener that calls the library's exported entry. LoadBPL resolves a code through
 * the current context's registry and reports load failures and unknown codes with framework
 * messages.
 */
#include "framework/modules/module_registry.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>

#include "framework/events/abort.h"
#include "framework/messages/framework_messages.h"
#include "framework/modules/module_entry.h"
#include "framework/routines/mens_erro.h"
#include "framework/routines/strings.h"
#include "framework/routines/utf8.h"
#include "framework/ui/app_context.h"

namespace qev::fw {

namespace {

std::filesystem::path ExecutableDir() {
  std::error_code error;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path() : exe.parent_path();
}

std::filesystem::path ThisLibraryDir() {
  Dl_info info{};
  // Passing the address of a function in this file makes dladdr report the shared object this
  // framework code lives in.
  if (dladdr(reinterpret_cast<void*>(&ExecutableDir), &info) == 0 || !info.dli_fname) return {};
  std::error_code error;
  auto path = std::filesystem::canonical(info.dli_fname, error);
  return error ? std::filesystem::path() : path.parent_path();
}

}  // namespace

ModuleRegistry::ModuleRegistry() {
  AddSearchDir(ExecutableDir());
  AddSearchDir(ThisLibraryDir());
  if (const char* extra = std::getenv("QEV_MODULE_PATH")) {
    std::string list = extra;
    size_t start = 0;
    for (;;) {
      const size_t end = list.find(':', start);
      // Empty segments reach AddSearchDir and are dropped there, so a::b adds a and b.
      AddSearchDir(list.substr(start, end == std::string::npos ? std::string::npos : end - start));
      if (end == std::string::npos) break;
      start = end + 1;
    }
  }
}

// Codes compare trimmed and in upper case, so " cad " and CAD name the same module.
std::string ModuleRegistry::Key(const std::string& code) { return UpperCase(Trim(code)); }

void ModuleRegistry::Register(const std::string& code, Opener opener) { openers_[Key(code)] = std::move(opener); }

void ModuleRegistry::Unregister(const std::string& code) { openers_.erase(Key(code)); }

bool ModuleRegistry::IsRegistered(const std::string& code) const { return openers_.count(Key(code)) > 0; }

void ModuleRegistry::AddSearchDir(std::filesystem::path dir) {
  if (dir.empty()) return;
  for (const auto& known : dirs_) {
    if (known == dir) return;
  }
  dirs_.push_back(std::move(dir));
}

std::string ModuleRegistry::LibraryName(const std::string& code) {
  std::string name = LowerCase(Trim(code));
  // A leading qev is stripped so it is not doubled: QEVCAD and cad both give libqevcad.so.
  if (name.rfind("qev", 0) == 0) name = name.substr(3);
  return "libqev" + name + ".so";
}

ModuleRegistry::Opener ModuleRegistry::OpenLibrary(const std::string& code, const std::filesystem::path& file) {
  void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* why = dlerror();
    throw ModuleLoadError(why ? why : file.string());
  }
  auto entry = reinterpret_cast<ModuleOpenFn>(dlsym(handle, kModuleEntrySymbol));
  if (!entry) throw ModuleLoadError(file.string() + " does not export " + kModuleEntrySymbol);
  // The library stays loaded: its screens may outlive the call.
  return [entry, code](const BplParams& params) {
    // A non-zero result from the library becomes Abort() in the caller.
    if (entry(&AppContext::Current(), code.c_str(), &params) != 0) Abort();
  };
}

ModuleRegistry::Opener ModuleRegistry::Find(const std::string& code) {
  const std::string key = Key(code);
  if (auto it = openers_.find(key); it != openers_.end()) return it->second;
  if (key.empty()) return {};
  const std::string library = LibraryName(code);
  // Directories are tried in insertion order: the executable's, then this library's, then
  // QEV_MODULE_PATH. The first regular file wins, and a library that fails to load throws without
  // trying later directories.
  for (const auto& dir : dirs_) {
    const auto file = dir / library;
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) continue;
    Opener opener = OpenLibrary(key, file);
    // Cached under the normalized key, so later calls skip the search.
    openers_[key] = opener;
    return opener;
  }
  return {};
}

void LoadBPL(const std::string& code, const BplParams& params) {
  ModuleRegistry::Opener opener;
  try {
    // Load errors become the Modulo_Erro message with the code and the loader's reason.
    opener = AppContext::Current().Modules().Find(code);
  } catch (const ModuleLoadError& e) {
    MensErro(Format(FwMsg("Modulo_Erro"), {code, e.what()}), true);
  }
  if (!opener) MensErro(Format(FwMsg("Modulo_N_Inst"), {code}), true);
  opener(params);
}

}  // namespace qev::fw
