// Values of every kind through parameters and back, with the same packet on both engines.
#include <gtest/gtest.h>

#include "backend_fixture.h"
#include "db/schema_builder.h"

namespace qev::db {
namespace {

using testing::BackendTest;

class ValueRoundTripTest : public BackendTest {
 protected:
  void SetUp() override {
    BackendTest::SetUp();
    if (IsSkipped()) return;
    // ID is the key and N an integer column. The others cover 40-character text, memo, float and
    // date, so each case has a column of its own kind.
    TableSpec t = Table("T").Cols({I("ID"), S("S", 40), M("M"), F("F"), I("N"), D("D")}).Key({"ID"});
    for (const auto& sql : CreateStatements(t, db().Dialect())) db().Execute(sql);
  }

  // Stores the value into one column of a row with ID 1 and reads that column back. The caller
  // deletes the row afterwards, otherwise the next case would collide on ID 1.
  Variant StoreAndRead(const std::string& column, const Variant& value) {
    // The column name is spliced into the SQL text, so it must be one of T's columns; only the
    // value goes through a parameter.
    db().Execute("INSERT INTO T (ID, " + column + ") VALUES (1, :P_V)", {{"P_V", value}});
    DataPacket p = db().Query("SELECT " + column + " FROM T WHERE ID = 1");
    EXPECT_EQ(p.RowCount(), 1u);
    return p.Rows()[0][0];
  }
};

struct StoredCase {
  const char* column;
  Variant value;
  Variant expected;
};

TEST_P(ValueRoundTripTest, EveryKindComesBackFromItsColumn) {
  const std::string longText(5000, 'x');
  // Most values come back unchanged. An integer 7 in the float column comes back as 7.0, and
  // booleans come back as the integers 1 and 0. 9007199254740993 is 2^53 + 1, which a double
  // cannot hold exactly, so it survives only if the parameter and the N column keep it an integer
  // the whole way.
  const std::vector<StoredCase> cases = {
      {"S", "Ação à vista: R$ 1.234,56", "Ação à vista: R$ 1.234,56"},
      {"S", "", ""},
      {"S", "it's \"quoted\"", "it's \"quoted\""},
      {"S", Variant(), Variant()},
      {"M", longText, longText},
      {"F", 1234.5, 1234.5},
      {"F", -0.000001, -0.000001},
      {"F", 999999999999.25, 999999999999.25},
      {"F", 7, 7.0},
      {"N", int64_t{9007199254740993}, int64_t{9007199254740993}},
      {"N", true, int64_t{1}},
      {"N", false, int64_t{0}},
      {"D", DateTime::FromDateTime(2024, 2, 29, 23, 59, 59), DateTime::FromDateTime(2024, 2, 29, 23, 59, 59)},
      {"D", DateTime::FromDate(1900, 1, 1), DateTime::FromDate(1900, 1, 1)},
      // The zero date is "no date".
      {"D", DateTime(), Variant()},
  };
  for (const auto& c : cases) {
    // Several cases share a column, so the trace shows the column, the value's kind and its text
    // to tell them apart.
    SCOPED_TRACE(std::string(c.column) + " <- " + c.value.KindName() + " " + c.value.AsString());
    EXPECT_EQ(StoreAndRead(c.column, c.value), c.expected);
    // Clears T so the next case can insert ID 1 again.
    db().Execute("DELETE FROM T");
  }
}

TEST_P(ValueRoundTripTest, FieldTypesFollowTheDeclaredColumns) {
  // T is empty here, so the field definitions must come from the declared columns rather than from
  // values. Only S carries a size, 40; the others report 0.
  DataPacket p = db().Query("SELECT ID, S, M, F, N, D FROM T");
  const std::vector<FieldDef> expected = {
      {"ID", FieldType::Integer, 0, 0}, {"S", FieldType::String, 40, 0}, {"M", FieldType::Memo, 0, 0},
      {"F", FieldType::Float, 0, 0},    {"N", FieldType::Integer, 0, 0}, {"D", FieldType::DateTime, 0, 0}};
  EXPECT_EQ(p.Fields(), expected);
  EXPECT_EQ(p.RowCount(), 0u);
}

TEST_P(ValueRoundTripTest, ExpressionsTakeTheTypeOfTheirValues) {
  // The single inserted row makes the SELECT ... FROM T below yield exactly one row.
  db().Execute("INSERT INTO T (ID, S, F, D) VALUES (1, 'a', 2.5, :P_D)",
               {{"P_D", DateTime::FromDateTime(2025, 6, 7, 8, 9, 10)}});
  // Each expression's field type must follow the kind of value it carries: bound parameters,
  // COUNT, MAX over the date column, SUM over the float column and a text concatenation.
  DataPacket p = db().Query(
      "SELECT :P_I AS I, :P_F AS F, :P_S AS S, :P_D AS D, (SELECT COUNT(*) FROM T) AS QT, "
      "(SELECT MAX(D) FROM T) AS DTMAX, (SELECT SUM(F) FROM T) AS VRSOMA, S || 'b' AS TXT FROM T",
      {{"P_I", 42}, {"P_F", 0.1}, {"P_S", "texto"}, {"P_D", DateTime::FromDate(2030, 1, 2)}});
  ASSERT_EQ(p.RowCount(), 1u);
  // In select-list order. With one row, COUNT(*) is 1, MAX(D) is the inserted date, SUM(F) is that
  // row's 2.5, and 'a' || 'b' gives "ab".
  const std::vector<std::pair<FieldType, Variant>> expected = {
      {FieldType::Integer, int64_t{42}},
      {FieldType::Float, 0.1},
      {FieldType::String, "texto"},
      {FieldType::DateTime, DateTime::FromDate(2030, 1, 2)},
      {FieldType::Integer, int64_t{1}},
      {FieldType::DateTime, DateTime::FromDateTime(2025, 6, 7, 8, 9, 10)},
      {FieldType::Float, 2.5},
      {FieldType::String, "ab"},
  };
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(p.Fields()[i].name);
    EXPECT_EQ(p.Fields()[i].type, expected[i].first);
    EXPECT_EQ(p.Rows()[0][i], expected[i].second);
  }
}

TEST_P(ValueRoundTripTest, FieldNamesAreUpperCase) {
  // Lower-case column names and aliases must come back upper case.
  DataPacket p = db().Query("SELECT id, s AS nome FROM T");
  ASSERT_EQ(p.Fields().size(), 2u);
  EXPECT_EQ(p.Fields()[0].name, "ID");
  EXPECT_EQ(p.Fields()[1].name, "NOME");
}

TEST_P(ValueRoundTripTest, DatesCompareAsDatesThroughParameters) {
  for (int day = 1; day <= 3; ++day) {
    db().Execute("INSERT INTO T (ID, D) VALUES (:P_ID, :P_D)",
                 {{"P_ID", day}, {"P_D", DateTime::FromDateTime(2024, 12, day, 20, 0, 0)}});
  }
  // Rows fall on December 1, 2 and 3 at 20:00. The range from December 2 at 00:00 up to, but not
  // including, December 3 at 00:00 holds only ID 2, which requires the engine to compare the
  // values as dates.
  DataPacket p = db().Query("SELECT ID FROM T WHERE D >= :P_DE AND D < :P_ATE ORDER BY D",
                            {{"P_DE", DateTime::FromDate(2024, 12, 2)}, {"P_ATE", DateTime::FromDate(2024, 12, 3)}});
  ASSERT_EQ(p.RowCount(), 1u);
  EXPECT_EQ(p.Rows()[0][0].AsInteger(), 2);
}

QEV_ON_BOTH_ENGINES(ValueRoundTripTest);

}  // namespace
}  // namespace qev::db
