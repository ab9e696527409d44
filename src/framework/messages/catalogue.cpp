/*
 * Parses embedded key|text catalogues and keeps a process-wide registry of their raw texts,
 * guarded by a mutex. Registration stores only the text pointer. FindCatalogue parses a catalogue
 * on its first request and caches the shared result. Both lookups first register the framework's
 * own catalogues, once per process.
 */
#include "framework/messages/catalogue.h"

#include <mutex>

namespace qev::fw {

namespace embedded {
// Generated from the framework's .msg files (embed_catalogues.cmake).
void RegisterCatalogues_framework();
}  // namespace embedded

Catalogue Catalogue::Parse(const std::string& name, std::string_view text) {
  Catalogue catalogue;
  catalogue.name_ = name;
  size_t lineNo = 0;
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    // Skipped lines are counted too, so an error names the line as it stands in the source text.
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;
    const size_t bar = line.find('|');
    const std::string where = "catalogue '" + name + "' line " + std::to_string(lineNo);
    if (bar == std::string_view::npos) throw CatalogueError(where + ": no '|' between key and text");
    if (bar == 0) throw CatalogueError(where + ": empty key");
    // The key is not trimmed and the text keeps any further bars: a|b|c gives key a and text b|c.
    std::string key(line.substr(0, bar));
    if (catalogue.index_.count(key)) throw CatalogueError(where + ": key '" + key + "' repeated");
    // index_ stores the position in entries_, which keeps file order for Entries.
    catalogue.index_[key] = catalogue.entries_.size();
    catalogue.entries_.emplace_back(std::move(key), std::string(line.substr(bar + 1)));
  }
  return catalogue;
}

const std::string* Catalogue::Find(const std::string& key) const {
  auto it = index_.find(key);
  return it == index_.end() ? nullptr : &entries_[it->second].second;
}

namespace {

struct Registered {
  const char* text = nullptr;
  CataloguePriority priority = CataloguePriority::FrameworkDefault;
  std::shared_ptr<const Catalogue> parsed;
};

struct Registry {
  std::mutex mutex;
  std::map<std::string, Registered> entries;
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

void EnsureFrameworkCatalogues() {
  static std::once_flag once;
  std::call_once(once, [] { embedded::RegisterCatalogues_framework(); });
}

}  // namespace

void RegisterCatalogueText(const std::string& name, const char* text, CataloguePriority priority) {
  Registry& registry = TheRegistry();
  std::lock_guard lock(registry.mutex);
  auto it = registry.entries.find(name);
  // A higher-priority entry is never replaced by a lower one; an equal or higher priority replaces
  // the text and drops the cached parse, so the next lookup reparses.
  if (it != registry.entries.end() && it->second.priority > priority) return;
  registry.entries[name] = Registered{text, priority, nullptr};
}

std::shared_ptr<const Catalogue> FindCatalogue(const std::string& name) {
  EnsureFrameworkCatalogues();
  Registry& registry = TheRegistry();
  std::lock_guard lock(registry.mutex);
  auto it = registry.entries.find(name);
  if (it == registry.entries.end()) return nullptr;
  // Parsing happens under the lock; a parse that throws leaves parsed empty, so every later lookup
  // reparses and throws again.
  if (!it->second.parsed) it->second.parsed = std::make_shared<const Catalogue>(Catalogue::Parse(name, it->second.text));
  return it->second.parsed;
}

std::vector<std::string> CatalogueNames() {
  EnsureFrameworkCatalogues();
  Registry& registry = TheRegistry();
  std::lock_guard lock(registry.mutex);
  std::vector<std::string> names;
  // std::map keeps its keys ordered, so the names come back sorted.
  for (const auto& [name, entry] : registry.entries) names.push_back(name);
  return names;
}

}  // namespace qev::fw
