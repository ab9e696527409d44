// QEV00100.rdmOrcaFesta: the detail lists and facts the screen loads for the
// current quote. A key that names no quote loads empty lists.
#include "server/methods/orca_festa_common.h"
#include "server/methods/orca_festa_details.h"
#include "server/methods/orca_festa_shapes.h"
#include "server/methods/packet_shape.h"
#include "server/methods/register_methods.h"
#include "server/modules.h"
#include "server/rpc/method_context.h"

namespace qev::server {

namespace {

using orca::KeyFromArgs;
using orca::QuoteKey;

constexpr const char* kSqlMainQuoteEvent =
    "SELECT DTEVENTO, CDTIPOEVENTO, CDTPSERVEVEN, QTHREVENTO, CDTPRECEOREV FROM ORCAEVENTO "
    "WHERE CDFILIAL = :P_CDFILIAL AND NRORCAEVENTO = :P_NRORCAEVENTO AND NRSEQORCAEVE = :P_NRSEQORCAEVE";
constexpr const char* kSqlFixedCost =
    "SELECT IDUTILCUSTOFIXOORCA FROM ORCAEVENTO "
    "WHERE CDFILIAL = :P_CDFILIAL AND NRORCAEVENTO = :P_NRORCAEVENTO AND NRSEQORCAEVE = :P_NRSEQORCAEVE";
constexpr const char* kSqlHighestSequence =
    "SELECT MAX(NRSEQORCAEVE) AS NRSEQORCAEVE FROM ORCAEVENTO "
    "WHERE CDFILIAL = :P_CDFILIAL AND NRORCAEVENTO = :P_NRORCAEVENTO";
// The registered client's main address ("P") with the names of its places.
constexpr const char* kSqlClientMainAddress =
    "SELECT E.DSCOMPENDCLI, E.DSPTOREFECLI, E.DSENDECLIE, E.CDPAIS, P.NMPAIS, E.SGESTADO, S.NMESTADO, "
    "E.CDMUNICIPIO, M.NMMUNICIPIO, E.CDBAIRRO, B.NMBAIRRO, E.CDCLIENTE, E.IDTPENDECLIE "
    "FROM ENDECLIE E "
    "LEFT JOIN PAIS P ON P.CDPAIS = E.CDPAIS "
    "LEFT JOIN ESTADO S ON S.CDPAIS = E.CDPAIS AND S.SGESTADO = E.SGESTADO "
    "LEFT JOIN MUNICIPIO M ON M.CDMUNICIPIO = E.CDMUNICIPIO "
    "LEFT JOIN BAIRRO B ON B.CDPAIS = E.CDPAIS AND B.SGESTADO = E.SGESTADO AND B.CDMUNICIPIO = E.CDMUNICIPIO "
    "AND B.CDBAIRRO = E.CDBAIRRO "
    "WHERE E.CDCLIENTE = :P_CDCLIENTE AND E.IDTPENDECLIE = 'P' ORDER BY E.NRSEQENDECLIE";

// The main quote ("00") of a number.
QuoteKey MainQuote(const Variant& branch, const Variant& number) { return KeyFromArgs(branch, number, "00"); }

// Elements 1 labour, 2 internal and 3 external observations, 6 new-client
// addresses, 7 interlocutors; 0, 4 and 5 are not used by the screen.
Variant GetGeral(MethodContext& ctx, std::vector<Variant>& args) {
  QuoteKey key = KeyFromArgs(args[0], args[1], args[2]);
  db::Database& db = ctx.db();
  return VariantArray{Variant(),
                      orca::LoadLabour(db, key),
                      orca::LoadInternalObs(db, key),
                      orca::LoadExternalObs(db, key),
                      Variant(),
                      Variant(),
                      orca::LoadNewClientAddresses(db, key),
                      orca::LoadInterlocutors(db, key)};
}

// Elements 0 items, 1 totals per totalization group, 2 totals per option,
// 3 labour, 5 department costs, 6 departments; 4 is not used by the screen.
Variant GetItemProd(MethodContext& ctx, std::vector<Variant>& args) {
  QuoteKey key = KeyFromArgs(args[0], args[1], args[2]);
  db::Database& db = ctx.db();
  DataPacket items = orca::LoadItems(db, key);
  DataPacket groups = orca::GroupTotals(items);
  DataPacket options = orca::OptionTotals(items);
  return VariantArray{std::move(items), std::move(groups), std::move(options), orca::LoadLabour(db, key),
                      Variant(),        orca::DepartmentCosts(db, key), orca::Departments(db)};
}

Variant GetSalao(MethodContext& ctx, std::vector<Variant>& args) {
  return orca::LoadHalls(ctx.db(), KeyFromArgs(args[0], args[1], args[2]));
}

Variant GetPrazoPgto(MethodContext& ctx, std::vector<Variant>& args) {
  return orca::LoadInstallments(ctx.db(), KeyFromArgs(args[0], args[1], args[2]));
}

// The main quote's event date, duration, types and receipt type (number, then branch).
Variant GetVerifDtEvenOrc(MethodContext& ctx, std::vector<Variant>& args) {
  QuoteKey main = MainQuote(args[1], args[0]);
  return ShapePacket(ctx.db().Query(kSqlMainQuoteEvent, main.Params()), orca::MainQuoteEventFields());
}

// Whether the main quote of the number uses fixed cost.
Variant getCustoFixo(MethodContext& ctx, std::vector<Variant>& args) {
  QuoteKey main = MainQuote(args[0], args[1]);
  return ShapePacket(ctx.db().Query(kSqlFixedCost, main.Params()), orca::FixedCostFields());
}

// The highest sequence used by the number; no row when the number has no quote.
Variant GetMaiorSeqOrca(MethodContext& ctx, std::vector<Variant>& args) {
  QuoteKey main = MainQuote(args[0], args[1]);
  DataPacket found = ctx.db().Query(kSqlHighestSequence, {{"P_CDFILIAL", main.branch}, {"P_NRORCAEVENTO", main.number}});
  DataPacket highest(orca::HighestSequenceFields());
  if (found.RowCount() > 0 && !found.Value(0, "NRSEQORCAEVE").IsNull()) {
    highest.AddRow({found.Value(0, "NRSEQORCAEVE")});
  }
  return highest;
}

// The registered client's main address; no row when it has none.
Variant GetCliente(MethodContext& ctx, std::vector<Variant>& args) {
  DataPacket found = ctx.db().Query(kSqlClientMainAddress, {{"P_CDCLIENTE", orca::TrimmedText(args[0])}});
  DataPacket address = ShapePacket(found, orca::ClientAddressFields());
  if (address.RowCount() > 1) address.Rows().resize(1);
  return address;
}

std::vector<ArgSpec> QuoteKeyArgs() {
  return {ArgBranch("CDFILIAL"), ArgString("NRORCAEVENTO"), ArgString("NRSEQORCAEVE")};
}

}  // namespace

void RegisterMethods_OrcaFestaLoad(MethodRegistry& registry) {
  // Plain reads: each runs in a read-only snapshot (needs a session, read-only).
  registry.Register({kModuleOrcaFesta, "GetGeral", QuoteKeyArgs(), GetGeral, true, true});
  registry.Register({kModuleOrcaFesta, "GetItemProd", QuoteKeyArgs(), GetItemProd, true, true});
  registry.Register({kModuleOrcaFesta, "GetSalao", QuoteKeyArgs(), GetSalao, true, true});
  registry.Register({kModuleOrcaFesta, "GetPrazoPgto", QuoteKeyArgs(), GetPrazoPgto, true, true});
  registry.Register({kModuleOrcaFesta, "GetVerifDtEvenOrc", {ArgString("NRORCAEVENTO"), ArgBranch("CDFILIAL")},
                     GetVerifDtEvenOrc, true, true});
  registry.Register({kModuleOrcaFesta, "getCustoFixo", {ArgBranch("CDFILIAL"), ArgString("NRORCAEVENTO")},
                     getCustoFixo, true, true});
  registry.Register({kModuleOrcaFesta, "GetMaiorSeqOrca", {ArgBranch("CDFILIAL"), ArgString("NRORCAEVENTO")},
                     GetMaiorSeqOrca, true, true});
  registry.Register({kModuleOrcaFesta, "GetCliente", {ArgString("CDCLIENTE")}, GetCliente, true, true});
}

}  // namespace qev::server
