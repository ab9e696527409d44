#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/data_packet.h"
#include "db/database.h"
#include "server/apply/table_spec.h"

namespace qev::server {

struct ApplyOutcome {
  size_t inserted = 0;
  size_t updated = 0;
  size_t deleted = 0;
  // Set when a row was changed, removed or added by someone else since the
  // client loaded it: the text for the user. The rows before it may already be
  // written, so the caller must end the call (ApplyOrFail does).
  std::optional<std::string> conflict;
};

// Writes a change set into a table by key with an optimistic-concurrency
// check: a modified or deleted row must still hold the values the client
// loaded (the columns the change set carries, or the row version), an
// inserted row must not exist yet. Columns the change set carries that the
// table does not have (lookups, calculated fields) are ignored. Runs inside
// the caller's transaction; deletions first, then modifications, then
// insertions.
class ChangeSetApplier {
 public:
  explicit ChangeSetApplier(db::Database& db) : db_(db) {}

  ApplyOutcome Apply(const TableSpec& spec, const ChangeSet& changes);

 private:
  db::Database& db_;
};

// Applies the change set or ends the call with the conflict's text
// (BusinessError), so that the call's transaction writes nothing.
ApplyOutcome ApplyOrFail(db::Database& db, const TableSpec& spec, const ChangeSet& changes);

}  // namespace qev::server
