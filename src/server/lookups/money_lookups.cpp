// Lookups of labour, payment terms, the discount dialog and the operator
// authorisation dialog.
#include "server/lookups/lookup_registry.h"

namespace qev::server {

namespace {

constexpr const char* kSqlVd_Equipe = "SELECT NRTURNO, DSTURNO FROM TURNO WHERE NRTURNO = :P_NRTURNO";
constexpr const char* kSqlTurno = "SELECT NRTURNO, DSTURNO FROM TURNO ORDER BY NRTURNO, DSTURNO";
constexpr const char* kSqlVd_PrcBaseMO =
    "SELECT CDPRECOBASE, DSPRECOBASE FROM PRECOBASE WHERE CDPRECOBASE = :P_CDPRECOBASE";
// "T" in P_TCDFORMPGTO lists every form; empty selects the one code.
constexpr const char* kSqlFormPgto =
    "SELECT CDFORMPGTO, NMFORMPGTO FROM FORMPGTO WHERE (CDFORMPGTO = :P_CDFORMPGTO OR :P_TCDFORMPGTO = 'T') "
    "ORDER BY CDFORMPGTO";

constexpr const char* kSqlSubGrupProd =
    "SELECT CDGRUPPROD, CDSUBGRPROD, NMSUBGRPROD FROM SUBGRUPPROD WHERE CDGRUPPROD = :P_CDGRUPPROD "
    "ORDER BY CDSUBGRPROD";
constexpr const char* kSqlVdSubGrupo =
    "SELECT CDGRUPPROD, CDSUBGRPROD, NMSUBGRPROD FROM SUBGRUPPROD WHERE CDGRUPPROD = :P_CDGRUPPROD "
    "AND CDSUBGRPROD = :P_CDSUBGRPROD";

// The authorisation dialog shows the operator of the group; the password is
// checked by the server (ConfereSenha), never read by the client.
constexpr const char* kSqlOperador =
    "SELECT OP.CDOPERADOR, OP.NMOPERADOR FROM OPERADOR OP, OPERGRUPOP OG WHERE OG.CDOPERADOR = :P_CDOPERADOR "
    "AND OG.CDGRUPOPER = :P_CDGRUPOPER AND OP.CDOPERADOR = OG.CDOPERADOR";
constexpr const char* kSqlPesqOper =
    "SELECT OP.CDOPERADOR, OP.NMOPERADOR FROM OPERGRUPOP OG, OPERADOR OP WHERE OG.CDGRUPOPER = :P_CDGRUPOPER "
    "AND OP.CDOPERADOR = OG.CDOPERADOR";

}  // namespace

void AddLookups_Money(LookupRegistry& r) {
  r.Add({"TfrmOrcaFesta.qryVd_Equipe", kSqlVd_Equipe, {Param("P_NRTURNO")}});
  r.Add({"TfrmOrcaFesta.qryTurno", kSqlTurno, {}});
  r.Add({"TfrmOrcaFesta.qryVd_PrcBaseMO", kSqlVd_PrcBaseMO, {Param("P_CDPRECOBASE")}});
  r.Add({"TfrmOrcaFesta.qryFormPgto", kSqlFormPgto, {Param("P_CDFORMPGTO"), Param("P_TCDFORMPGTO")}});

  r.Add({"TfrmDescGeralOrca.qrySubGrupProd", kSqlSubGrupProd, {Param("P_CDGRUPPROD")}});
  r.Add({"TfrmDescGeralOrca.qryVdSubGrupo", kSqlVdSubGrupo, {Param("P_CDGRUPPROD"), Param("P_CDSUBGRPROD")}});

  r.Add({"TfrmConfereSenha.qryOperador", kSqlOperador, {Param("P_CDOPERADOR"), Param("P_CDGRUPOPER")}});
  r.Add({"TfrmConfereSenha.qryPesqOper", kSqlPesqOper, {Param("P_CDGRUPOPER")}});
}

}  // namespace qev::server
