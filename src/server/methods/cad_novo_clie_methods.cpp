// QEV00105.rdmCadNovoClie: the look-ups of the new client's registration
// (read-only): the names of a country, state and municipality, and a known
// address by its postal code.
#include "server/methods/orca_festa_common.h"
#include "server/methods/packet_shape.h"
#include "server/methods/register_methods.h"
#include "server/modules.h"
#include "server/rpc/method_context.h"

namespace qev::server {

namespace {

enum LocalidadeArg : size_t { kCountry, kState, kMunicipality };

constexpr const char* kSqlCountry = "SELECT NMPAIS FROM PAIS WHERE CDPAIS = :P_CDPAIS";
constexpr const char* kSqlState = "SELECT NMESTADO FROM ESTADO WHERE CDPAIS = :P_CDPAIS AND SGESTADO = :P_SGESTADO";
constexpr const char* kSqlMunicipality =
    "SELECT NMMUNICIPIO FROM MUNICIPIO WHERE CDPAIS = :P_CDPAIS AND SGESTADO = :P_SGESTADO "
    "AND CDMUNICIPIO = :P_CDMUNICIPIO";
// A registered client's address with the postal code, written with or without its hyphen.
constexpr const char* kSqlPostalCode =
    "SELECT E.DSENDECLIE, E.CDPAIS, P.NMPAIS, E.SGESTADO, S.NMESTADO, E.CDMUNICIPIO, M.NMMUNICIPIO, E.CDBAIRRO, "
    "B.NMBAIRRO FROM ENDECLIE E "
    "LEFT JOIN PAIS P ON P.CDPAIS = E.CDPAIS "
    "LEFT JOIN ESTADO S ON S.CDPAIS = E.CDPAIS AND S.SGESTADO = E.SGESTADO "
    "LEFT JOIN MUNICIPIO M ON M.CDMUNICIPIO = E.CDMUNICIPIO "
    "LEFT JOIN BAIRRO B ON B.CDPAIS = E.CDPAIS AND B.SGESTADO = E.SGESTADO AND B.CDMUNICIPIO = E.CDMUNICIPIO "
    "AND B.CDBAIRRO = E.CDBAIRRO "
    "WHERE REPLACE(E.NRCEPCLIE, '-', '') = :P_NRCEP ORDER BY E.CDCLIENTE, E.NRSEQENDECLIE";

Variant NameOrNull(db::Database& db, const char* sql, db::Params params) {
  DataPacket rows = db.Query(sql, params);
  return rows.RowCount() == 0 ? Variant() : rows.Rows()[0][0];
}

// One row: NMPAIS, NMESTADO and NMMUNICIPIO of the codes, each null when
// the code is empty or not registered (a municipality of another state is
// not registered for this one).
Variant GetLocalidade(MethodContext& ctx, std::vector<Variant>& args) {
  db::Database& db = ctx.db();
  const std::string country = orca::TrimmedText(args[kCountry]);
  const std::string state = orca::TrimmedText(args[kState]);
  const std::string municipality = orca::TrimmedText(args[kMunicipality]);
  DataPacket names({{"NMPAIS", FieldType::String, 30, 0},
                    {"NMESTADO", FieldType::String, 30, 0},
                    {"NMMUNICIPIO", FieldType::String, 30, 0}});
  Variant countryName = country.empty() ? Variant() : NameOrNull(db, kSqlCountry, {{"P_CDPAIS", country}});
  Variant stateName = state.empty() ? Variant()
                                    : NameOrNull(db, kSqlState, {{"P_CDPAIS", country}, {"P_SGESTADO", state}});
  Variant municipalityName =
      municipality.empty() ? Variant()
                           : NameOrNull(db, kSqlMunicipality,
                                        {{"P_CDPAIS", country}, {"P_SGESTADO", state}, {"P_CDMUNICIPIO", municipality}});
  names.AddRow({countryName, stateName, municipalityName});
  return Variant(std::move(names));
}

// The first registered address with the postal code (digits only); empty when none.
Variant GetCep(MethodContext& ctx, std::vector<Variant>& args) {
  std::string digits;
  for (char c : orca::TrimmedText(args[0])) {
    if (c >= '0' && c <= '9') digits += c;
  }
  DataPacket found = ctx.db().Query(kSqlPostalCode, {{"P_NRCEP", digits}});
  while (found.RowCount() > 1) found.Rows().pop_back();
  return Variant(ShapePacket(found, {{"DSENDECLIE", FieldType::String, 50, 0},
                                     {"CDPAIS", FieldType::String, 4, 0},
                                     {"NMPAIS", FieldType::String, 30, 0},
                                     {"SGESTADO", FieldType::String, 2, 0},
                                     {"NMESTADO", FieldType::String, 30, 0},
                                     {"CDMUNICIPIO", FieldType::String, 4, 0},
                                     {"NMMUNICIPIO", FieldType::String, 30, 0},
                                     {"CDBAIRRO", FieldType::String, 10, 0},
                                     {"NMBAIRRO", FieldType::String, 50, 0}}));
}

}  // namespace

void RegisterMethods_CadNovoClie(MethodRegistry& registry) {
  registry.Register({kModuleCadNovoClie,
                     "GetLocalidade",
                     {ArgString("CDPAIS"), ArgString("SGESTADO"), ArgString("CDMUNICIPIO")},
                     GetLocalidade});
  registry.Register({kModuleCadNovoClie, "GetCep", {ArgString("NRCEP")}, GetCep});
}

}  // namespace qev::server
