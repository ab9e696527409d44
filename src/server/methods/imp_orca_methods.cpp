// QEV02500.rdmImpOrca: what the printed proposal of a quote shows, read from
// the quote of the session's branch in the screen's list layouts.
#include "server/methods/orca_festa_common.h"
#include "server/methods/register_methods.h"
#include "server/modules.h"
#include "server/rpc/method_context.h"
#include "server/rpc/rpc_error.h"

namespace qev::server {

namespace {

using orca::QuoteKey;

// Positions of the two arguments, in the order the registration declares NRORCAEVENTO and
// NRSEQORCAEVE.
enum PropostaArg : size_t { kNumber, kSequence };

// The quote's header row, filtered by the full branch, number and sequence key; an empty result
// here is what GetPropostaOrca turns into the not-found error.
constexpr const char* kSqlQuote =
    "SELECT O.CDFILIAL, O.NRORCAEVENTO, O.NRSEQORCAEVE, O.IDSITUORCEVE, O.DSTITUORCEVE, O.NMFANTCLIE, "
    "O.NMCLIEORCEVE, O.NMINTECLIE, O.NMTIPOEVENTO, O.NMTPSERVEVEN, O.DTEVENTO, O.HORAINISERV, O.QTHREVENTO, "
    "O.QTCONVORCEVE, O.QTADULORCEVE, O.QTCRIAORCEVE, O.NMSALAOEVEN, O.DSENDENTOREV, O.DSCOMPENDORCEVE, "
    "O.NMBAIRRO, O.NMBAIENTOREV, O.NMMUNICIPIO, O.SGESTADO, O.VRDESCORCEVE, O.VRACREORCEVE, O.DSMODPGTO, "
    "O.NMFORMPGTO, O.DTVALIORCEVE, O.NMFANVEN FROM ORCAEVENTO O "
    "WHERE O.CDFILIAL = :P_CDFILIAL AND O.NRORCAEVENTO = :P_NRORCAEVENTO AND O.NRSEQORCAEVE = :P_NRSEQORCAEVE";
// The report subgroup's name comes from its register when the item has none.
constexpr const char* kSqlItems =
    "SELECT I.CDFILIAL, I.NRORCAEVENTO, I.NRSEQORCAEVE, I.NRITEMORCEVE, I.NMPRODUTO, I.NMFANTPRODOREV, I.SGUNIDADE, "
    "I.QTITEMORCEVE, I.VRITEMORCEVE, I.VRDESCITOREV, I.VRACREITOREV, I.NROPCAITOREV, I.CDSUBGRPRODREL, "
    "COALESCE(NULLIF(I.NMSUBGRPROD, ''), S.NMSUBGRPROD) AS NMSUBGRPROD, I.IDFATUITEMOREV, I.TXOBSITEMOREV, "
    "I.CDGRTOTAPROD FROM ITORCAEVENTO I "
    "LEFT JOIN SUBGRUPPROD S ON S.CDGRUPPROD = I.CDGRUPPRODREL AND S.CDSUBGRPROD = I.CDSUBGRPRODREL "
    "WHERE I.CDFILIAL = :P_CDFILIAL AND I.NRORCAEVENTO = :P_NRORCAEVENTO AND I.NRSEQORCAEVE = :P_NRSEQORCAEVE "
    "ORDER BY I.NRITEMORCEVE";
// Labour lines sorted by shift, then by product name, so the lines of one shift come together.
constexpr const char* kSqlLabour =
    "SELECT CDFILIAL, NRORCAEVENTO, NRSEQORCAEVE, NRTURNO, DSTURNO, NMPRODUTO, QTPRODMOBRA, VRCOBRMOBRA "
    "FROM MOBRAORCAEVE "
    "WHERE CDFILIAL = :P_CDFILIAL AND NRORCAEVENTO = :P_NRORCAEVENTO AND NRSEQORCAEVE = :P_NRSEQORCAEVE "
    "ORDER BY NRTURNO, NMPRODUTO";
// The quote's halls, sorted by hall code.
constexpr const char* kSqlHalls =
    "SELECT CDFILIAL, NRORCAEVENTO, NRSEQORCAEVE, CDSALAOEVEN, NMSALAOEVEN, VRCOBAGENSALAO FROM SALAOORCAEVE "
    "WHERE CDFILIAL = :P_CDFILIAL AND NRORCAEVENTO = :P_NRORCAEVENTO AND NRSEQORCAEVE = :P_NRSEQORCAEVE "
    "ORDER BY CDSALAOEVEN";
// Payment installments in the order of their installment number.
constexpr const char* kSqlInstallments =
    "SELECT CDFILIAL, NRORCAEVENTO, NRSEQORCAEVE, NRPARCORCEVE, DTVENCPARCOREV, VRPARCELAOREV, DSOBSPARCOREV "
    "FROM PRAZOPGTOORCA "
    "WHERE CDFILIAL = :P_CDFILIAL AND NRORCAEVENTO = :P_NRORCAEVENTO AND NRSEQORCAEVE = :P_NRSEQORCAEVE "
    "ORDER BY NRPARCORCEVE";
// The external observation text of the quote; no ORDER BY is given, so the order of several rows
// is whatever the database returns.
constexpr const char* kSqlObservation =
    "SELECT CDFILIAL, NRORCAEVENTO, NRSEQORCAEVE, TXOBSEXTOREV FROM OBSEXTOREV "
    "WHERE CDFILIAL = :P_CDFILIAL AND NRORCAEVENTO = :P_NRORCAEVENTO AND NRSEQORCAEVE = :P_NRSEQORCAEVE";
// The issuing branch is looked up by branch code alone. Both joins are LEFT JOINs, so a branch
// whose municipality or neighbourhood row is missing still comes back, with NMMUNICIPIO or
// NMBAIRRO null. The neighbourhood join matches on country, state, municipality and neighbourhood
// code together.
constexpr const char* kSqlIssuer =
    "SELECT F.NMFILIAL, F.NMRAZSOCFILI, F.NRINSJURFILI, F.DSENDEFILI, F.NRTELEFILI, M.NMMUNICIPIO, F.SGESTADO, "
    "B.NMBAIRRO FROM FILIAL F "
    "LEFT JOIN MUNICIPIO M ON M.CDPAIS = F.CDPAIS AND M.SGESTADO = F.SGESTADO AND M.CDMUNICIPIO = F.CDMUNICIPIO "
    "LEFT JOIN BAIRRO B ON B.CDPAIS = F.CDPAIS AND B.SGESTADO = F.SGESTADO AND B.CDMUNICIPIO = F.CDMUNICIPIO "
    "AND B.CDBAIRRO = F.CDBAIRRO WHERE F.CDFILIAL = :P_CDFILIAL";

// 0 the quote, 1 items, 2 labour, 3 halls, 4 installments, 5 external
// observation, 6 the issuing branch.
Variant GetPropostaOrca(MethodContext& ctx, std::vector<Variant>& args) {
  db::Database& db = ctx.db();
  // The branch always comes from the session, never from the client's arguments, so a caller can
  // only read quotes of its own branch.
  const QuoteKey key = orca::KeyFromArgs(Variant(ctx.session().branch_code), args[kNumber], args[kSequence]);
  orca::RequireQuote(key);
  // The header is read first, so that a missing quote ends the call with the not-found error
  // before any of the other six queries run.
  DataPacket quote = db.Query(kSqlQuote, key.Params());
  if (quote.RowCount() == 0) throw BusinessError(orca::TextQuoteNotFound(key));
  // The client reads the packets by position. The elements of a braced list are evaluated left to
  // right, so the queries also run in this order. The issuer query only needs P_CDFILIAL, so it
  // gets its own parameter list instead of key.Params().
  return VariantArray{Variant(std::move(quote)),
                      Variant(db.Query(kSqlItems, key.Params())),
                      Variant(db.Query(kSqlLabour, key.Params())),
                      Variant(db.Query(kSqlHalls, key.Params())),
                      Variant(db.Query(kSqlInstallments, key.Params())),
                      Variant(db.Query(kSqlObservation, key.Params())),
                      Variant(db.Query(kSqlIssuer, {{"P_CDFILIAL", key.branch}}))};
}

}  // namespace

// Registers the proposal reader under kModuleImpOrca with two string arguments; the branch is not
// among them because it is taken from the session.
void RegisterMethods_ImpOrca(MethodRegistry& registry) {
  registry.Register({kModuleImpOrca, "GetPropostaOrca", {ArgString("NRORCAEVENTO"), ArgString("NRSEQORCAEVE")},
                     GetPropostaOrca});
}

}  // namespace qev::server
