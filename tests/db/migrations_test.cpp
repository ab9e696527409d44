// Schema migrations: idempotent, safe to run concurrently, same tables on both engines.
#include <gtest/gtest.h>

#include <thread>

#include "backend_fixture.h"
#include "db/migrations.h"
#include "db/schema_tables.h"

namespace qev::db {
namespace {

using testing::BackendTest;

// Every declared table from the four groups, in group order.
std::vector<TableSpec> AllTables() {
  std::vector<TableSpec> all;
  for (auto group : {RegisterTables(), SecurityTables(), QuoteTables(), ItemToolTables()})
    all.insert(all.end(), group.begin(), group.end());
  return all;
}

// The field a query is expected to report for a declared column: only text keeps its size, and
// flags are always 0, so no key flag is expected even on key columns.
FieldDef ExpectedField(const ColumnSpec& c) {
  switch (c.kind) {
    case ColumnKind::kText:
      return {c.name, FieldType::String, c.size, 0};
    case ColumnKind::kMemo:
      return {c.name, FieldType::Memo, 0, 0};
    case ColumnKind::kNumber:
      return {c.name, FieldType::Float, 0, 0};
    case ColumnKind::kInteger:
      return {c.name, FieldType::Integer, 0, 0};
    case ColumnKind::kTimestamp:
      return {c.name, FieldType::DateTime, 0, 0};
  }
  // Reached only for a kind outside the switch, giving an empty field definition.
  return {};
}

class MigrationsTest : public BackendTest {};

TEST_P(MigrationsTest, BringsAnEmptyDatabaseToTheLatestVersionOnce) {
  // An empty database reports version 0.
  EXPECT_EQ(SchemaVersion(db()), 0);
  Migrate(db());
  EXPECT_EQ(SchemaVersion(db()), LatestSchemaVersion());
  db().Execute("INSERT INTO FILIAL (CDFILIAL, NMFILIAL) VALUES ('0001', 'Matriz')");
  Migrate(db());  // again: nothing changes, nothing is lost
  EXPECT_EQ(SchemaVersion(db()), LatestSchemaVersion());
  // SCHEMAVERSION keeps one row per migration, so a repeated run adds none.
  EXPECT_EQ(db().Query("SELECT NRVERSAO FROM SCHEMAVERSION").RowCount(), Migrations().size());
  EXPECT_EQ(db().Query("SELECT CDFILIAL FROM FILIAL").RowCount(), 1u);
}

TEST_P(MigrationsTest, EveryTableReadsWithTheDeclaredFields) {
  Migrate(db());
  for (const TableSpec& t : AllTables()) {
    SCOPED_TRACE(t.name);
    std::vector<FieldDef> expected;
    for (const auto& c : t.columns) {
      if (t.name == "OPERADOR" && c.name == "CDSENHOPER") continue;  // dropped by migration 7
      expected.push_back(ExpectedField(c));
    }
    // SELECT * must give exactly the declared fields in declared order, with the same kinds on
    // both engines.
    EXPECT_EQ(db().Query("SELECT * FROM " + t.name).Fields(), expected);
  }
}

TEST_P(MigrationsTest, RefusesADatabaseNewerThanTheProgram) {
  Migrate(db());
  // A version above the newest this program knows must make Migrate refuse with a DatabaseError.
  db().Execute("INSERT INTO SCHEMAVERSION (NRVERSAO, DSMIGRACAO) VALUES (:P_V, 'future')",
               {{"P_V", LatestSchemaVersion() + 1}});
  EXPECT_THROW(Migrate(db()), DatabaseError);
}

TEST_P(MigrationsTest, SeveralConnectionsMayMigrateAtOnce) {
  // Both connections are opened before any migration, because on SQLite the first Connect moves
  // db() to a new, empty file.
  auto first = scratch_->Connect();
  auto second = scratch_->Connect();
  std::string error;
  auto run = [&error](Database* d) {
    try {
      Migrate(*d);
    } catch (const std::exception& e) {
      error = e.what();
    }
  };
  std::thread a(run, first.get());
  std::thread b(run, second.get());
  a.join();
  b.join();
  EXPECT_EQ(error, "");
  // The result is read through db(), which sees the same database as the two connections.
  EXPECT_EQ(SchemaVersion(db()), LatestSchemaVersion());
}

TEST_P(MigrationsTest, DetailRowsGoWithTheirQuote) {
  Migrate(db());
  db().Execute("INSERT INTO ORCAEVENTO (CDFILIAL, NRORCAEVENTO, NRSEQORCAEVE) VALUES ('0001', '0000000001', '00')");
  db().Execute(
      "INSERT INTO ITORCAEVENTO (CDFILIAL, NRORCAEVENTO, NRSEQORCAEVE, NRITEMORCEVE) "
      "VALUES ('0001', '0000000001', '00', '0000000001')");
  // An item whose quote does not exist must be rejected by the foreign key.
  EXPECT_THROW(db().Execute("INSERT INTO ITORCAEVENTO (CDFILIAL, NRORCAEVENTO, NRSEQORCAEVE, NRITEMORCEVE) "
                            "VALUES ('0001', '0000000002', '00', '0000000001')"),
               DatabaseError)
      << "an item without its quote";
  // A new quote starts with version 1 without one being given.
  EXPECT_EQ(db().Query("SELECT NRVERSAO FROM ORCAEVENTO").Rows()[0][0].AsInteger(), 1);
  db().Execute("DELETE FROM ORCAEVENTO");
  // Deleting the quote also removes its items.
  EXPECT_EQ(db().Query("SELECT NRITEMORCEVE FROM ITORCAEVENTO").RowCount(), 0u);
}

QEV_ON_BOTH_ENGINES(MigrationsTest);

}  // namespace
}  // namespace qev::db
