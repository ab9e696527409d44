#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace qev::fw {

// A name=value list (a saved option set), in insertion order.
class OptionList {
 public:
  // Sets a value, replacing the value of an existing name.
  void Set(const std::string& name, const std::string& value);
  std::optional<std::string> Get(const std::string& name) const;
  const std::vector<std::pair<std::string, std::string>>& Entries() const { return entries_; }
  bool operator==(const OptionList& other) const { return entries_ == other.entries_; }

 private:
  std::vector<std::pair<std::string, std::string>> entries_;
};

// Named option sets of one screen for one user, kept in one text file:
//   <config dir>/opcoes/<user>/<screen class>.opc
// with a "[name]" line per set followed by its "name=value" lines (line
// breaks, "\", "=" and "]" escaped). Saving rewrites the file through a
// temporary file and a rename, so a failure never leaves it half written.
class OptionStore {
 public:
  OptionStore(std::filesystem::path configDir, const std::string& user, const std::string& screenClass);

  const std::filesystem::path& File() const { return file_; }
  std::vector<std::string> Names() const;
  bool Has(const std::string& name) const;
  std::optional<OptionList> Load(const std::string& name) const;
  // Adds or replaces a set; std::runtime_error when the file cannot be written.
  void Save(const std::string& name, const OptionList& options);
  void Remove(const std::string& name);

 private:
  using Sets = std::vector<std::pair<std::string, OptionList>>;
  Sets Read() const;
  void Write(const Sets& sets) const;

  std::filesystem::path file_;
};

}  // namespace qev::fw
