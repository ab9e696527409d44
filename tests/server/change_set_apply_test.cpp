/*
 * Tests the change-set applier against SQLite and, when configured, PostgreSQL, both by calling
 * ChangeSetApplier directly and through the Salvar and SalvarDevagar methods registered on a
 * ServerHarness. SetUp creates ORCA and ITEM, seeds quotes 0000000012 and 0000000013, then
 * registers the methods, so every test starts from those two rows. A modified row carries its
 * loaded and its current values. The tests expect three situations to come back as a business
 * error with nothing written, including by the other change set in the same call: stored values no
 * longer matching what was loaded, a vanished row, and an insert whose key already exists. Titles
 * reads ORCA back in key order to check the result.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "core/json_codec.h"
#include "server/apply/change_set_applier.h"
#include "server/rpc/method_context.h"
#include "server/rpc/rpc_error.h"
#include "server_fixture.h"

namespace qev::server {
namespace {

using nlohmann::json;
using testing::ServerHarness;

constexpr const char* kModule = "TEST.rdmTeste";
// ORCA has a three-column primary key and no version column, so a conflict on it can only be seen
// by comparing the loaded values with the stored ones.
constexpr const char* kSqlCreateQuote =
    "CREATE TABLE ORCA (CDFILIAL VARCHAR(4) NOT NULL, NRORCAEVENTO VARCHAR(10) NOT NULL, "
    "NRSEQORCAEVE VARCHAR(2) NOT NULL, DSTITUORCEVE VARCHAR(100), VRTOTALOREV NUMERIC(18,6), DTEVENTO TIMESTAMP, "
    "PRIMARY KEY (CDFILIAL, NRORCAEVENTO, NRSEQORCAEVE))";
// NRVERSAO is the column kItemTable names as the row version.
constexpr const char* kSqlCreateItem =
    "CREATE TABLE ITEM (NRORCAEVENTO VARCHAR(10) NOT NULL, NRITEM VARCHAR(10) NOT NULL, QTITEM NUMERIC(18,6), "
    "NRVERSAO INTEGER, PRIMARY KEY (NRORCAEVENTO, NRITEM))";
// The branch, the sequence, the total and the timestamp are the same as in QuoteRow, so QuoteRow
// with a seeded number and title matches the stored row in every ORCA column.
constexpr const char* kSqlInsertQuote =
    "INSERT INTO ORCA (CDFILIAL, NRORCAEVENTO, NRSEQORCAEVE, DSTITUORCEVE, VRTOTALOREV, DTEVENTO) "
    "VALUES ('0001', :P_NR, '00', :P_TITULO, 100.5, '2026-12-24 20:00:00')";
// Ordering by number keeps Titles in key order: 0000000012, then 0000000013, then 0000000014.
constexpr const char* kSqlQuotes = "SELECT NRORCAEVENTO, DSTITUORCEVE, VRTOTALOREV FROM ORCA ORDER BY NRORCAEVENTO";
constexpr const char* kSqlItems = "SELECT NRITEM, QTITEM, NRVERSAO FROM ITEM ORDER BY NRITEM";

// The key list is checked against the change set: the refusal test expects a change set without
// CDFILIAL flagged to be rejected with that name in the message.
const TableSpec kQuoteTable{"ORCA", {"CDFILIAL", "NRORCAEVENTO", "NRSEQORCAEVE"}, ""};
// No key columns are listed, so ITEM change sets depend on their own kFieldKey flags; the version
// test expects NRVERSAO to be compared and raised by one on every write.
const TableSpec kItemTable{"ITEM", {}, "NRVERSAO"};

// The quote change set as the screen sends it: key fields flagged, plus a
// lookup column the table does not have.
std::vector<FieldDef> QuoteFields() {
  return {{"CDFILIAL", FieldType::String, 4, kFieldKey},
          {"NRORCAEVENTO", FieldType::String, 10, kFieldKey},
          {"NRSEQORCAEVE", FieldType::String, 2, kFieldKey},
          {"DSTITUORCEVE", FieldType::String, 100, 0},
          {"VRTOTALOREV", FieldType::Float, 0, 0},
          {"DTEVENTO", FieldType::DateTime, 0, 0},
          {"NMFANVEN", FieldType::String, 50, 0}};
}

// Values follow the order of QuoteFields; the trailing lookup value has no ORCA column to be
// written to.
Row QuoteRow(const std::string& number, const std::string& title) {
  return {"0001", number, "00", title, 100.5, DateTime::FromDateTime(2026, 12, 24, 20, 0), "Vendedor"};
}

// Runs on SQLite, and on PostgreSQL when QEV_TEST_PG names a database.
class ChangeSetApplyTest : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    // The harness is built only after this check, so a skipped PostgreSQL run never opens a
    // database.
    if (!testing::TempDatabase::Available(GetParam())) GTEST_SKIP() << "QEV_TEST_PG is not set";
    harness = std::make_unique<ServerHarness>(GetParam());
    auto db = harness->Db();
    db->Execute(kSqlCreateQuote);
    db->Execute(kSqlCreateItem);
    harness->RegisterSessionOperator();
    // These two rows are the baseline; a test that expects Titles to be {"Casamento", "Formatura"}
    // is asserting that nothing was written.
    db->Execute(kSqlInsertQuote, {{"P_NR", "0000000012"}, {"P_TITULO", "Casamento"}});
    db->Execute(kSqlInsertQuote, {{"P_NR", "0000000013"}, {"P_TITULO", "Formatura"}});
    harness->registry.DeclareModule(kModule);
    // The shape of a confirmation: several change sets applied in one call.
    harness->registry.Register({kModule, "Salvar", {ArgChanges("ORCA"), ArgChanges("ITEM")},
                               [](MethodContext& c, std::vector<Variant>& a) {
                                 // A null argument means that table has no changes. Both sets run
                                 // in one call, so a conflict on ORCA must also leave ITEM
                                 // untouched.
                                 if (!a[0].IsNull()) ApplyOrFail(c.db(), kQuoteTable, a[0].AsChanges());
                                 if (!a[1].IsNull()) ApplyOrFail(c.db(), kItemTable, a[1].AsChanges());
                                 return Variant();
                               }});
    // The same, holding its transaction open a while before the commit.
    harness->registry.Register({kModule, "SalvarDevagar", {ArgChanges("ORCA")},
                               [](MethodContext& c, std::vector<Variant>& a) {
                                 ApplyOrFail(c.db(), kQuoteTable, a[0].AsChanges());
                                 // The sleep comes after the writes and before the method returns,
                                 // so the transaction stays uncommitted for 300 ms. That is longer
                                 // than the 100 ms head start the concurrency test gives the first
                                 // caller.
                                 std::this_thread::sleep_for(std::chrono::milliseconds(300));
                                 return Variant();
                               }});
  }

  std::vector<std::string> Titles() {
    std::vector<std::string> titles;
    DataPacket rows = harness->Db()->Query(kSqlQuotes);
    for (size_t i = 0; i < rows.RowCount(); ++i) titles.push_back(rows.Value(i, "DSTITUORCEVE").AsString());
    return titles;
  }

  json Save(const Variant& quote, const Variant& items) {
    // Arguments are positional in declared order, ORCA then ITEM; pass Variant() for a table with
    // no changes.
    return harness->Call(kModule, "Salvar", json::array({ToJson(quote), ToJson(items)}));
  }

  std::unique_ptr<ServerHarness> harness;
};

TEST_P(ChangeSetApplyTest, AppliesInsertsModificationsAndDeletionsByKey) {
  ChangeSet changes(QuoteFields());
  changes.Modified().push_back({QuoteRow("0000000012", "Casamento"), QuoteRow("0000000012", "Bodas")});
  changes.Deleted().push_back(QuoteRow("0000000013", "Formatura"));
  changes.Inserted().push_back(QuoteRow("0000000014", "Aniversário"));

  auto db = harness->Db();
  // Applied directly, outside any RPC call; the outcome counts rows, one per kind here.
  ApplyOutcome outcome = ChangeSetApplier(*db).Apply(kQuoteTable, changes);
  EXPECT_FALSE(outcome.conflict);
  EXPECT_EQ(outcome.updated, 1u);
  EXPECT_EQ(outcome.deleted, 1u);
  EXPECT_EQ(outcome.inserted, 1u);
  // 0000000013 is gone, 0000000012 has its new title, and 0000000014 follows it in key order.
  EXPECT_EQ(Titles(), (std::vector<std::string>{"Bodas", "Aniversário"}));
}

TEST_P(ChangeSetApplyTest, ARowChangedByAnotherUserIsAConflictAndTheCallWritesNothing) {
  ChangeSet items({{"NRORCAEVENTO", FieldType::String, 10, kFieldKey}, {"NRITEM", FieldType::String, 10, kFieldKey},
                   {"QTITEM", FieldType::Float, 0, 0}});
  items.Inserted().push_back({"0000000012", "0000000001", 3.0});
  ChangeSet quote(QuoteFields());
  // Loaded as "Casamento"; meanwhile someone else saved another title.
  harness->Db()->Execute("UPDATE ORCA SET DSTITUORCEVE = 'Outro' WHERE NRORCAEVENTO = '0000000012'");
  quote.Modified().push_back({QuoteRow("0000000012", "Casamento"), QuoteRow("0000000012", "Bodas")});
  quote.Inserted().push_back(QuoteRow("0000000015", "Batizado"));

  // The ITEM insert would succeed on its own; the expectations below require that neither it nor
  // the 0000000015 insert survives the ORCA conflict.
  json reply = Save(quote, items);
  ASSERT_TRUE(reply.contains("error")) << reply.dump();
  EXPECT_EQ(reply["error"]["code"], kBusinessError);
  // The row is named by its number and sequence joined with a slash.
  EXPECT_EQ(reply["error"]["message"],
            "O orçamento 0000000012/00 foi alterado por outro usuário. Recarregue e tente novamente.");
  EXPECT_EQ(Titles(), (std::vector<std::string>{"Outro", "Formatura"}));
  EXPECT_EQ(harness->Db()->Query(kSqlItems).RowCount(), 0u);
}

TEST_P(ChangeSetApplyTest, TwoUsersSavingTheSameQuoteAtOnceLoseNoUpdate) {
  auto save = [&](const std::string& title, json& reply) {
    ChangeSet changes(QuoteFields());
    changes.Modified().push_back({QuoteRow("0000000012", "Casamento"), QuoteRow("0000000012", title)});
    reply = harness->Call(kModule, "SalvarDevagar", json::array({ToJson(changes)}));
  };
  json first;
  json second;
  // The first save runs on its own thread and holds its transaction open through SalvarDevagar's
  // sleep.
  std::thread slow([&] { save("Primeiro", first); });
  // The second starts while the first holds its transaction open.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  save("Segundo", second);
  slow.join();

  ASSERT_TRUE(first.contains("result")) << first.dump();
  // Both callers loaded "Casamento". The second must be refused rather than overwrite the first
  // caller's title.
  ASSERT_TRUE(second.contains("error")) << second.dump();
  EXPECT_EQ(second["error"]["code"], kBusinessError);
  // Index 0 is 0000000012 because Titles is ordered by number.
  EXPECT_EQ(Titles()[0], "Primeiro");
}

TEST_P(ChangeSetApplyTest, ConflictsNameWhatHappenedToTheRow) {
  struct Case {
    const char* name;
    ChangeSet changes;
    const char* text;
  };
  ChangeSet deleted_twice(QuoteFields());
  // 0000000099 was never seeded, so deleting it reads as a row another user already removed.
  deleted_twice.Deleted().push_back(QuoteRow("0000000099", "Sumiu"));
  ChangeSet modified_gone(QuoteFields());
  // Modifying a missing row is reported with the same text as a deletion.
  modified_gone.Modified().push_back({QuoteRow("0000000099", "Sumiu"), QuoteRow("0000000099", "Voltou")});
  ChangeSet inserted_twice(QuoteFields());
  // 0000000013 is already stored, so inserting it again is a duplicate.
  inserted_twice.Inserted().push_back(QuoteRow("0000000013", "Formatura"));
  const std::vector<Case> cases = {
      {"deleted by another user", deleted_twice, "O orçamento 0000000099/00 foi excluído por outro usuário."},
      {"modified row gone", modified_gone, "O orçamento 0000000099/00 foi excluído por outro usuário."},
      {"inserted by another user", inserted_twice, "O orçamento 0000000013/00 já foi incluído por outro usuário."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    json reply = Save(c.changes, Variant());
    ASSERT_TRUE(reply.contains("error")) << reply.dump();
    // rfind with position 0 tests for a prefix, so the message may continue past the expected
    // text.
    EXPECT_EQ(reply["error"]["message"].get<std::string>().rfind(c.text, 0), 0u) << reply["error"]["message"];
  }
  // None of the refused calls changed the seeded rows.
  EXPECT_EQ(Titles(), (std::vector<std::string>{"Casamento", "Formatura"}));
}

TEST_P(ChangeSetApplyTest, ValuesThatOnlyLookDifferentAfterTheRoundTripAreNoConflict) {
  // The client loaded the total as an integer and the date as it travels; the
  // database holds a REAL and a timestamp text.
  Row loaded{"0001", "0000000012", "00", "Casamento", int64_t{0}, DateTime::FromDateTime(2026, 12, 24, 20, 0), Variant()};
  // Setting the stored total to 0 makes it equal in value to the loaded integer 0, while the
  // stored column keeps its numeric type.
  harness->Db()->Execute("UPDATE ORCA SET VRTOTALOREV = 0 WHERE NRORCAEVENTO = '0000000012'");
  Row current = loaded;
  // Index 3 is DSTITUORCEVE, so the title is the only value that differs between loaded and
  // current.
  current[3] = "Bodas";
  ChangeSet changes(QuoteFields());
  changes.Modified().push_back({loaded, current});
  json reply = Save(changes, Variant());
  ASSERT_TRUE(reply.contains("result")) << reply.dump();
  EXPECT_EQ(Titles()[0], "Bodas");
}

TEST_P(ChangeSetApplyTest, ARowVersionDecidesAndIsRaisedOnEveryWrite) {
  ChangeSet insert({{"NRORCAEVENTO", FieldType::String, 10, kFieldKey}, {"NRITEM", FieldType::String, 10, kFieldKey},
                    {"QTITEM", FieldType::Float, 0, 0}});
  // This insert carries no NRVERSAO. The next save loads version 1 and succeeds, which shows the
  // insert left the row at version 1.
  insert.Inserted().push_back({"0000000012", "0000000001", 3.0});
  ASSERT_TRUE(Save(Variant(), insert).contains("result"));

  std::vector<FieldDef> versioned = {{"NRORCAEVENTO", FieldType::String, 10, kFieldKey},
                                     {"NRITEM", FieldType::String, 10, kFieldKey},
                                     {"QTITEM", FieldType::Float, 0, 0},
                                     {"NRVERSAO", FieldType::Integer, 0, 0}};
  ChangeSet first(versioned);
  // The current side still says version 1. The applier raises it, which is why the final check
  // reads 2.
  first.Modified().push_back({{"0000000012", "0000000001", 3.0, 1}, {"0000000012", "0000000001", 4.0, 1}});
  ASSERT_TRUE(Save(Variant(), first).contains("result"));

  // A second client loaded version 1 too, with the same quantity the first one wrote.
  ChangeSet stale(versioned);
  // The loaded quantity 4.0 equals the stored one, so only the version (loaded 1, stored 2) can
  // reveal that this client is stale.
  stale.Modified().push_back({{"0000000012", "0000000001", 4.0, 1}, {"0000000012", "0000000001", 5.0, 1}});
  json reply = Save(Variant(), stale);
  ASSERT_TRUE(reply.contains("error")) << reply.dump();

  DataPacket items = harness->Db()->Query(kSqlItems);
  // The stale write left no trace: the quantity is still 4.0 and the version is still 2.
  EXPECT_EQ(items.Value(0, "QTITEM").AsFloat(), 4.0);
  EXPECT_EQ(items.Value(0, "NRVERSAO").AsInteger(), 2);
}

TEST_P(ChangeSetApplyTest, WithoutKeyFieldsRowsAreFoundByEveryOriginalValue) {
  std::vector<FieldDef> fields = {{"NRORCAEVENTO", FieldType::String, 10, 0}, {"DSTITUORCEVE", FieldType::String, 100, 0}};
  ChangeSet changes(fields);
  changes.Deleted().push_back({"0000000013", "Formatura"});
  auto db = harness->Db();
  // With no key in either the TableSpec or the fields, the row to delete is matched on both
  // NRORCAEVENTO and DSTITUORCEVE.
  EXPECT_FALSE(ChangeSetApplier(*db).Apply({"ORCA", {}, ""}, changes).conflict);
  EXPECT_EQ(Titles(), (std::vector<std::string>{"Casamento"}));
}

TEST_P(ChangeSetApplyTest, AChangeSetWithoutItsKeyOrAnyColumnIsRefused) {
  // No field is flagged as a key while ORCA's spec lists three, so the refusal must name a missing
  // key column.
  ChangeSet no_key({{"NRORCAEVENTO", FieldType::String, 10, 0}, {"DSTITUORCEVE", FieldType::String, 100, 0}});
  no_key.Deleted().push_back({"0000000013", "Formatura"});
  json reply = Save(no_key, Variant());
  ASSERT_TRUE(reply.contains("error"));
  EXPECT_NE(reply["error"]["message"].get<std::string>().find("CDFILIAL"), std::string::npos);

  ChangeSet unnumbered(QuoteFields());
  // NRORCAEVENTO is null in an insert, and the insert is refused with an exact message naming the
  // table and the field.
  unnumbered.Inserted().push_back({"0001", Variant(), "00", "Novo", 0.0, Variant(), Variant()});
  reply = Save(unnumbered, Variant());
  ASSERT_TRUE(reply.contains("error"));
  EXPECT_EQ(reply["error"]["message"], "Inclusão em ORCA sem o campo-chave NRORCAEVENTO.");

  // The only column is one ORCA lacks, so there is nothing to write and the set is refused instead
  // of being treated as empty.
  ChangeSet foreign({{"NMFANVEN", FieldType::String, 50, 0}});
  foreign.Inserted().push_back({"Vendedor"});
  reply = Save(foreign, Variant());
  ASSERT_TRUE(reply.contains("error"));
  EXPECT_NE(reply["error"]["message"].get<std::string>().find("nenhuma coluna de ORCA"), std::string::npos);
  EXPECT_EQ(Titles(), (std::vector<std::string>{"Casamento", "Formatura"}));
}

// The engine name becomes the test-name suffix; PostgreSQL instances skip in SetUp unless it is
// configured.
INSTANTIATE_TEST_SUITE_P(Engines, ChangeSetApplyTest, ::testing::Values(testing::kSqlite, testing::kPostgres),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
}  // namespace qev::server
