#pragma once

#include "db/database.h"
#include "server/methods/orca_festa_common.h"

namespace qev::server::items {

// Writes the server's own costs into the items of a quote after a save: the
// stock cost of each product (VRCUSTOESTPROD) and, where the branch keeps the
// cost of every line (IDORIGPRUNITORE "A"), the line's cost (VRCUSTOTAL). Costs
// sent by a client are never kept.
void SetItemCosts(db::Database& db, const orca::QuoteKey& quote);

}  // namespace qev::server::items
