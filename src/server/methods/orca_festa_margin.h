#pragma once

// The profit-margin verdict of a saved quote.
#include "core/variant.h"
#include "db/database.h"
#include "server/methods/orca_festa_common.h"

namespace qev::server::orca {

struct MarginVerdict {
  Variant level;    // null, 2 (below the warning level) or 3 (below the blocking level)
  Variant text;     // the name of the level reached
  Variant percent;  // the quote's margin, null when it has no sale

  bool Blocks() const { return !level.IsNull() && level.AsInteger() == 3; }
};

// Margin = (sale − cost) / sale × 100, rounded to 2 decimals, over the quote's
// billed items (IDFATUITEMOREV "S"): sale is the sum of their line totals
// (ItemLineTotal), cost the sum of quantity × the product's cost in the
// branch (CUSTOPROD: VRCOMPCUSTO, times VRFATOCONV when IDPRODCOMPRA is "S";
// 0 when none is registered). The cost a client sends is never used. Compared with the
// branch's levels (PARAMORCA): below VRPEMARLUCBLOQ → 3 with NMNIVMARLUCBLOQ,
// else below VRPEMARLUCAVISO → 2 with NMNIVMARLUCAVISO. A level left null is
// not checked; a quote without sale (nothing billed, or a cancellation with
// negative lines) has no verdict.
MarginVerdict QuoteMargin(db::Database& db, const QuoteKey& key);

}  // namespace qev::server::orca
