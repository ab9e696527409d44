// Lookups of the item list, product entry and pricing, and of the ingredient
// search dialog.
#include "server/lookups/lookup_registry.h"

namespace qev::server {

namespace {

// Returns the code itself when it exists and no row otherwise, so callers learn only whether it is
// registered.
constexpr const char* kSqlVdGrTotaProd = "SELECT  CDGRTOTAPROD FROM   GRUPTOTAPROD WHERE  CDGRTOTAPROD = :P_CDGRTOTAPROD";
// Both "T" parameters set list every supplier; empty ones select by code or tax number.
constexpr const char* kSqlFornecedorIt =
    "SELECT CDFORNECED, NRINSJURFORN, NMRAZSOCFORN, IDTPIJURFORN FROM FORNECEDOR "
    "WHERE ((CDFORNECED = :P_CDFORNECED) OR (:P_TCDFORNECED = 'T')) "
    "AND ((NRINSJURFORN = :P_NRINSJURFORN) OR (:P_TNRINSJURFORN = 'T'))";
// Matches on both keys, so a subgroup code is valid only within the group given. The same code
// under another group yields no row.
constexpr const char* kSqlVdSubGrupo =
    "SELECT CDGRUPPROD, CDSUBGRPROD, NMSUBGRPROD FROM SUBGRUPPROD WHERE CDGRUPPROD = :P_CDGRUPPROD "
    "AND CDSUBGRPROD = :P_CDSUBGRPROD";
constexpr const char* kSqlSubGrupProd =
    "SELECT CDGRUPPROD, CDSUBGRPROD, NMSUBGRPROD FROM SUBGRUPPROD WHERE CDGRUPPROD = :P_CDGRUPPROD "
    "ORDER BY CDSUBGRPROD";
// Has no placeholders, so it is registered with an empty list; a stray :P_ would make Add throw.
constexpr const char* kSqlPesqTota = "SELECT CDGRTOTAPROD, NMGRTOTAPROD FROM GRUPTOTAPROD ORDER BY CDGRTOTAPROD";
constexpr const char* kSqlPrecoBase =
    "SELECT CDPRECOBASE, DSPRECOBASE FROM PRECOBASE ORDER BY CDPRECOBASE, DSPRECOBASE";
constexpr const char* kSqlVd_PrcBase = "SELECT CDPRECOBASE, DSPRECOBASE FROM PRECOBASE WHERE CDPRECOBASE = :P_CDPRECOBASE";

// The ingredient search: quotable products (the last level of the tree) and the levels above.
constexpr const char* kSqlPesqProduto =
    "SELECT CDARVPROD, CDPRODUTO, NMPRODUTO FROM PRODUTO WHERE CDNVPRODUTO = :P_CDNVPRODUTO ORDER BY CDARVPROD";
constexpr const char* kSqlVd_Produto =
    "SELECT CDARVPROD, CDPRODUTO, NMPRODUTO FROM PRODUTO WHERE CDARVPROD = :P_CDARVPROD";
// Rows with CDNVPRODUTO '5' are excluded here. A tree code that qryVd_Produto finds can therefore
// find no row in qryVd_Nivel.
constexpr const char* kSqlPesqNivel =
    "SELECT CDARVPROD, NMPRODUTO FROM PRODUTO WHERE CDNVPRODUTO <> '5' ORDER BY CDARVPROD";
constexpr const char* kSqlVd_Nivel =
    "SELECT CDARVPROD, NMPRODUTO FROM PRODUTO WHERE CDNVPRODUTO <> '5' AND CDARVPROD = :P_CDARVPROD";

}  // namespace

// Every name is "owner.query" and must be unique across all the area functions, or Add throws
// while ScreenLookups builds. No parameter here is a BranchParam, so none is tied to the login
// branch.
void AddLookups_Items(LookupRegistry& r) {
  r.Add({"TfrmOrcaFesta.qryVdGrTotaProd", kSqlVdGrTotaProd, {Param("P_CDGRTOTAPROD")}});
  r.Add({"TfrmOrcaFesta.qryFornecedorIt", kSqlFornecedorIt,
         {Param("P_CDFORNECED"), Param("P_TCDFORNECED"), Param("P_NRINSJURFORN"), Param("P_TNRINSJURFORN")}});
  r.Add({"TfrmOrcaFesta.qryVdSubGrupo", kSqlVdSubGrupo, {Param("P_CDGRUPPROD"), Param("P_CDSUBGRPROD")}});
  r.Add({"TfrmOrcaFesta.qrySubGrupProd", kSqlSubGrupProd, {Param("P_CDGRUPPROD")}});
  r.Add({"TfrmOrcaFesta.qryPesqTota", kSqlPesqTota, {}});
  r.Add({"TfrmOrcaFesta.qryPrecoBase", kSqlPrecoBase, {}});
  r.Add({"TfrmOrcaFesta.qryVd_PrcBase", kSqlVd_PrcBase, {Param("P_CDPRECOBASE")}});

  r.Add({"TfrmPesqIngre.qryPesqProduto", kSqlPesqProduto, {Param("P_CDNVPRODUTO")}});
  r.Add({"TfrmPesqIngre.qryVd_Produto", kSqlVd_Produto, {Param("P_CDARVPROD")}});
  r.Add({"TfrmPesqIngre.qryPesqNivel", kSqlPesqNivel, {}});
  r.Add({"TfrmPesqIngre.qryVd_Nivel", kSqlVd_Nivel, {Param("P_CDARVPROD")}});
}

}  // namespace qev::server
