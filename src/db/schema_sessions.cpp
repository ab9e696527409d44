#include "db/schema_sessions.h"

namespace qev::db {

std::vector<TableSpec> SessionTables() {
  return {
      // One row per open session, found by the SHA-256 of its token (the
      // token itself is never stored); opening and last use in seconds since
      // the epoch, so every server reads the same clock.
      Table("SESSAO")
          .Cols({S("DSHASHTOKEN", 64), S("CDOPERADOR", 12), S("NMOPERADOR", 40), S("CDFILIAL", 4),
                 S("NMFILIAL", 40), S("IDMODUFILI", 1), I("NRABERTURA"), I("NRULTIMOUSO")})
          .Key({"DSHASHTOKEN"})
          .Index("IX_SESSAO_OPERADOR", {"CDOPERADOR"}),
      // The operators who authorised an operation within a session.
      Table("SESSAOLIBERA")
          .Cols({S("DSHASHTOKEN", 64), S("CDOPERADOR", 12)})
          .Key({"DSHASHTOKEN", "CDOPERADOR"})
          .RefTo({"DSHASHTOKEN"}, "SESSAO", {"DSHASHTOKEN"}, true),
  };
}

}  // namespace qev::db
