#pragma once

// What the confirmation (SetConfirmar) may write. The quote's situation, its
// commercial approval and the operators of its records change only through
// their own checked paths, never as columns of a change set.
#include <functional>
#include <string>

#include "core/data_packet.h"
#include "db/database.h"
#include "server/session/session_store.h"

namespace qev::server::auth {

// Refuses a change set of `table` that sets a guarded column: a new row may
// carry only the value the screen gives it (the situation "1", no approver,
// the session's operator), a modified row must leave it as it was (an
// operator column may only become the session's operator).
// An item's releasing operator (CDOPLIBPRORE) may be the session's operator
// or one `granted` says authorised in this session.
void RequireConfirmableColumns(const std::string& table, const ChangeSet& changes, const Session& session,
                               const std::function<bool(const std::string&)>& granted);

// Refuses changes to a stored quote the screen may not change: situation
// other than pending ("1", or none), or commercially approved where the
// branch uses commercial approval (IDUTAPROVCOMORE "S"). A quote not stored
// passes.
void RequireChangeableQuote(db::Database& db, const std::string& branch, const std::string& number,
                            const std::string& sequence);

}  // namespace qev::server::auth
