/*
 * Keeps named option sets in one text file per user and screen class. OptionStore builds the path
 * from the user and class names, each reduced to one path component. Every query re-reads and
 * parses the whole file through Read. Every change reads the file, edits the list of sets in
 * memory and hands the full list to Write, which serializes it with Escape and replaces the file
 * through a temporary. OptionList holds one set's pairs in insertion order, with linear lookup.
 */
#include "framework/forms/option_store.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include <unistd.h>

#include "core/private_files.h"

namespace qev::fw {

namespace {

// Backslash-escapes the characters that would end a line, split a key from its value or close a
// section name, so any text round-trips through Unescape.
std::string Escape(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '=': out += "\\="; break;
      case ']': out += "\\]"; break;
      default: out.push_back(c);
    }
  }
  return out;
}

std::string Unescape(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    // A backslash at the very end is kept as is; otherwise the next character is taken literally,
    // except n and r, which become line breaks: a\=b gives a=b.
    if (text[i] != '\\' || i + 1 >= text.size()) {
      out.push_back(text[i]);
      continue;
    }
    const char next = text[++i];
    out.push_back(next == 'n' ? '\n' : next == 'r' ? '\r' : next);
  }
  return out;
}

// Position of the first "=" that is not escaped; npos when none.
size_t FindSeparator(const std::string& line) {
  for (size_t i = 0; i < line.size(); ++i) {
    // The escaped character is skipped, so in k\=1=v the separator is at index 4, giving name k=1
    // and value v.
    if (line[i] == '\\') {
      ++i;
    } else if (line[i] == '=') {
      return i;
    }
  }
  return std::string::npos;
}

// "[name]" with an unescaped closing bracket at the end.
bool SectionName(const std::string& line, std::string& name) {
  if (line.size() < 2 || line.front() != '[') return false;
  for (size_t i = 1; i < line.size(); ++i) {
    if (line[i] == '\\') {
      ++i;
    } else if (line[i] == ']') {
      // The first unescaped bracket must end the line, so [a]x is not a section.
      if (i + 1 != line.size()) return false;
      name = Unescape(line.substr(1, i - 1));
      return true;
    }
  }
  return false;
}

// A user or class name as one safe path component.
std::string PathPart(const std::string& text) {
  std::string out;
  for (char c : text) {
    // Only ASCII letters, digits, _ and - pass; dots, slashes and each byte of a multi-byte
    // character become _, so the result holds no separator or dot, and an empty name falls back to
    // padrao.
    const bool safe = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    out.push_back(safe ? c : '_');
  }
  return out.empty() ? "padrao" : out;
}

}  // namespace

void OptionList::Set(const std::string& name, const std::string& value) {
  for (auto& entry : entries_) {
    if (entry.first == name) {
      entry.second = value;
      return;
    }
  }
  entries_.emplace_back(name, value);
}

std::optional<std::string> OptionList::Get(const std::string& name) const {
  for (const auto& entry : entries_) {
    if (entry.first == name) return entry.second;
  }
  return std::nullopt;
}

OptionStore::OptionStore(std::filesystem::path configDir, const std::string& user, const std::string& screenClass)
    : file_(std::move(configDir) / "opcoes" / PathPart(user) / (PathPart(screenClass) + ".opc")) {}

OptionStore::Sets OptionStore::Read() const {
  Sets sets;
  // A missing or unreadable file reads as no sets.
  std::ifstream in(file_);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (std::string name; SectionName(line, name)) {
      sets.emplace_back(std::move(name), OptionList());
      continue;
    }
    const size_t separator = FindSeparator(line);
    // Pairs before the first section and lines without an unescaped = are dropped; a name repeated
    // inside one section keeps its last value through Set.
    if (sets.empty() || separator == std::string::npos) continue;  // not ours: skipped
    sets.back().second.Set(Unescape(line.substr(0, separator)), Unescape(line.substr(separator + 1)));
  }
  return sets;
}

void OptionStore::Write(const Sets& sets) const {
  std::error_code error;
  try {
    CreatePrivateDirectories(file_.parent_path());
  } catch (const std::filesystem::filesystem_error& e) {
    throw std::runtime_error(file_.parent_path().string() + ": " + e.code().message());
  }
  std::ostringstream text;
  for (const auto& [name, options] : sets) {
    text << '[' << Escape(name) << "]\n";
    for (const auto& [key, value] : options.Entries()) text << Escape(key) << '=' << Escape(value) << '\n';
  }
  // The temporary sits beside the target so the rename stays inside one directory, and the process
  // id keeps two processes from sharing it.
  const auto temp = file_.parent_path() / (file_.filename().string() + ".tmp" + std::to_string(getpid()));
  {
    std::filesystem::remove(temp, error);
    CreatePrivateFile(temp);
    std::ofstream out(temp, std::ios::trunc);
    out << text.str();
    out.flush();
    if (!out) throw std::runtime_error(temp.string() + ": cannot be written");
  }
  std::filesystem::rename(temp, file_, error);
  if (error) {
    std::filesystem::remove(temp);
    throw std::runtime_error(file_.string() + ": " + error.message());
  }
}

std::vector<std::string> OptionStore::Names() const {
  std::vector<std::string> names;
  for (const auto& set : Read()) names.push_back(set.first);
  return names;
}

bool OptionStore::Has(const std::string& name) const { return Load(name).has_value(); }

std::optional<OptionList> OptionStore::Load(const std::string& name) const {
  for (auto& set : Read()) {
    if (set.first == name) return std::move(set.second);
  }
  return std::nullopt;
}

void OptionStore::Save(const std::string& name, const OptionList& options) {
  Sets sets = Read();
  bool replaced = false;
  // Every set with this name is replaced, not only the first; a name not found is appended after
  // the existing sets.
  for (auto& set : sets) {
    if (set.first == name) {
      set.second = options;
      replaced = true;
    }
  }
  if (!replaced) sets.emplace_back(name, options);
  Write(sets);
}

void OptionStore::Remove(const std::string& name) {
  Sets sets = Read();
  std::erase_if(sets, [&](const auto& set) { return set.first == name; });
  Write(sets);
}

}  // namespace qev::fw
