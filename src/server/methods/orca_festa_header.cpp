// QEV00100.rdmOrcaFesta: the lookups behind the checks of the quote header
// and its additional data. Each answers the packet of the screen dataset it
// loads; a code that names nothing answers an empty packet, never an error.
#include <algorithm>
#include <cmath>

#include "server/methods/orca_festa_common.h"
#include "server/methods/packet_shape.h"
#include "server/methods/register_methods.h"
#include "server/modules.h"
#include "server/rpc/method_context.h"

namespace qev::server {

namespace {

using orca::PadCode;
using orca::TrimmedText;

FieldDef S(const char* name, int size) { return {name, FieldType::String, size, 0}; }
FieldDef F(const char* name) { return {name, FieldType::Float, 0, 0}; }
FieldDef D(const char* name) { return {name, FieldType::DateTime, 0, 0}; }
FieldDef M(const char* name) { return {name, FieldType::Memo, 0, 0}; }

// A statement listing every row, and the same restricted to one code (P_CODIGO).
struct CodeLookup {
  const char* all;
  const char* byCode;
};

// A seller with the names of the supervisor and the manager (both sellers).
constexpr CodeLookup kSqlSellers = {
    "SELECT V.CDVENDEDOR, V.IDTPIJURVEN, V.NRINSJURVEN, V.NMRAZSOCVEN, V.NMFANVEN, V.CDVENDEDORSUP, "
    "S.NMRAZSOCVEN AS NMRAZSOCSUP, S.NMFANVEN AS NMFANSUP, V.CDVENDEDORGER, G.NMRAZSOCVEN AS NMRAZSOCGER, "
    "G.NMFANVEN AS NMFANGER FROM VENDEDOR V LEFT JOIN VENDEDOR S ON S.CDVENDEDOR = V.CDVENDEDORSUP "
    "LEFT JOIN VENDEDOR G ON G.CDVENDEDOR = V.CDVENDEDORGER ORDER BY V.CDVENDEDOR",
    "SELECT V.CDVENDEDOR, V.IDTPIJURVEN, V.NRINSJURVEN, V.NMRAZSOCVEN, V.NMFANVEN, V.CDVENDEDORSUP, "
    "S.NMRAZSOCVEN AS NMRAZSOCSUP, S.NMFANVEN AS NMFANSUP, V.CDVENDEDORGER, G.NMRAZSOCVEN AS NMRAZSOCGER, "
    "G.NMFANVEN AS NMFANGER FROM VENDEDOR V LEFT JOIN VENDEDOR S ON S.CDVENDEDOR = V.CDVENDEDORSUP "
    "LEFT JOIN VENDEDOR G ON G.CDVENDEDOR = V.CDVENDEDORGER WHERE V.CDVENDEDOR = :P_CODIGO"};
constexpr CodeLookup kSqlReceiptTypes = {
    "SELECT CDTPRECEOREV, NMTPRECEOREV, IDTPRECEOREV FROM TPRECEOREV ORDER BY CDTPRECEOREV",
    "SELECT CDTPRECEOREV, NMTPRECEOREV, IDTPRECEOREV FROM TPRECEOREV WHERE CDTPRECEOREV = :P_CODIGO"};
constexpr const char* kSqlClientByNumber =
    "SELECT IDTPIJURCLIE, NRINSJURCLIE, CDCLIENTE, NMFANTCLIE, NMRAZSOCCLIE FROM CLIENTE "
    "WHERE NRINSJURCLIE = :P_NRINSJURCLIE ORDER BY CDCLIENTE";
constexpr const char* kSqlClients =
    "SELECT CDCLIENTE, IDTPIJURCLIE, NRINSJURCLIE, NMRAZSOCCLIE, NMFANTCLIE, NRTELECLIE, NRTELECLIE1, "
    "NRCELULARCLI, NRTELRESICLI, DSEMAILCLIE FROM CLIENTE ORDER BY NMFANTCLIE, CDCLIENTE";
constexpr const char* kSqlClientObservations =
    "SELECT O.CDCLIENTE, O.DTHROBSCLIE, O.CDOPERADOR, O.DSOBSERVCLIE, P.NMOPERADOR "
    "FROM OBSCLIENTE O LEFT JOIN OPERADOR P ON P.CDOPERADOR = O.CDOPERADOR "
    "WHERE O.CDCLIENTE = :P_CDCLIENTE ORDER BY O.DTHROBSCLIE";
// Quotes whose event falls within one minute: a midnight event is stored one
// second past midnight.
constexpr const char* kSqlQuotesAt =
    "SELECT CDFILIAL, NRORCAEVENTO, NRSEQORCAEVE, CDCLIENTE, NMCLIEORCEVE FROM ORCAEVENTO "
    "WHERE DTEVENTO >= :P_DE AND DTEVENTO < :P_ATE ORDER BY CDFILIAL, NRORCAEVENTO, NRSEQORCAEVE";
constexpr const char* kSqlEventType =
    "SELECT CDTIPOEVENTO, NMTIPOEVENTO, IDDEGUSTPEVE, DTULTATUTPEV, CDTPCTRECEBORE, NRDIASALTCONV, "
    "IDUTILCUSTOFIXOEVEN FROM TIPOEVENTO WHERE CDTIPOEVENTO = :P_CDTIPOEVENTO";
// The stored main quote of a number; the caller's branch first, as numbers
// are counted per branch.
constexpr const char* kSqlStoredEventType =
    "SELECT CDFILIAL, CDTIPOEVENTO FROM ORCAEVENTO "
    "WHERE NRORCAEVENTO = :P_NRORCAEVENTO AND NRSEQORCAEVE = '00' ORDER BY CDFILIAL";
constexpr const char* kSqlEventDate =
    "SELECT DTEVENTO FROM ORCAEVENTO "
    "WHERE CDFILIAL = :P_CDFILIAL AND NRORCAEVENTO = :P_NRORCAEVENTO AND NRSEQORCAEVE = :P_NRSEQORCAEVE";
constexpr const char* kSqlRestrictions =
    "SELECT R.CDPRODUTO, P.NMPRODUTO, R.CDCLIENTE FROM RESTRICLIENTE R "
    "JOIN PRODUTO P ON P.CDPRODUTO = R.CDPRODUTO "
    "WHERE R.CDCLIENTE = :P_CDCLIENTE AND R.CDPRODUTO = :P_CDPRODUTO AND R.IDRESTPREF = :P_IDRESTPREF";
constexpr CodeLookup kSqlCourses = {"SELECT CDCURSO, NMCURSO FROM CURSO ORDER BY CDCURSO",
                                    "SELECT CDCURSO, NMCURSO FROM CURSO WHERE CDCURSO = :P_CODIGO"};
constexpr CodeLookup kSqlInterlocutors = {
    "SELECT CDINTECLIE, NMINTECLIE, DSTPINTECLIE FROM INTECLIE WHERE CDCLIENTE = :P_CDCLIENTE ORDER BY CDINTECLIE",
    "SELECT CDINTECLIE, NMINTECLIE, DSTPINTECLIE FROM INTECLIE "
    "WHERE CDCLIENTE = :P_CDCLIENTE AND CDINTECLIE = :P_CODIGO"};

// Layouts of the screen datasets these methods load.
std::vector<FieldDef> SellerFields() {
  return {S("CDVENDEDOR", 4),    S("IDTPIJURVEN", 1),   S("NRINSJURVEN", 20), S("NMRAZSOCVEN", 50),
          S("NMFANVEN", 50),     S("CDVENDEDORSUP", 4), S("NMRAZSOCSUP", 50), S("NMFANSUP", 50),
          S("CDVENDEDORGER", 4), S("NMRAZSOCGER", 50),  S("NMFANGER", 50)};
}
std::vector<FieldDef> ReceiptTypeFields() {
  return {S("CDTPRECEOREV", 2), S("NMTPRECEOREV", 50), S("IDTPRECEOREV", 1)};
}
std::vector<FieldDef> ClientFields() {
  return {S("IDTPIJURCLIE", 1), S("NRINSJURCLIE", 20), S("CDCLIENTE", 21), S("NMFANTCLIE", 50),
          S("NMRAZSOCCLIE", 50)};
}
std::vector<FieldDef> ClientListFields() {
  return {S("CDCLIENTE", 21),  S("IDTPIJURCLIE", 1), S("NRINSJURCLIE", 20), S("NMRAZSOCCLIE", 50),
          S("NMFANTCLIE", 50), S("NRTELECLIE", 25),  S("NRTELECLIE1", 25),  S("NRCELULARCLI", 25),
          S("NRTELRESICLI", 25), S("DSEMAILCLIE", 50)};
}
std::vector<FieldDef> ClientObservationFields() {
  return {S("CDCLIENTE", 21), D("DTHROBSCLIE"), S("CDOPERADOR", 12), M("DSOBSERVCLIE"), S("NMOPERADOR", 40)};
}
std::vector<FieldDef> RepeatedQuoteFields() { return {S("CDFILIAL", 4), S("NRORCAEVENTO", 10), S("NRSEQORCAEVE", 2)}; }
std::vector<FieldDef> EventTypeFields() {
  return {S("CDTIPOEVENTO", 3),   S("NMTIPOEVENTO", 30), S("IDDEGUSTPEVE", 1),        D("DTULTATUTPEV"),
          S("CDTPCTRECEBORE", 6), F("NRDIASALTCONV"),    S("IDUTILCUSTOFIXOEVEN", 1)};
}
std::vector<FieldDef> RestrictionFields() { return {S("CDPRODUTO", 10), S("NMPRODUTO", 50), S("CDCLIENTE", 21)}; }
std::vector<FieldDef> CourseFields() { return {S("CDCURSO", 4), S("NMCURSO", 60)}; }
std::vector<FieldDef> InterlocutorListFields() {
  return {S("CDINTECLIE", 2), S("NMINTECLIE", 50), S("DSTPINTECLIE", 15)};
}

// The rows of a code zero-filled to its width; an empty code lists every row.
DataPacket CodeOrAll(db::Database& db, const CodeLookup& sql, const Variant& code, size_t width,
                     db::Params params = {}) {
  const std::string text = PadCode(TrimmedText(code), width);
  if (text.empty()) return db.Query(sql.all, params);
  params.emplace_back("P_CODIGO", text);
  return db.Query(sql.byCode, params);
}

// GetPesqVendedor(code): the seller, or every seller for an empty code.
Variant GetPesqVendedor(MethodContext& ctx, std::vector<Variant>& args) {
  return ShapePacket(CodeOrAll(ctx.db(), kSqlSellers, args[0], 4), SellerFields());
}

Variant GetTipoRece(MethodContext& ctx, std::vector<Variant>& args) {
  return ShapePacket(CodeOrAll(ctx.db(), kSqlReceiptTypes, args[0], 2), ReceiptTypeFields());
}

// GetClie("VD", number, &type): the client with that tax number; the type
// goes back with the client's. GetClie("PE", "", ""): every client for the list.
Variant GetClie(MethodContext& ctx, std::vector<Variant>& args) {
  const std::string form = TrimmedText(args[0]);
  if (form == "PE") return ShapePacket(ctx.db().Query(kSqlClients), ClientListFields());
  if (form != "VD") throw BusinessError("Forma de consulta de cliente desconhecida: \"" + form + "\".");
  DataPacket found = ctx.db().Query(kSqlClientByNumber, {{"P_NRINSJURCLIE", TrimmedText(args[1])}});
  DataPacket clients = ShapePacket(found, ClientFields());
  const std::string kind = TrimmedText(args[2]);
  if (!kind.empty()) {
    std::erase_if(clients.Rows(), [&](const Row& row) {
      const std::string stored = row[0].AsString();
      return !stored.empty() && stored != kind;
    });
  }
  if (clients.RowCount() > 0) args[2] = clients.Value(0, "IDTPIJURCLIE");
  return clients;
}

Variant GetObsCliente(MethodContext& ctx, std::vector<Variant>& args) {
  return ShapePacket(ctx.db().Query(kSqlClientObservations, {{"P_CDCLIENTE", TrimmedText(args[0])}}),
                     ClientObservationFields());
}

// GetOrcaRepete(client, new-client name, event): other quotes of the same
// registered client, or of the same new client by name (case and blanks
// aside), at the same date, hour and minute.
Variant GetOrcaRepete(MethodContext& ctx, std::vector<Variant>& args) {
  DataPacket repeated(RepeatedQuoteFields());
  if (args[2].IsNull()) return repeated;
  const DateTime event = args[2].AsDateTime();
  const DateTime minute = event.WithTime(event.Hour(), event.Minute());
  const std::string client = TrimmedText(args[0]);
  const std::string name = FoldCase(TrimmedText(args[1]));
  const bool registered = !client.empty() && client != "*";
  if (!registered && name.empty()) return repeated;
  DataPacket found =
      ctx.db().Query(kSqlQuotesAt, {{"P_DE", minute}, {"P_ATE", DateTime(minute.Days() + 1.0 / (24 * 60))}});
  for (size_t i = 0; i < found.RowCount(); ++i) {
    const bool same = registered ? TrimmedText(found.Value(i, "CDCLIENTE")) == client
                                 : FoldCase(Trim(found.Value(i, "NMCLIEORCEVE").AsString())) == name;
    if (!same) continue;
    repeated.AddRow({found.Value(i, "CDFILIAL"), found.Value(i, "NRORCAEVENTO"), found.Value(i, "NRSEQORCAEVE")});
  }
  return repeated;
}

// GetVd_TipoEvento(type, number): element 0 the event type, element 1 the
// type the stored quote of that number has.
Variant GetVd_TipoEvento(MethodContext& ctx, std::vector<Variant>& args) {
  db::Database& db = ctx.db();
  DataPacket type = ShapePacket(
      db.Query(kSqlEventType, {{"P_CDTIPOEVENTO", PadCode(TrimmedText(args[0]), 3)}}), EventTypeFields());
  DataPacket stored({S("CDTIPOEVENTO", 3)});
  const std::string number = PadCode(TrimmedText(args[1]), 10);
  if (!number.empty()) {
    DataPacket quotes = db.Query(kSqlStoredEventType, {{"P_NRORCAEVENTO", number}});
    const std::string branch = ctx.HasSession() ? ctx.session().branch_code : std::string();
    size_t pick = 0;
    for (size_t i = 0; i < quotes.RowCount(); ++i) {
      if (quotes.Value(i, "CDFILIAL").AsString() == branch) pick = i;
    }
    if (quotes.RowCount() > 0) stored.AddRow({quotes.Value(pick, "CDTIPOEVENTO")});
  }
  return VariantArray{std::move(type), std::move(stored)};
}

// GetVdNrDias(branch, number, sequence): whole days from today to the stored
// event date, as text; "-1" when the quote or its date is not stored.
Variant GetVdNrDias(MethodContext& ctx, std::vector<Variant>& args) {
  orca::QuoteKey key = orca::KeyFromArgs(args[0], args[1], args[2]);
  DataPacket found = ctx.db().Query(kSqlEventDate, key.Params());
  if (found.RowCount() == 0 || found.Value(0, "DTEVENTO").IsNull()) return std::string("-1");
  const double days = found.Value(0, "DTEVENTO").AsDateTime().DatePart().Days() - DateTime::Today().Days();
  return std::to_string(static_cast<long long>(std::lround(days)));
}

// GetRestri_Prefe(client, product): element 0 the client's restriction of the
// product, element 1 its preference.
Variant GetRestri_Prefe(MethodContext& ctx, std::vector<Variant>& args) {
  const db::Params base = {{"P_CDCLIENTE", TrimmedText(args[0])}, {"P_CDPRODUTO", TrimmedText(args[1])}};
  VariantArray result;
  for (const char* kind : {"R", "P"}) {
    db::Params params = base;
    params.emplace_back("P_IDRESTPREF", kind);
    result.push_back(ShapePacket(ctx.db().Query(kSqlRestrictions, params), RestrictionFields()));
  }
  return result;
}

Variant GetCurso(MethodContext& ctx, std::vector<Variant>& args) {
  return ShapePacket(CodeOrAll(ctx.db(), kSqlCourses, args[0], 4), CourseFields());
}

// GetInterlocutor(client, code): the client's interlocutor, or all of them.
Variant GetInterlocutor(MethodContext& ctx, std::vector<Variant>& args) {
  return ShapePacket(
      CodeOrAll(ctx.db(), kSqlInterlocutors, args[1], 2, {{"P_CDCLIENTE", TrimmedText(args[0])}}),
      InterlocutorListFields());
}

}  // namespace

void RegisterMethods_OrcaFestaHeader(MethodRegistry& registry) {
  registry.Register({kModuleOrcaFesta, "GetPesqVendedor", {ArgString("CDVENDEDOR")}, GetPesqVendedor});
  registry.Register({kModuleOrcaFesta, "GetTipoRece", {ArgString("CDTPRECEOREV")}, GetTipoRece});
  registry.Register({kModuleOrcaFesta, "GetClie",
                     {ArgString("FORMA"), ArgString("NRINSJURCLIE"), ArgString("IDTPIJURCLIE")}, GetClie});
  registry.Register({kModuleOrcaFesta, "GetObsCliente", {ArgString("CDCLIENTE")}, GetObsCliente});
  registry.Register({kModuleOrcaFesta, "GetOrcaRepete",
                     {ArgString("CDCLIENTE"), ArgString("NMCLIEORCEVE"), ArgDate("DTEVENTO")}, GetOrcaRepete});
  registry.Register({kModuleOrcaFesta, "GetVd_TipoEvento", {ArgString("CDTIPOEVENTO"), ArgString("NRORCAEVENTO")},
                     GetVd_TipoEvento});
  registry.Register({kModuleOrcaFesta, "GetVdNrDias",
                     {ArgBranch("CDFILIAL"), ArgString("NRORCAEVENTO"), ArgString("NRSEQORCAEVE")}, GetVdNrDias});
  registry.Register({kModuleOrcaFesta, "GetRestri_Prefe", {ArgString("CDCLIENTE"), ArgString("CDPRODUTO")},
                     GetRestri_Prefe});
  registry.Register({kModuleOrcaFesta, "GetCurso", {ArgString("CDCURSO")}, GetCurso});
  registry.Register({kModuleOrcaFesta, "GetInterlocutor", {ArgString("CDCLIENTE"), ArgString("CDINTECLIE")},
                     GetInterlocutor});
}

}  // namespace qev::server
