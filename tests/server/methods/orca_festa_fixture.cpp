/*
 * Builds the shared quote-server fixture and its free helpers. SetUp creates a ServerHarness for
 * the engine named by the test parameter, then registers every method, migrates, seeds the demo
 * data and registers the session operator, in that order. Call turns Variant arguments into a
 * positional JSON params array and dispatches through the harness. Result and Error unwrap a
 * success or an error reply and record a test failure when the other kind comes back. Query, Count
 * and Execute reach the same database directly; RowsPerTable uses Count to measure one quote's
 * rows per table. The free helpers build GetOrcamento argument lists and the ChangeSets a screen
 * dataset would send.
 */
#include "server/methods/orca_festa_fixture.h"

#include <algorithm>
#include <cstdio>

#include "core/json_codec.h"
#include "core/quote_protocol.h"
#include "db/demo_seed.h"
#include "db/migrations.h"
#include "server/methods/register_methods.h"

namespace qev::server::testing {

namespace {

// Every table here is filtered on CDFILIAL, NRORCAEVENTO and NRSEQORCAEVE by RowsPerTable, so each
// must have those three columns.
constexpr const char* kQuoteTables[] = {"ORCAEVENTO",   "ITORCAEVENTO",  "MOBRAORCAEVE",  "SALAOORCAEVE",
                                        "PRAZOPGTOORCA", "OBSINTOREV",    "OBSEXTOREV",    "ENDNOVOCLIORE",
                                        "INTECLIEOREV",  "LOGALTITORCA"};

// Lays out a row in the field order given, filling values by name. Names with no matching field
// are ignored, and fields with no value stay default Variants.
Row RowOf(const std::vector<FieldDef>& fields, const std::map<std::string, Variant>& values) {
  Row row(fields.size());
  for (const auto& [name, value] : values) {
    for (size_t i = 0; i < fields.size(); ++i) {
      if (fields[i].name == name) row[i] = value;
    }
  }
  return row;
}

}  // namespace

void OrcaFestaTest::SetUp() {
  // GTEST_SKIP returns from SetUp, so none of the steps below run and the test body is skipped.
  if (!TempDatabase::Available(GetParam())) GTEST_SKIP() << "QEV_TEST_PG is not set";
  harness = std::make_unique<ServerHarness>(GetParam(), 8);
  RegisterAllMethods(harness->registry);
  auto db = harness->Db();
  // Migrate creates the schema that SeedDemo fills. A failed seed stops the test here through
  // ASSERT.
  db::Migrate(*db);
  ASSERT_TRUE(db::SeedDemo(*db));
  harness->RegisterSessionOperator();
}

nlohmann::json OrcaFestaTest::Call(const std::string& method, const std::vector<Variant>& args,
                                   const std::string& module) {
  // Arguments travel by position: args[i] becomes params[i].
  nlohmann::json params = nlohmann::json::array();
  for (const Variant& arg : args) params.push_back(ToJson(arg));
  return harness->Call(module, method, params);
}

Variant OrcaFestaTest::Result(const std::string& method, const std::vector<Variant>& args, const std::string& module) {
  nlohmann::json reply = Call(method, args, module);
  EXPECT_TRUE(reply.contains("result")) << method << ": " << reply.dump();
  // After recording the failure, the caller gets a null Variant and carries on with it.
  if (!reply.contains("result")) return Variant();
  // The returned value sits under result.value in the reply.
  return VariantFromJson(reply["result"]["value"]);
}

std::string OrcaFestaTest::Error(const std::string& method, const std::vector<Variant>& args) {
  nlohmann::json reply = Call(method, args);
  // The dump is cut to 300 characters to keep the failure message short.
  EXPECT_TRUE(reply.contains("error")) << method << ": " << reply.dump().substr(0, 300);
  if (!reply.contains("error")) return "";
  EXPECT_EQ(reply["error"]["code"], -32000) << reply.dump();
  return reply["error"]["message"];
}

DataPacket OrcaFestaTest::Query(const std::string& sql, const db::Params& params) {
  return harness->Db()->Query(sql, params);
}

int64_t OrcaFestaTest::Count(const std::string& sql, const db::Params& params) {
  // Reads the first column of the first row. The SQL must return at least one row, as a bare
  // COUNT(*) does.
  return Query(sql, params).Rows()[0][0].AsInteger();
}

void OrcaFestaTest::Execute(const std::string& sql, const db::Params& params) { harness->Db()->Execute(sql, params); }

DataPacket OrcaFestaTest::LoadQuote(const std::string& branch, const std::string& number,
                                    const std::string& sequence) {
  // Starts from the all-criteria list, then narrows it to one number. Clearing kAllNumbers and
  // kAllSituations makes the number range and the situation list apply.
  std::vector<Variant> args = AllQuotesOf(branch);
  args[protocol::kNumberFrom] = number;
  args[protocol::kNumberTo] = number;
  args[protocol::kAllNumbers] = "";
  args[protocol::kAllSituations] = "";
  args[protocol::kSituations] = "1234567890";
  DataPacket quotes = Result("GetOrcamento", args)[0].AsPacket();
  // GetOrcamento can return several sequences of one number. Only rows whose NRSEQORCAEVE equals
  // sequence are kept, in order; with none, the result is an empty packet with the same fields.
  DataPacket one(quotes.Fields());
  for (const Row& row : quotes.Rows()) {
    if (row[quotes.FieldIndex("NRSEQORCAEVE")].AsString() == sequence) one.AddRow(row);
  }
  return one;
}

std::map<std::string, int64_t> OrcaFestaTest::RowsPerTable(const std::string& branch, const std::string& number,
                                                          const std::string& sequence) {
  std::map<std::string, int64_t> rows;
  // One COUNT per table, with the same three key parameters each time.
  for (const char* table : kQuoteTables) {
    rows[table] = Count(std::string("SELECT COUNT(*) AS QT FROM ") + table +
                            " WHERE CDFILIAL = :P_B AND NRORCAEVENTO = :P_N AND NRSEQORCAEVE = :P_S",
                        {{"P_B", branch}, {"P_N", number}, {"P_S", sequence}});
  }
  return rows;
}

std::vector<Variant> AllQuotesOf(const std::string& branch) {
  using enum protocol::QuoteListArg;
  // Every slot starts as an empty string, so any slot not set below is sent as "".
  std::vector<Variant> args(kQuoteListArgCount, Variant(""));
  args[kBranch] = branch;
  for (size_t flag : {kAllEventDates, kAllNumbers, kAllSellers, kAllClients, kAllServiceTypes, kAllEventTypes,
                      kAllProducts, kAllLabour, kAllValidDates, kAllSituations, kAllNewClients, kAllTitles}) {
    args[flag] = "T";
  }
  args[kEventFrom] = args[kEventTo] = args[kValidFrom] = args[kValidTo] = 0;
  args[kSituations] = "123456789";
  return args;
}

ChangeSet Modified(const DataPacket& loaded, size_t row, const std::map<std::string, Variant>& values) {
  ChangeSet changes(loaded.Fields());
  // current is a copy, so the loaded row stays intact as the old image.
  Row current = loaded.Rows()[row];
  for (const auto& [name, value] : values) current[loaded.RequireField(name)] = value;
  // The modification goes in as a pair of old row and new row, for this single row only.
  changes.Modified().push_back({loaded.Rows()[row], current});
  return changes;
}

ChangeSet Deleted(const DataPacket& loaded, size_t row) {
  ChangeSet changes(loaded.Fields());
  changes.Deleted().push_back(loaded.Rows()[row]);
  return changes;
}

ChangeSet Inserted(const std::vector<FieldDef>& fields, const std::vector<std::map<std::string, Variant>>& rows) {
  ChangeSet changes(fields);
  // Each map of values becomes one inserted row through RowOf.
  for (const auto& values : rows) changes.Inserted().push_back(RowOf(fields, values));
  return changes;
}

DataPacket Without(const DataPacket& packet, const std::vector<std::string>& fields) {
  std::vector<FieldDef> kept;
  std::vector<size_t> index;
  for (size_t i = 0; i < packet.Fields().size(); ++i) {
    // Names in fields that the packet lacks are simply ignored.
    if (std::find(fields.begin(), fields.end(), packet.Fields()[i].name) != fields.end()) continue;
    kept.push_back(packet.Fields()[i]);
    index.push_back(i);
  }
  DataPacket out(kept);
  for (const Row& row : packet.Rows()) {
    Row r;
    // index holds the kept positions in their original order, so every rebuilt row lines up with
    // kept.
    for (size_t i : index) r.push_back(row[i]);
    out.AddRow(r);
  }
  return out;
}

std::string Code(long long n, int width) {
  char text[32];
  // Zero-pads n to width: Code(1, 10) gives "0000000001" and Code(12, 10) gives "0000000012". A
  // longer number keeps all its digits, up to the 31 characters the buffer holds.
  std::snprintf(text, sizeof text, "%0*lld", width, n);
  return text;
}

}  // namespace qev::server::testing
