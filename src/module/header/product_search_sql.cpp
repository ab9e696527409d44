#include "module/header/product_search_sql.h"

#include "framework/routines/masks.h"
#include "framework/routines/strings.h"

namespace qev::module {

namespace {

constexpr const char* kSqlFilial = "TfrmOrcaFesta.qryVd_Filial";
// The products lookup takes the optional pieces as parameters: an empty kind
// keeps every kind, "S" in P_IDSOATIVOS leaves out the inactive products.
constexpr const char* kSqlProdutos = "SQL_Pesquisa_Produto";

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

  query.SetSQL(kSqlProdutos);
  query.ParamByName("P_CDNVPRODUTO").SetAsString(std::to_string(fw::PictLevels(fw::DBPict(fw::PictType::Produto))));
  query.ParamByName("P_CDFILIAL").SetAsString(branch);
  query.ParamByName("P_IDTIPOPRODOREV").SetAsString(kind);
  query.ParamByName("P_IDSOATIVOS").SetAsString(onlyActive ? "S" : "N");
  return text;
}

}  // namespace qev::module
