// QEV00100.rdmOrcaFesta: the client's addresses, the halls' addresses, the
// quote's delivery address, scheduled tastings and the new client's addresses.
#include "server/methods/orca_festa_common.h"
#include "server/methods/orca_festa_details.h"
#include "server/methods/packet_shape.h"
#include "server/methods/register_methods.h"
#include "server/modules.h"
#include "server/rpc/method_context.h"
#include "server/rpc/rpc_error.h"

namespace qev::server {

namespace {

using orca::KeyFromArgs;
using orca::QuoteKey;

// Every address of a registered client with the names of its places.
constexpr const char* kSqlClientAddresses =
    "SELECT E.DSCOMPENDCLI, E.DSENDECLIE, B.NMBAIRRO, M.NMMUNICIPIO, E.SGESTADO, P.NMPAIS, E.CDPAIS, "
    "E.CDMUNICIPIO, E.CDBAIRRO, E.DSPTOREFECLI, E.NMCONTCLIE, E.CDCLIENTE, E.NRSEQENDECLIE, E.IDTPENDECLIE "
    "FROM ENDECLIE E "
    "LEFT JOIN PAIS P ON P.CDPAIS = E.CDPAIS "
    "LEFT JOIN MUNICIPIO M ON M.CDMUNICIPIO = E.CDMUNICIPIO "
    "LEFT JOIN BAIRRO B ON B.CDPAIS = E.CDPAIS AND B.SGESTADO = E.SGESTADO AND B.CDMUNICIPIO = E.CDMUNICIPIO "
    "AND B.CDBAIRRO = E.CDBAIRRO "
    "WHERE E.CDCLIENTE = :P_CDCLIENTE ORDER BY E.NRSEQENDECLIE";
// One hall with its address and the names of its places.
constexpr const char* kSqlHallAddress =
    "SELECT H.CDSALAOEVEN, H.NMSALAOEVEN, H.CDPAIS, H.SGESTADO, H.CDMUNICIPIO, H.DSENDSALAOEV, H.DSCOMPENDSAL, "
    "H.NRCEPSALAOEV, H.NRRAMASALAEV, H.NRFAXSALAOEV, H.NMCONTSALAEV, H.NRTELESALEV1, H.NRRAMASALEV1, H.CDBAIRRO, "
    "H.NRCELSALAEV1, H.DSPTOREFESAL, H.DSEMAILSALA1, H.DSEMAILSALA2, P.NMPAIS, M.NMMUNICIPIO, S.NMESTADO, "
    "B.NMBAIRRO "
    "FROM SALAOEVEN H "
    "LEFT JOIN PAIS P ON P.CDPAIS = H.CDPAIS "
    "LEFT JOIN ESTADO S ON S.CDPAIS = H.CDPAIS AND S.SGESTADO = H.SGESTADO "
    "LEFT JOIN MUNICIPIO M ON M.CDMUNICIPIO = H.CDMUNICIPIO "
    "LEFT JOIN BAIRRO B ON B.CDPAIS = H.CDPAIS AND B.SGESTADO = H.SGESTADO AND B.CDMUNICIPIO = H.CDMUNICIPIO "
    "AND B.CDBAIRRO = H.CDBAIRRO "
    "WHERE H.CDSALAOEVEN = :P_CDSALAOEVEN";
constexpr const char* kSqlHallExists = "SELECT CDSALAOEVEN FROM SALAOEVEN WHERE CDSALAOEVEN = :P_CDSALAOEVEN";
// Tastings still to take place ("A" scheduled) for a quote.
constexpr const char* kSqlScheduledTastings =
    "SELECT CDFILIAL, NRORCAEVENTO, NRSEQORCAEVE FROM DEGUSTACAO "
    "WHERE CDFILIAL = :P_CDFILIAL AND NRORCAEVENTO = :P_NRORCAEVENTO AND NRSEQORCAEVE = :P_NRSEQORCAEVE "
    "AND IDSITDEGUST = 'A' ORDER BY DTDEGUSTACAO";
constexpr const char* kSqlQuoteSituation =
    "SELECT IDSITUORCEVE FROM ORCAEVENTO "
    "WHERE CDFILIAL = :P_CDFILIAL AND NRORCAEVENTO = :P_NRORCAEVENTO AND NRSEQORCAEVE = :P_NRSEQORCAEVE";
// The delivery address goes; "T" marks an address typed by hand (none now).
constexpr const char* kSqlClearDeliveryAddress =
    "UPDATE ORCAEVENTO SET IDENDENTOREV = 'T', CDPAIS = NULL, NMPAIS = NULL, SGESTADO = NULL, NMESTADO = NULL, "
    "CDMUNICIPIO = NULL, NMMUNICIPIO = NULL, CDBAIRRO = NULL, NMBAIRRO = NULL, NMBAIENTOREV = NULL, "
    "DSENDENTOREV = NULL, DSCOMPENDORCEVE = NULL, DSREFENDOREV = NULL, NRVERSAO = NRVERSAO + 1 "
    "WHERE CDFILIAL = :P_CDFILIAL AND NRORCAEVENTO = :P_NRORCAEVENTO AND NRSEQORCAEVE = :P_NRSEQORCAEVE";
// The reference point of a client's address (the one the screen loaded: main, "P").
constexpr const char* kSqlClientAddressExists =
    "SELECT DSPTOREFECLI FROM ENDECLIE WHERE CDCLIENTE = :P_CDCLIENTE AND IDTPENDECLIE = :P_IDTPENDECLIE "
    "ORDER BY NRSEQENDECLIE";
constexpr const char* kSqlUpdateClientReference =
    "UPDATE ENDECLIE SET DSPTOREFECLI = :P_DSPTOREFECLI "
    "WHERE CDCLIENTE = :P_CDCLIENTE AND NRSEQENDECLIE = (SELECT MIN(NRSEQENDECLIE) FROM ENDECLIE "
    "WHERE CDCLIENTE = :P_CDCLIENTE AND IDTPENDECLIE = :P_IDTPENDECLIE)";

constexpr const char* kTextHallNotFound = "Salão não cadastrado.";
constexpr const char* kTextClientAddressNotFound = "Endereço do cliente não cadastrado.";

FieldDef S(const char* name, int size, unsigned flags = 0) { return FieldDef{name, FieldType::String, size, flags}; }

// cdsEndeClie: the list of sbtEndeClie; the key identifies a row of the list.
const std::vector<FieldDef>& ClientAddressListFields() {
  static const std::vector<FieldDef> fields = {
      S("DSCOMPENDCLI", 200), S("DSENDECLIE", 50),  S("NMBAIRRO", 50),     S("NMMUNICIPIO", 30),
      S("SGESTADO", 2),       S("NMPAIS", 30),      S("CDPAIS", 4),        S("CDMUNICIPIO", 4),
      S("CDBAIRRO", 10),      S("DSPTOREFECLI", 30), S("NMCONTCLIE", 30),  S("CDCLIENTE", 21),
      S("NRSEQENDECLIE", 3, kFieldKey), S("IDTPENDECLIE", 1)};
  return fields;
}

// cdsEndSalao.
const std::vector<FieldDef>& HallAddressFields() {
  static const std::vector<FieldDef> fields = {
      S("CDSALAOEVEN", 3, kFieldKey), S("NMSALAOEVEN", 50), S("CDPAIS", 4),        S("SGESTADO", 2),
      S("CDMUNICIPIO", 4),            S("DSENDSALAOEV", 50), S("DSCOMPENDSAL", 200), S("NRCEPSALAOEV", 15),
      S("NRRAMASALAEV", 4),           S("NRFAXSALAOEV", 25), S("NMCONTSALAEV", 30), S("NRTELESALEV1", 25),
      S("NRRAMASALEV1", 4),           S("CDBAIRRO", 10),     S("NRCELSALAEV1", 25), S("DSPTOREFESAL", 30),
      S("DSEMAILSALA1", 50),          S("DSEMAILSALA2", 50), S("NMPAIS", 30),       S("NMMUNICIPIO", 30),
      S("NMESTADO", 30),              S("NMBAIRRO", 50)};
  return fields;
}

// The address columns of a hall that SetEndSalao writes back (names are the register's).
const std::vector<std::string>& HallAddressColumns() {
  static const std::vector<std::string> columns = {
      "CDPAIS",       "SGESTADO",     "CDMUNICIPIO",  "CDBAIRRO",     "DSENDSALAOEV", "DSCOMPENDSAL",
      "NRCEPSALAOEV", "NRRAMASALAEV", "NRFAXSALAOEV", "NMCONTSALAEV", "NRTELESALEV1", "NRRAMASALEV1",
      "NRCELSALAEV1", "DSPTOREFESAL", "DSEMAILSALA1", "DSEMAILSALA2"};
  return columns;
}

// cdsDegustacao.
const std::vector<FieldDef>& TastingFields() {
  static const std::vector<FieldDef> fields = {S("CDFILIAL", 4), S("NRORCAEVENTO", 10), S("NRSEQORCAEVE", 2)};
  return fields;
}

// A text column of a packet's row; null when the packet lacks it.
Variant Column(const DataPacket& packet, const Row& row, const std::string& name) {
  const int index = packet.FieldIndex(name);
  return index < 0 ? Variant() : row[index];
}

// Null and blank texts are the same value in the registers.
bool SameText(const Variant& a, const Variant& b) { return orca::TrimmedText(a) == orca::TrimmedText(b); }

// The addresses of a registered client, main first.
Variant GetEndeClie(MethodContext& ctx, std::vector<Variant>& args) {
  DataPacket found = ctx.db().Query(kSqlClientAddresses, {{"P_CDCLIENTE", orca::TrimmedText(args[0])}});
  return ShapePacket(found, ClientAddressListFields());
}

// One hall's address; no row for an unknown hall.
Variant GetEndSalao(MethodContext& ctx, std::vector<Variant>& args) {
  const std::string hall = orca::PadCode(orca::TrimmedText(args[0]), 3);
  return ShapePacket(ctx.db().Query(kSqlHallAddress, {{"P_CDSALAOEVEN", hall}}), HallAddressFields());
}

// The tastings scheduled for a quote (arguments by reference, sent back as given).
Variant getExisteDegustacao(MethodContext& ctx, std::vector<Variant>& args) {
  QuoteKey key = KeyFromArgs(args[0], args[1], args[2]);
  return ShapePacket(ctx.db().Query(kSqlScheduledTastings, key.Params()), TastingFields());
}

// The new client's addresses as stored (the confirmation checks them).
Variant VerifEndeNovoClie(MethodContext& ctx, std::vector<Variant>& args) {
  return orca::LoadNewClientAddresses(ctx.db(), KeyFromArgs(args[0], args[1], args[2]));
}

// Removes the quote's delivery address (its last hall is being deleted).
// Only a pending quote may change; a quote that is not stored is refused.
Variant SetUpdEndCliEnt(MethodContext& ctx, std::vector<Variant>& args) {
  QuoteKey key = KeyFromArgs(args[2], args[0], args[1]);
  orca::RequireQuote(key);
  db::Database& db = ctx.db();
  orca::LockQuote(db, key);
  DataPacket state = db.Query(kSqlQuoteSituation, key.Params());
  if (state.RowCount() == 0) throw BusinessError(orca::TextQuoteNotFound(key));
  const std::string situation = orca::TrimmedText(state.Value(0, "IDSITUORCEVE"));
  if (!situation.empty() && situation != "1") {
    throw BusinessError("O orçamento " + key.Text() + " não está pendente e não pode ser alterado.");
  }
  db.Execute(kSqlClearDeliveryAddress, key.Params());
  return Variant();
}

// The registered client's address the quote used: its reference point is
// written back (the only column the screen edits there).
Variant SetCliente(MethodContext& ctx, std::vector<Variant>& args) {
  if (args[0].IsNull()) return Variant();
  const DataPacket& packet = args[0].AsPacket();
  db::Database& db = ctx.db();
  for (const Row& row : packet.Rows()) {
    const std::string client = orca::TrimmedText(Column(packet, row, "CDCLIENTE"));
    if (client.empty()) continue;
    std::string kind = orca::TrimmedText(Column(packet, row, "IDTPENDECLIE"));
    if (kind.empty()) kind = "P";
    db::Params params = {{"P_CDCLIENTE", client}, {"P_IDTPENDECLIE", kind}};
    DataPacket stored = db.Query(kSqlClientAddressExists, params);
    if (stored.RowCount() == 0) throw BusinessError(kTextClientAddressNotFound);
    const Variant reference = Column(packet, row, "DSPTOREFECLI");
    if (SameText(stored.Value(0, "DSPTOREFECLI"), reference)) continue;
    params.emplace_back("P_DSPTOREFECLI", reference.IsNull() ? Variant() : Variant(reference.AsString()));
    db.Execute(kSqlUpdateClientReference, params);
  }
  return Variant();
}

// A hall's address as the screen holds it: the columns that differ from the
// register are written.
Variant SetEndSalao(MethodContext& ctx, std::vector<Variant>& args) {
  if (args[0].IsNull()) return Variant();
  const DataPacket& packet = args[0].AsPacket();
  db::Database& db = ctx.db();
  for (const Row& row : packet.Rows()) {
    const std::string hall = orca::PadCode(orca::TrimmedText(Column(packet, row, "CDSALAOEVEN")), 3);
    if (hall.empty()) continue;
    if (db.Query(kSqlHallExists, {{"P_CDSALAOEVEN", hall}}).RowCount() == 0) throw BusinessError(kTextHallNotFound);
    DataPacket stored = db.Query(kSqlHallAddress, {{"P_CDSALAOEVEN", hall}});
    std::string assignments;
    db::Params params = {{"P_CDSALAOEVEN", hall}};
    for (const std::string& column : HallAddressColumns()) {
      if (packet.FieldIndex(column) < 0) continue;
      const Variant value = Column(packet, row, column);
      if (SameText(stored.Value(0, column), value)) continue;
      if (!assignments.empty()) assignments += ", ";
      assignments += column + " = :P_" + column;
      params.emplace_back("P_" + column, value);
    }
    if (assignments.empty()) continue;
    // The column names come from the fixed list above, never from the packet.
    db.Execute("UPDATE SALAOEVEN SET " + assignments + " WHERE CDSALAOEVEN = :P_CDSALAOEVEN", params);
  }
  return Variant();
}

std::vector<ArgSpec> QuoteKeyArgs() {
  return {ArgBranch("CDFILIAL"), ArgString("NRORCAEVENTO"), ArgString("NRSEQORCAEVE")};
}

}  // namespace

void RegisterMethods_OrcaFestaClient(MethodRegistry& registry) {
  registry.Register({kModuleOrcaFesta, "GetEndeClie", {ArgString("CDCLIENTE")}, GetEndeClie});
  registry.Register({kModuleOrcaFesta, "GetEndSalao", {ArgString("CDSALAOEVEN")}, GetEndSalao});
  registry.Register({kModuleOrcaFesta, "getExisteDegustacao", QuoteKeyArgs(), getExisteDegustacao});
  registry.Register({kModuleOrcaFesta, "VerifEndeNovoClie", QuoteKeyArgs(), VerifEndeNovoClie});
  registry.Register({kModuleOrcaFesta, "SetUpdEndCliEnt",
                     {ArgString("NRORCAEVENTO"), ArgString("NRSEQORCAEVE"), ArgBranch("CDFILIAL")}, SetUpdEndCliEnt});
  registry.Register({kModuleOrcaFesta, "SetCliente", {ArgPacket("cdsCliente")}, SetCliente});
  registry.Register({kModuleOrcaFesta, "SetEndSalao", {ArgPacket("cdsEndSalao")}, SetEndSalao});
}

}  // namespace qev::server
