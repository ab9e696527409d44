// QEV00100.rdmOrcaFesta: what the confirmation of a quote reads before it
// saves: the movements of the financial index that readjusts its prices.
#include "core/date_time.h"
#include "server/methods/orca_festa_common.h"
#include "server/methods/packet_shape.h"
#include "server/methods/register_methods.h"
#include "server/modules.h"
#include "server/rpc/method_context.h"

namespace qev::server {

namespace {

// The periods still to come before the event: movements dated after today up
// to the event date, oldest first. An index type, when given, must be the
// index's own.
constexpr const char* kSqlIndexMovements =
    "SELECT M.CDINDICE, M.IDPERVALOR, M.DTMOVINDICE, M.VRINDICE FROM MOVINDICE M "
    "JOIN INDICE I ON I.CDINDICE = M.CDINDICE "
    "WHERE M.CDINDICE = :P_CDINDICE AND M.IDPERVALOR = :P_IDPERVALOR "
    "AND (:P_CDTPINDICE = '' OR I.CDTPINDICE = :P_CDTPINDICE) "
    "AND M.DTMOVINDICE > :P_HOJE AND M.DTMOVINDICE <= :P_DTEVENTO "
    "ORDER BY M.DTMOVINDICE";

std::vector<FieldDef> MovIndiceFields() {
  return {{"CDINDICE", FieldType::String, 4},
          {"IDPERVALOR", FieldType::String, 1},
          {"DTMOVINDICE", FieldType::DateTime, 0},
          {"VRINDICE", FieldType::Float, 0}};
}

// Index type, period kind, index and event date; no event date, no movement.
Variant GetMovIndice(MethodContext& ctx, std::vector<Variant>& args) {
  const DateTime event = args[3].AsDateTime();
  if (event.IsZero()) return DataPacket(MovIndiceFields());
  return ShapePacket(ctx.db().Query(kSqlIndexMovements, {{"P_CDTPINDICE", orca::TrimmedText(args[0])},
                                                          {"P_IDPERVALOR", orca::TrimmedText(args[1])},
                                                          {"P_CDINDICE", orca::TrimmedText(args[2])},
                                                          {"P_HOJE", DateTime::Today()},
                                                          {"P_DTEVENTO", event}}),
                     MovIndiceFields());
}

}  // namespace

void RegisterMethods_OrcaFestaConfirm(MethodRegistry& registry) {
  registry.Register({kModuleOrcaFesta, "GetMovIndice",
                     {ArgString("CDTPINDICE"), ArgString("IDPERVALOR"), ArgString("CDINDICE"), ArgDate("DTEVENTO")},
                     GetMovIndice});
}

}  // namespace qev::server
