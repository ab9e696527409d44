// QEV00100.rdmOrcaFesta: calls that follow a confirmation: the halls of a
// child quote and the standard launch a new quote came from. Each works on a
// stored quote; a quote that is not stored (its save was blocked) is left alone.
#include <cstdio>
#include <optional>

#include "core/date_time.h"
#include "server/methods/orca_festa_common.h"
#include "server/methods/register_methods.h"
#include "server/modules.h"
#include "server/rpc/method_context.h"
#include "server/rpc/rpc_error.h"

namespace qev::server {

namespace {

using orca::QuoteKey;

constexpr const char* kSqlQuoteEvent =
    "SELECT O.DTEVENTO, O.QTHREVENTO, O.CDCLIENTE, P.QTDIASRESSAL FROM ORCAEVENTO O "
    "LEFT JOIN PARAMORCA P ON P.CDFILIAL = O.CDFILIAL "
    "WHERE O.CDFILIAL = :P_CDFILIAL AND O.NRORCAEVENTO = :P_NRORCAEVENTO AND O.NRSEQORCAEVE = :P_NRSEQORCAEVE";
// Halls of the source quote that the target quote does not book yet, with the
// hall's price in force on the target's event date and its surcharge.
constexpr const char* kSqlHallsToCopy =
    "SELECT S.CDSALAOEVEN, S.NMSALAOEVEN, S.VRCOBAGENSALAO, S.IDSITAGENSAL, S.NRRESERSALAO, S.DTVALRESESAL, "
    "S.VRPEACRSALEV, "
    "(SELECT P.VRITEPREBASE FROM PRECOSALAO P WHERE P.CDSALAOEVEN = S.CDSALAOEVEN "
    "AND P.DTINIVIGSALAO <= :P_DTEVENTO ORDER BY P.DTINIVIGSALAO DESC LIMIT 1) AS VRPRECOATUAL "
    "FROM SALAOORCAEVE S WHERE S.CDFILIAL = :P_CDFILIAL AND S.NRORCAEVENTO = :P_NRORIGEM "
    "AND S.NRSEQORCAEVE = :P_SEQORIGEM AND NOT EXISTS (SELECT 1 FROM SALAOORCAEVE T "
    "WHERE T.CDFILIAL = :P_CDFILIAL AND T.NRORCAEVENTO = :P_NRORCAEVENTO AND T.NRSEQORCAEVE = :P_NRSEQORCAEVE "
    "AND T.CDSALAOEVEN = S.CDSALAOEVEN) ORDER BY S.CDSALAOEVEN";
constexpr const char* kSqlInsertHall =
    "INSERT INTO SALAOORCAEVE (CDFILIAL, NRORCAEVENTO, NRSEQORCAEVE, CDSALAOEVEN, NMSALAOEVEN, VRCOBAGENSALAO, "
    "IDSITAGENSAL, NRRESERSALAO, DTAGENDSALAO, DTVALRESESAL, CDOPERADOR, QTHRDURASALEVEN, HRINIUTILSALAO, "
    "CDCLIENTE, VRPEACRSALEV, VRORIGSALAO) VALUES (:P_CDFILIAL, :P_NRORCAEVENTO, :P_NRSEQORCAEVE, :P_CDSALAOEVEN, "
    ":P_NMSALAOEVEN, :P_VRCOBAGENSALAO, :P_IDSITAGENSAL, :P_NRRESERSALAO, :P_DTAGENDSALAO, :P_DTVALRESESAL, "
    ":P_CDOPERADOR, :P_QTHRDURASALEVEN, :P_HRINIUTILSALAO, :P_CDCLIENTE, :P_VRPEACRSALEV, :P_VRORIGSALAO)";
// The header's halls value follows its halls; the row version tells other screens it changed.
constexpr const char* kSqlHallsValue =
    "UPDATE ORCAEVENTO SET VRSALAORCEVE = (SELECT COALESCE(SUM(S.VRCOBAGENSALAO), 0) FROM SALAOORCAEVE S "
    "WHERE S.CDFILIAL = :P_CDFILIAL AND S.NRORCAEVENTO = :P_NRORCAEVENTO AND S.NRSEQORCAEVE = :P_NRSEQORCAEVE), "
    "NRVERSAO = NRVERSAO + 1 "
    "WHERE CDFILIAL = :P_CDFILIAL AND NRORCAEVENTO = :P_NRORCAEVENTO AND NRSEQORCAEVE = :P_NRSEQORCAEVE";
constexpr const char* kSqlStandardQuote =
    "SELECT NRORCAEVENTO FROM ORCAEVENTO WHERE CDFILIAL = :P_CDFILIAL AND NRORCAEVENTO = :P_NRORCAEVENTO "
    "AND NRSEQORCAEVE = '00' AND IDORCAPADRAO = 'S'";
constexpr const char* kSqlForgetLaunch =
    "DELETE FROM LANCPADORCA WHERE CDFILIAL = :P_CDFILIAL AND NRORCAEVENTO = :P_NRORCAEVENTO "
    "AND NRSEQORCAEVE = :P_NRSEQORCAEVE";
constexpr const char* kSqlRecordLaunch =
    "INSERT INTO LANCPADORCA (CDFILIAL, NRORCAEVENTO, NRSEQORCAEVE, NRORCAPADRAO, CDOPERADOR, DTULTATU) "
    "VALUES (:P_CDFILIAL, :P_NRORCAEVENTO, :P_NRSEQORCAEVE, :P_NRORCAPADRAO, :P_CDOPERADOR, :P_DTULTATU)";

// "HHMM" of a date-time.
std::string HourText(const DateTime& when) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d%02d", when.Hour(), when.Minute());
  return text;
}

// How copied halls are priced: the child quote's halls are charged on its main
// quote, so they come with no value; a standard launch prices them anew.
enum class HallPrice { kNone, kCurrent };

// Copies the source quote's halls that the target lacks; returns how many.
int CopyHalls(db::Database& db, const QuoteKey& source, const QuoteKey& target, const std::string& operator_code,
              HallPrice price) {
  DataPacket event = db.Query(kSqlQuoteEvent, target.Params());
  if (event.RowCount() == 0) return 0;
  const DateTime when = event.Value(0, "DTEVENTO").AsDateTime();
  db::Params query = target.Params();
  query.insert(query.end(), {{"P_NRORIGEM", source.number}, {"P_SEQORIGEM", source.sequence},
                             {"P_DTEVENTO", when.IsZero() ? DateTime::Today() : when}});
  DataPacket halls = db.Query(kSqlHallsToCopy, query);
  for (size_t i = 0; i < halls.RowCount(); ++i) {
    Variant value = 0.0;
    if (price == HallPrice::kCurrent) {
      value = halls.Value(i, "VRPRECOATUAL").IsNull() ? halls.Value(i, "VRCOBAGENSALAO") : halls.Value(i, "VRPRECOATUAL");
    }
    const bool fresh = price == HallPrice::kCurrent;
    Variant held_until = fresh ? Variant(DateTime::Today().AddDays(event.Value(0, "QTDIASRESSAL").AsFloat()))
                               : halls.Value(i, "DTVALRESESAL");
    db::Params insert = target.Params();
    insert.insert(insert.end(), {{"P_CDSALAOEVEN", halls.Value(i, "CDSALAOEVEN")},
                                 {"P_NMSALAOEVEN", halls.Value(i, "NMSALAOEVEN")},
                                 {"P_VRCOBAGENSALAO", value},
                                 {"P_IDSITAGENSAL", fresh ? Variant("R") : halls.Value(i, "IDSITAGENSAL")},
                                 {"P_NRRESERSALAO", fresh ? Variant() : halls.Value(i, "NRRESERSALAO")},
                                 {"P_DTAGENDSALAO", when.DatePart()},
                                 {"P_DTVALRESESAL", held_until},
                                 {"P_CDOPERADOR", operator_code},
                                 {"P_QTHRDURASALEVEN", event.Value(0, "QTHREVENTO")},
                                 {"P_HRINIUTILSALAO", when.IsZero() ? Variant() : Variant(HourText(when))},
                                 {"P_CDCLIENTE", event.Value(0, "CDCLIENTE")},
                                 {"P_VRPEACRSALEV", halls.Value(i, "VRPEACRSALEV")},
                                 {"P_VRORIGSALAO", value}});
    db.Execute(kSqlInsertHall, insert);
  }
  return static_cast<int>(halls.RowCount());
}

// Copies the main quote's halls to the child quote (branch, number, sequence),
// booked for the child's event.
Variant SetSalaoFilho(MethodContext& ctx, std::vector<Variant>& args) {
  QuoteKey child = orca::KeyFromArgs(args[0], args[1], args[2]);
  orca::RequireQuote(child);
  if (child.sequence == "00" || !orca::QuoteExists(ctx.db(), child)) return Variant();
  // The booking operator is the session's; the screen's Operador argument is not trusted.
  CopyHalls(ctx.db(), QuoteKey{child.branch, child.number, "00"}, child, ctx.session().operator_code,
            HallPrice::kNone);
  return Variant();
}

// The new quote and its standard quote, both checked.
struct Launch {
  QuoteKey quote;
  QuoteKey standard;
};

std::optional<Launch> LaunchOf(db::Database& db, const std::vector<Variant>& args) {
  QuoteKey quote = orca::KeyFromArgs(args[0], args[2], "00");
  orca::RequireQuote(quote);
  if (!orca::QuoteExists(db, quote)) return std::nullopt;
  QuoteKey standard = orca::KeyFromArgs(args[0], args[1], "00");
  if (standard.number.empty()) throw BusinessError("Orçamento padrão deve ser informado.");
  if (db.Query(kSqlStandardQuote, standard.Params()).RowCount() == 0) {
    throw BusinessError("Orçamento padrão " + standard.number + " não cadastrado.");
  }
  return Launch{quote, standard};
}

void RecordLaunch(MethodContext& ctx, const Launch& launch) {
  ctx.db().Execute(kSqlForgetLaunch, launch.quote.Params());
  db::Params params = launch.quote.Params();
  params.insert(params.end(), {{"P_NRORCAPADRAO", launch.standard.number},
                               {"P_CDOPERADOR", ctx.session().operator_code},
                               {"P_DTULTATU", DateTime::Now()}});
  ctx.db().Execute(kSqlRecordLaunch, params);
}

// Records which standard quote the new quote's launch was imported from.
Variant SetParLancPad(MethodContext& ctx, std::vector<Variant>& args) {
  if (auto launch = LaunchOf(ctx.db(), args)) RecordLaunch(ctx, *launch);
  return Variant();
}

// Records the standard launch and books the standard quote's halls for the new
// quote, priced for its event date; the quote's halls value follows.
Variant gravaSalaoOrcPadr(MethodContext& ctx, std::vector<Variant>& args) {
  auto launch = LaunchOf(ctx.db(), args);
  if (!launch) return Variant();
  RecordLaunch(ctx, *launch);
  if (CopyHalls(ctx.db(), launch->standard, launch->quote, ctx.session().operator_code, HallPrice::kCurrent) > 0) {
    ctx.db().Execute(kSqlHallsValue, launch->quote.Params());
  }
  return Variant();
}

std::vector<ArgSpec> LaunchArgs() {
  return {ArgBranch("CDFILIAL"), ArgString("stOrcLancPad"), ArgString("NRORCAEVENTO")};
}

}  // namespace

void RegisterMethods_OrcaFestaFollowUps(MethodRegistry& registry) {
  registry.Register({kModuleOrcaFesta,
                     "SetSalaoFilho",
                     {ArgBranch("CDFILIAL"), ArgString("NRORCAEVENTO"), ArgString("NRSEQORCAEVE"),
                      ArgString("Operador"), ArgString("CDPRECOBASE"), ArgNumber("doQtConvCalc")},
                     SetSalaoFilho});
  registry.Register({kModuleOrcaFesta, "SetParLancPad", LaunchArgs(), SetParLancPad});
  registry.Register({kModuleOrcaFesta, "gravaSalaoOrcPadr", LaunchArgs(), gravaSalaoOrcPadr});
}

}  // namespace qev::server
