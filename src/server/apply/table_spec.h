#pragma once

#include <string>
#include <vector>

namespace qev::server {

// Where a change set is written. Identifiers here are the server's own; the
// change set only chooses among the table's existing columns.
struct TableSpec {
  std::string table;
  // Key columns; empty: the change set's key fields (kFieldKey), or every
  // column it carries when it marks none.
  std::vector<std::string> key;
  // An integer column raised by one on every write; when the change set
  // carries it, it alone decides whether a row was changed by someone else.
  std::string row_version;
};

}  // namespace qev::server
