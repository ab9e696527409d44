#include "db/schema_quote_history.h"

namespace qev::db {

std::vector<TableSpec> QuoteHistoryTables() {
  return {
      // One row per move of a quote: NRHISTSITU counts the quote's moves from 1;
      // the situation before and after, the move's code, who made it, when, and
      // the reason the user gave (required for cancelling and postponing).
      Table("HISTSITUORCA")
          .Cols({S("CDFILIAL", 4), S("NRORCAEVENTO", 10), S("NRSEQORCAEVE", 2), I("NRHISTSITU"),
                 S("IDSITUANTERIOR", 1), S("IDSITUNOVA", 1), S("IDMOVIMENTO", 2), S("CDOPERADOR", 12),
                 D("DTHISTSITU"), S("DSMOTIVO", 200)})
          .Key({"CDFILIAL", "NRORCAEVENTO", "NRSEQORCAEVE", "NRHISTSITU"})
          .RefTo({"CDFILIAL", "NRORCAEVENTO", "NRSEQORCAEVE"}, "ORCAEVENTO",
                 {"CDFILIAL", "NRORCAEVENTO", "NRSEQORCAEVE"}, true),
  };
}

}  // namespace qev::db
