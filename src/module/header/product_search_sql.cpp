#include "module/header/product_search_sql.h"

#include "framework/routines/masks.h"
#include "framework/routines/strings.h"

namespace qev::module {

namespace {

constexpr const char* kSqlFilial = "SELECT CDFILIAL, NMFILIAL FROM FILIAL WHERE CDFILIAL = :P_CDFILIAL";

// The statement is put together from these fixed pieces only; every value
// travels as a parameter.
constexpr const char* kSqlProdutos =
    "SELECT P.CDARVPROD, P.NMPRODUTO FROM PRODUTO P "
    "WHERE P.CDNVPRODUTO = :P_CDNVPRODUTO "
    "AND (COALESCE(P.CDSALAOEVEN, '') = '' OR EXISTS (SELECT 1 FROM SALAOEVEN S "
    "WHERE S.CDSALAOEVEN = P.CDSALAOEVEN AND S.CDFILIAL = :P_CDFILIAL))";
constexpr const char* kSqlAtivos = " AND COALESCE(P.IDATIVOPROD, 'S') <> 'N'";
constexpr const char* kSqlTipo = " AND P.IDTIPOPRODOREV = :P_IDTIPOPRODOREV";
constexpr const char* kSqlOrdem = " ORDER BY P.CDARVPROD";

std::string BranchText(const std::string& branch, fw::Query& query) {
  if (branch.empty()) return {};
  query.SetSQL(kSqlFilial);
  query.ParamByName("P_CDFILIAL").SetAsString(branch);
  query.Open();
  const std::string name = query.IsEmpty() ? std::string() : fw::Trim(query.FieldByName("NMFILIAL").AsString());
  query.Close();
  return name.empty() ? branch : branch + " - " + name;
}

}  // namespace

std::string SQL_Pesquisa_Produto(const std::string& branch, const std::string& kind, fw::Query& query,
                                 std::string& text, bool onlyActive) {
  query.Close();
  text = BranchText(branch, query);

  std::string sql = kSqlProdutos;
  if (onlyActive) sql += kSqlAtivos;
  if (!kind.empty()) sql += kSqlTipo;
  sql += kSqlOrdem;
  query.SetSQL(sql);
  query.ParamByName("P_CDNVPRODUTO").SetAsString(std::to_string(fw::PictLevels(fw::DBPict(fw::PictType::Produto))));
  query.ParamByName("P_CDFILIAL").SetAsString(branch);
  if (!kind.empty()) query.ParamByName("P_IDTIPOPRODOREV").SetAsString(kind);
  return text;
}

}  // namespace qev::module
