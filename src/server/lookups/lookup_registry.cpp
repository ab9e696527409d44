/*
 * Keeps the screens' lookups in a map keyed by name and checks each one as it is added: the name
 * must be new, the declared parameters must match the placeholders the SQL uses, and the SQL must
 * not name a password column. Each refusal throws std::logic_error. ScreenLookups fills one
 * registry from the four area functions and hands out a const reference. After that, Find and
 * Names only read the map.
 */
#include "server/lookups/lookup_registry.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "db/named_params.h"

namespace qev::server {

namespace {

// Uppercases byte by byte. The cast to unsigned char keeps bytes above 127 from reaching toupper
// as negative values.
std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

const char* const kPasswordColumns[] = {"CDSENHOPER", "DSHASHSENHA"};

}  // namespace

// The match ignores case but compares the whole name, so "cdsenhoper" matches and "CDSENHOPER2"
// does not.
bool IsPasswordColumn(const std::string& column) {
  const std::string upper = Upper(column);
  return std::any_of(std::begin(kPasswordColumns), std::end(kPasswordColumns),
                     [&](const char* c) { return upper == c; });
}

// The order matters: name, then parameters, then columns. Nothing is stored until all three checks
// pass.
void LookupRegistry::Add(LookupSpec spec) {
  if (lookups_.count(spec.name)) throw std::logic_error("lookup registered twice: " + spec.name);
  std::vector<std::string> declared;
  for (const LookupParam& p : spec.params) declared.push_back(p.name);
  std::vector<std::string> used = db::ParameterNames(spec.sql);
  std::sort(declared.begin(), declared.end());
  std::sort(used.begin(), used.end());
  // Only the placeholders used in the SQL are de-duplicated. SQL that uses :P_A twice passes with
  // one declared P_A, but declaring P_A twice fails.
  used.erase(std::unique(used.begin(), used.end()), used.end());
  if (declared != used) throw std::logic_error("lookup " + spec.name + " declares other parameters than its SQL uses");
  // This is a plain substring search of the uppercased text, so a column name inside a longer
  // identifier or a string literal also refuses the lookup.
  const std::string sql = Upper(spec.sql);
  for (const char* column : kPasswordColumns) {
    if (sql.find(column) != std::string::npos) throw std::logic_error("lookup " + spec.name + " reads " + column);
  }
  std::string name = spec.name;
  lookups_.emplace(std::move(name), std::move(spec));
}

// The pointer stays valid for the registry's lifetime, because std::map never moves its elements
// on insert.
const LookupSpec* LookupRegistry::Find(const std::string& name) const {
  auto it = lookups_.find(name);
  return it == lookups_.end() ? nullptr : &it->second;
}

std::vector<std::string> LookupRegistry::Names() const {
  std::vector<std::string> names;
  for (const auto& [name, spec] : lookups_) names.push_back(name);
  return names;
}

// This is a function-local static, so C++11 builds it once even with concurrent first calls. If an
// Add throws, the exception reaches the caller and the next call tries again.
const LookupRegistry& ScreenLookups() {
  static const LookupRegistry registry = [] {
    LookupRegistry r;
    AddLookups_Header(r);
    AddLookups_Items(r);
    AddLookups_Money(r);
    AddLookups_Observations(r);
    return r;
  }();
  return registry;
}

}  // namespace qev::server
