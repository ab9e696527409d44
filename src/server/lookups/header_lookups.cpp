// Lookups of the quote header (branch, event and service types, delivery
// address places, additional data, price table) and of the filter and copy
// dialogs, with the product list of SQL_Pesquisa_Produto.
#include "server/lookups/lookup_registry.h"

namespace qev::server {

namespace {

// Most lists come in pairs: a query for all rows, and a Vd query that takes the code as a
// parameter and returns only that code's rows.
constexpr const char* kSqlFilial = "SELECT CDFILIAL, NMFILIAL FROM FILIAL ORDER BY CDFILIAL";
constexpr const char* kSqlVd_Filial =
    "SELECT CDFILIAL, NMFILIAL FROM FILIAL WHERE CDFILIAL = :P_CDFILIAL ORDER BY CDFILIAL";
// Besides code and name, the event-type rows carry NRDIASALTCONV and the two PEJUROS columns; the
// Vd variant returns these as well, along with three more columns.
constexpr const char* kSqlTipoEvento =
    "SELECT CDTIPOEVENTO,NMTIPOEVENTO, NRDIASALTCONV, VRPEJUROSTIPOEVENTO, IDPEJUROSTIPOEVENTO FROM TIPOEVENTO "
    "ORDER BY CDTIPOEVENTO";
constexpr const char* kSqlVd_TipoEvento =
    "SELECT CDTIPOEVENTO, NMTIPOEVENTO, IDDEGUSTPEVE, DTULTATUTPEV, CDTPCTRECEBORE, NRDIASALTCONV, "
    "VRPEJUROSTIPOEVENTO, IDPEJUROSTIPOEVENTO FROM TIPOEVENTO WHERE CDTIPOEVENTO = :P_CDTIPOEVENTO";
// 'A' = 'A' is always true, so this WHERE clause filters nothing.
constexpr const char* kSqlTipoServ =
    "SELECT CDTPSERVEVEN, NMTPSERVEVEN FROM TIPOSERVEVEN WHERE 'A' = 'A' ORDER BY CDTPSERVEVEN";
constexpr const char* kSqlVd_TipoServ =
    "SELECT CDTPSERVEVEN, NMTPSERVEVEN FROM TIPOSERVEVEN WHERE CDTPSERVEVEN = :P_CDTPSERVEVEN";

constexpr const char* kSqlPais = "SELECT CDPAIS, NMPAIS FROM PAIS ORDER BY NMPAIS, CDPAIS";
// The join to PAIS keeps only states whose country row exists; P_CDPAIS fixes the country.
constexpr const char* kSqlEstado =
    "SELECT E.SGESTADO, E.NMESTADO FROM ESTADO E, PAIS P WHERE E.CDPAIS = P.CDPAIS AND E.CDPAIS = :P_CDPAIS "
    "ORDER BY E.SGESTADO";
// Municipalities are listed for one state, ordered by name and then by code to break ties.
constexpr const char* kSqlMunicipio =
    "SELECT M.CDMUNICIPIO, M.NMMUNICIPIO FROM MUNICIPIO M, ESTADO E WHERE M.SGESTADO = E.SGESTADO "
    "AND M.SGESTADO = :P_SGESTADO ORDER BY M.NMMUNICIPIO, M.CDMUNICIPIO";
// A neighbourhood is keyed by country, state and municipality, so all three parameters are needed;
// the Vd query adds its own code as a fourth.
constexpr const char* kSqlBairro =
    "SELECT CDBAIRRO, NMBAIRRO FROM BAIRRO WHERE CDPAIS = :P_CDPAIS AND SGESTADO = :P_SGESTADO "
    "AND CDMUNICIPIO = :P_CDMUNICIPIO ORDER BY NMBAIRRO, CDBAIRRO";
constexpr const char* kSqlVd_Pais = "SELECT CDPAIS, NMPAIS FROM PAIS WHERE CDPAIS = :P_CDPAIS";
constexpr const char* kSqlVd_Estado = "SELECT SGESTADO, NMESTADO FROM ESTADO WHERE SGESTADO = :P_SGESTADO";
constexpr const char* kSqlVd_Municipio =
    "SELECT CDMUNICIPIO, NMMUNICIPIO FROM MUNICIPIO WHERE CDMUNICIPIO = :P_CDMUNICIPIO";
constexpr const char* kSqlVd_Bairro =
    "SELECT CDBAIRRO, NMBAIRRO FROM BAIRRO WHERE CDPAIS = :P_CDPAIS AND SGESTADO = :P_SGESTADO "
    "AND CDMUNICIPIO = :P_CDMUNICIPIO AND CDBAIRRO = :P_CDBAIRRO ORDER BY NMBAIRRO, CDBAIRRO";

constexpr const char* kSqlEscola = "SELECT CDESCOLA, NMESCOLA FROM ESCOLA ORDER BY CDESCOLA, NMESCOLA";
constexpr const char* kSqlVdEscola = "SELECT CDESCOLA, NMESCOLA FROM ESCOLA WHERE CDESCOLA = :P_CDESCOLA";
// DISTINCT drops repeated pairs of code and name.
constexpr const char* kSqlTipoCont =
    "SELECT DISTINCT T.CDTIPOCONT, T.NMTIPOCONT FROM TIPOCONT T ORDER BY T.CDTIPOCONT";
constexpr const char* kSqlVd_TipoCont =
    "SELECT DISTINCT T.CDTIPOCONT, T.NMTIPOCONT FROM TIPOCONT T WHERE T.CDTIPOCONT = :P_CDTIPOCONT "
    "ORDER BY T.CDTIPOCONT";
// This is only a lookup by code; no list query for this table is registered here.
constexpr const char* kSqlPreBase = "SELECT CDPRECOBASE, DSPRECOBASE FROM PRECOBASE WHERE CDPRECOBASE = :P_CDPRECOBASE";

// The filter dialog's lists; the copy dialog uses the same client and event-type SQL.
constexpr const char* kSqlFiltroVendedor = "SELECT CDVENDEDOR, NMFANVEN FROM VENDEDOR ORDER BY CDVENDEDOR";
// Inner joins keep only clients that have an address of type 'P' whose country, state and
// municipality all resolve; a client without such an address is not listed. The rows are ordered
// by NRINSJURCLIE.
constexpr const char* kSqlFiltroCliente =
    "SELECT C.CDCLIENTE , C.IDTPIJURCLIE, C.NRINSJURCLIE, C.NMFANTCLIE, C.NMRAZSOCCLIE, P.NMPAIS, M.SGESTADO , "
    "M.NMMUNICIPIO , E.DSENDECLIE FROM CLIENTE C, PAIS P, MUNICIPIO M, ENDECLIE E WHERE (C.CDCLIENTE = "
    "E.CDCLIENTE ) AND (E.CDPAIS = M.CDPAIS ) AND (E.SGESTADO = M.SGESTADO ) AND (E.CDMUNICIPIO = "
    "M.CDMUNICIPIO) AND (M.CDPAIS = P.CDPAIS ) AND (IDTPENDECLIE = 'P') ORDER BY NRINSJURCLIE";
constexpr const char* kSqlFiltroTipoEvento =
    "SELECT CDTIPOEVENTO, NMTIPOEVENTO FROM TIPOEVENTO ORDER BY CDTIPOEVENTO, NMTIPOEVENTO";
constexpr const char* kSqlFiltroTipoServ =
    "SELECT CDTPSERVEVEN, NMTPSERVEVEN FROM TIPOSERVEVEN ORDER BY CDTPSERVEVEN, NMTPSERVEVEN";

// The quotable products of a branch: the leaves of the product tree (level
// P_CDNVPRODUTO), leaving out products of a hall of another branch; "S" in
// P_IDSOATIVOS leaves out the inactive ones, a kind keeps only that kind.
constexpr const char* kSqlPesquisaProduto =
    "SELECT P.CDARVPROD, P.NMPRODUTO FROM PRODUTO P "
    "WHERE P.CDNVPRODUTO = :P_CDNVPRODUTO "
    "AND (COALESCE(P.CDSALAOEVEN, '') = '' OR EXISTS (SELECT 1 FROM SALAOEVEN S "
    "WHERE S.CDSALAOEVEN = P.CDSALAOEVEN AND S.CDFILIAL = :P_CDFILIAL)) "
    "AND (COALESCE(:P_IDSOATIVOS, 'N') <> 'S' OR COALESCE(P.IDATIVOPROD, 'S') <> 'N') "
    "AND (COALESCE(:P_IDTIPOPRODOREV, '') = '' OR P.IDTIPOPRODOREV = :P_IDTIPOPRODOREV) "
    "ORDER BY P.CDARVPROD";

}  // namespace

// Registers each lookup under a form.query name; the Param list names its bind variables, and an
// empty list means the SQL takes none.
void AddLookups_Header(LookupRegistry& r) {
  r.Add({"TfrmOrcaFesta.qryFilial", kSqlFilial, {}});
  r.Add({"TfrmOrcaFesta.qryVd_Filial", kSqlVd_Filial, {Param("P_CDFILIAL")}});
  r.Add({"TfrmOrcaFesta.qryTipoEvento", kSqlTipoEvento, {}});
  r.Add({"TfrmOrcaFesta.qryVd_TipoEvento", kSqlVd_TipoEvento, {Param("P_CDTIPOEVENTO")}});
  r.Add({"TfrmOrcaFesta.qryTipoServ", kSqlTipoServ, {}});
  r.Add({"TfrmOrcaFesta.qryVd_TipoServ", kSqlVd_TipoServ, {Param("P_CDTPSERVEVEN")}});

  r.Add({"TfrmOrcaFesta.qryPais", kSqlPais, {}});
  // The address lists cascade: each level takes the key of the level above it, from country to
  // state to municipality to neighbourhood.
  r.Add({"TfrmOrcaFesta.qryEstado", kSqlEstado, {Param("P_CDPAIS")}});
  r.Add({"TfrmOrcaFesta.qryMunicipio", kSqlMunicipio, {Param("P_SGESTADO")}});
  r.Add({"TfrmOrcaFesta.qryBairro", kSqlBairro, {Param("P_CDPAIS"), Param("P_SGESTADO"), Param("P_CDMUNICIPIO")}});
  r.Add({"TfrmOrcaFesta.qryVd_Pais", kSqlVd_Pais, {Param("P_CDPAIS")}});
  r.Add({"TfrmOrcaFesta.qryVd_Estado", kSqlVd_Estado, {Param("P_SGESTADO")}});
  r.Add({"TfrmOrcaFesta.qryVd_Municipio", kSqlVd_Municipio, {Param("P_CDMUNICIPIO")}});
  r.Add({"TfrmOrcaFesta.qryVd_Bairro", kSqlVd_Bairro,
         {Param("P_CDPAIS"), Param("P_SGESTADO"), Param("P_CDMUNICIPIO"), Param("P_CDBAIRRO")}});

  r.Add({"TfrmOrcaFesta.qryEscola", kSqlEscola, {}});
  r.Add({"TfrmOrcaFesta.qryVdEscola", kSqlVdEscola, {Param("P_CDESCOLA")}});
  r.Add({"TfrmOrcaFesta.qryTipoCont", kSqlTipoCont, {}});
  r.Add({"TfrmOrcaFesta.qryVd_TipoCont", kSqlVd_TipoCont, {Param("P_CDTIPOCONT")}});
  r.Add({"TfrmOrcaFesta.qryPreBase", kSqlPreBase, {Param("P_CDPRECOBASE")}});

  r.Add({"TfrmFiltroOrcaFesta.qryVendedor", kSqlFiltroVendedor, {}});
  r.Add({"TfrmFiltroOrcaFesta.qryCliente", kSqlFiltroCliente, {}});
  r.Add({"TfrmFiltroOrcaFesta.qryTipoEvento", kSqlFiltroTipoEvento, {}});
  r.Add({"TfrmFiltroOrcaFesta.qryTipoServ", kSqlFiltroTipoServ, {}});
  // The copy dialog reuses the filter dialog's SQL under its own names.
  r.Add({"TfrmImportaOrca.qryCliente", kSqlFiltroCliente, {}});
  r.Add({"TfrmImportaOrca.qryTipoEvento", kSqlFiltroTipoEvento, {}});

  // P_IDTIPOPRODOREV appears twice in the SQL but is declared once. With P_IDSOATIVOS null,
  // COALESCE gives 'N' and every product passes that test; with 'S', only products whose
  // IDATIVOPROD is 'N' drop out, and a null counts as active. An empty or null P_IDTIPOPRODOREV
  // keeps every kind, and a product with no hall is kept for every branch.
  r.Add({"SQL_Pesquisa_Produto", kSqlPesquisaProduto,
         {Param("P_CDNVPRODUTO"), BranchParam("P_CDFILIAL"), Param("P_IDSOATIVOS"), Param("P_IDTIPOPRODOREV")}});
}

}  // namespace qev::server
