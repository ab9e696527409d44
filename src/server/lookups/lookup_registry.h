#pragma once

#include <map>
#include <string>
#include <vector>

namespace qev::server {

// A parameter of a registered lookup. A branch parameter reads data of one
// branch: an operator bound to the login branch may name only that one.
struct LookupParam {
  std::string name;  // "P_CDFILIAL", as written ":P_CDFILIAL" in the SQL
  bool branch = false;
};

inline LookupParam Param(std::string name) { return {std::move(name), false}; }
inline LookupParam BranchParam(std::string name) { return {std::move(name), true}; }

// A read-only statement the screens may run by name: its SQL (one SELECT,
// values only through its parameters) and the parameters it declares.
struct LookupSpec {
  std::string name;  // "TfrmOrcaFesta.qryVd_Filial": the owner and the query
  std::string sql;
  std::vector<LookupParam> params;
};

// The lookups the server runs, by name. Filled once at start-up, then read by
// many threads. Registration refuses SQL whose parameters differ from the
// declared ones and SQL that reads a password column.
class LookupRegistry {
 public:
  void Add(LookupSpec spec);
  const LookupSpec* Find(const std::string& name) const;
  std::vector<std::string> Names() const;

 private:
  std::map<std::string, LookupSpec> lookups_;
};

// Columns a lookup never reads or returns.
bool IsPasswordColumn(const std::string& column);

// Every lookup of the screen and its dialogs, one file per area.
const LookupRegistry& ScreenLookups();
void AddLookups_Header(LookupRegistry& registry);       // header_lookups.cpp
void AddLookups_Items(LookupRegistry& registry);        // item_lookups.cpp
void AddLookups_Money(LookupRegistry& registry);        // money_lookups.cpp
void AddLookups_Observations(LookupRegistry& registry); // observation_lookups.cpp

}  // namespace qev::server
