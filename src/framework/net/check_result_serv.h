#pragma once

#include "core/variant.h"

namespace qev::fw {

// The screen's check of a call's result. A failure the server reported has
// already been raised by NetConnection::Call as ServerError (which the event
// dispatcher shows), so a result that reaches this check is a good one: it
// gives true, and the payload is read by element from 0. The flag and the
// number are kept for the call sites, which always pass true and 0.
bool CheckResultServ(const Variant& result, bool show_error = true, int option = 0);

}  // namespace qev::fw
