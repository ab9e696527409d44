/*
 * Declares the per-branch stock table, keyed by branch and product, referencing FILIAL and
 * PRODUTO.
 */
#include "db/schema_stock.h"

namespace qev::db {

std::vector<TableSpec> StockTables() {
  return {
      Table("ESTOQUEPROD")
          .Cols({S("CDFILIAL", 4), S("CDPRODUTO", 10), F("QTESTOQUE")})
          .Key({"CDFILIAL", "CDPRODUTO"})
          .Ref({"CDFILIAL"}, "FILIAL")
          .Ref({"CDPRODUTO"}, "PRODUTO", true),
  };
}

}  // namespace qev::db
