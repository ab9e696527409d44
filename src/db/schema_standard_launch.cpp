// The standard launch of a quote: the standard quote (IDORCAPADRAO "S") whose
// items, labour and halls a new quote was started from.
#include "db/schema_standard_launch.h"

namespace qev::db {

std::vector<TableSpec> StandardLaunchTables() {
  return {
      Table("LANCPADORCA")
          .Cols({S("CDFILIAL", 4), S("NRORCAEVENTO", 10), S("NRSEQORCAEVE", 2), S("NRORCAPADRAO", 10),
                 S("CDOPERADOR", 12), D("DTULTATU")})
          .Key({"CDFILIAL", "NRORCAEVENTO", "NRSEQORCAEVE"})
          .Ref({"CDFILIAL", "NRORCAEVENTO", "NRSEQORCAEVE"}, "ORCAEVENTO", true),
  };
}

}  // namespace qev::db
