#pragma once

// Checks every call makes with its session before the method runs.
#include <string>
#include <vector>

#include "core/variant.h"
#include "db/database.h"
#include "server/rpc/method_registry.h"
#include "server/session/session_store.h"

namespace qev::server::auth {

// Refuses, and ends every session of, an operator who is no longer active
// (IDATIVOOPER "N") or no longer registered: deactivation takes effect on the
// next call, not at the next login.
void RequireActiveOperator(db::Database& db, SessionStore& sessions, const Session& session);

// For an operator bound to the login branch, refuses a call that names
// another branch: in an argument the method declares as a branch, or in the
// CDFILIAL column of any row of a packet or change set it sends.
void RequireSessionBranch(const Session& session, const MethodSpec& spec, const std::vector<Variant>& args);

// Refuses a branch other than the session's for a bound operator.
void RequireBranchOfSession(const Session& session, const std::string& branch);

// "0001" for "1": branch codes are four digits.
std::string BranchCode(const std::string& code);

}  // namespace qev::server::auth
