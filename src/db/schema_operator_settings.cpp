/*
 * Builds the spec of the one per-operator settings table, keyed by CDOPERADOR.
 */
#include "db/schema_operator_settings.h"

namespace qev::db {

std::vector<TableSpec> OperatorSettingsTables() {
  // IDMODUFILI is NOT NULL with SQL default 'N', so inserts that omit it store 'N'.
  ColumnSpec bound = S("IDMODUFILI", 1);
  bound.not_null = true;
  bound.default_sql = "'N'";
  return {
      Table("PARAMOPERADOR")
          .Cols({S("CDOPERADOR", 12), bound})
          .Key({"CDOPERADOR"})
          .Ref({"CDOPERADOR"}, "OPERADOR", true),
  };
}

}  // namespace qev::db
