#pragma once

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qev::fw {

// A catalogue that does not exist, a malformed one, or a key that is not in
// it: programmer errors, reported with the names involved.
class CatalogueError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// An ordered list of key|text entries. One entry per line; the text is
// everything after the first "|", trailing blanks included. Empty lines and
// lines starting with "#" are skipped; a line without "|", an empty key or a
// repeated key makes the catalogue invalid.
class Catalogue {
 public:
  static Catalogue Parse(const std::string& name, std::string_view text);

  const std::string& Name() const { return name_; }
  const std::string* Find(const std::string& key) const;
  const std::vector<std::pair<std::string, std::string>>& Entries() const { return entries_; }

 private:
  std::string name_;
  std::vector<std::pair<std::string, std::string>> entries_;
  std::map<std::string, size_t> index_;
};

// Where a registered catalogue comes from; a module's own catalogue replaces
// a framework default of the same name.
enum class CataloguePriority { FrameworkDefault = 0, Module = 1 };

// Registers the text of an embedded catalogue (generated code calls this).
void RegisterCatalogueText(const std::string& name, const char* text,
                           CataloguePriority priority = CataloguePriority::Module);
// The parsed catalogue of that name (parsed once); nullptr when none is registered.
std::shared_ptr<const Catalogue> FindCatalogue(const std::string& name);
std::vector<std::string> CatalogueNames();

}  // namespace qev::fw
