// Failures come back as DatabaseError with the engine's text, and nothing bad is stored.
#include <gtest/gtest.h>

#include <cmath>

#include "backend_fixture.h"
#include "db/schema_builder.h"

namespace qev::db {
namespace {

using testing::BackendTest;

class StatementErrorsTest : public BackendTest {
 protected:
  void SetUp() override {
    BackendTest::SetUp();
    // Returns before building anything when BackendTest::SetUp skipped the engine.
    if (IsSkipped()) return;
    // CD holds 4 characters, so the 5-character "00002" case is too long. The seed row '0001' is
    // the one the duplicate-key case collides with.
    TableSpec t = Table("T").Cols({S("CD", 4), F("VR"), D("DT")}).Key({"CD"});
    for (const auto& sql : CreateStatements(t, db().Dialect())) db().Execute(sql);
    db().Execute("INSERT INTO T (CD, VR) VALUES ('0001', 1)");
  }
};

// A statement that must be refused, and a piece of text its error has to contain. An empty
// message_part passes for any text because find("") returns 0.
struct ErrorCase {
  const char* what;
  const char* sql;
  Params params;
  const char* message_part;  // empty: any text
};

TEST_P(StatementErrorsTest, RefusedStatementsRaiseDatabaseError) {
  const std::vector<ErrorCase> cases = {
      {"syntax", "SELEC CD FROM T", {}, ""},
      {"missing table", "SELECT X FROM NAO_EXISTE", {}, ""},
      {"missing parameter", "SELECT CD FROM T WHERE CD = :P_CD", {}, ":P_CD"},
      {"duplicate key", "INSERT INTO T (CD) VALUES ('0001')", {}, ""},
      {"text too long", "INSERT INTO T (CD) VALUES (:P_CD)", {{"P_CD", "00002"}}, ""},
      {"text in a number column", "INSERT INTO T (CD, VR) VALUES ('0002', :P_VR)", {{"P_VR", "abc"}}, ""},
      {"not a finite number", "INSERT INTO T (CD, VR) VALUES ('0002', :P_VR)", {{"P_VR", std::nan("")}}, "P_VR"},
      {"invalid UTF-8", "INSERT INTO T (CD) VALUES (:P_CD)", {{"P_CD", std::string("\xC3\x28")}}, "UTF-8"},
      {"NUL in text", "INSERT INTO T (CD) VALUES (:P_CD)", {{"P_CD", std::string("a\0b", 3)}}, "NUL"},
      {"an array", "INSERT INTO T (CD) VALUES (:P_CD)", {{"P_CD", VariantArray{Variant(1)}}}, "P_CD"},
      {"two statements", "DELETE FROM T; DELETE FROM T", {}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      db().Execute(c.sql, c.params);
      // Reached only when Execute returned normally, meaning the engine accepted a statement it
      // should have refused.
      ADD_FAILURE() << "no error";
    } catch (const DatabaseError& e) {
      EXPECT_NE(std::string(e.what()), "");
      EXPECT_NE(std::string(e.what()).find(c.message_part), std::string::npos) << e.what();
    }
  }
  // Whatever each case attempted, T must still hold only the seed row. For instance, the "two
  // statements" case must not run even its first DELETE.
  DataPacket rows = db().Query("SELECT CD FROM T");
  ASSERT_EQ(rows.RowCount(), 1u) << "a refused statement left a row behind";
  EXPECT_EQ(rows.Rows()[0][0].AsString(), "0001");
}

TEST_P(StatementErrorsTest, ParameterNamesMatchWhateverTheirCase) {
  // The placeholder is lower case and the key upper case. The second query reverses that and adds
  // an unused key, P_EXTRA, which must not be an error either.
  DataPacket p = db().Query("SELECT CD FROM T WHERE CD = :p_cd", {{"P_CD", "0001"}});
  EXPECT_EQ(p.RowCount(), 1u);
  p = db().Query("SELECT CD FROM T WHERE CD = :P_CD", {{"p_cd", "0001"}, {"P_EXTRA", 1}});
  EXPECT_EQ(p.RowCount(), 1u);
}

TEST_P(StatementErrorsTest, ExecuteCountsAffectedRows) {
  db().Execute("INSERT INTO T (CD) VALUES ('0002')");
  // '0001' from SetUp and '0002' inserted above both satisfy CD >= '0001', so 2 rows change. A
  // DELETE that matches nothing returns 0 rather than failing.
  EXPECT_EQ(db().Execute("UPDATE T SET VR = 5 WHERE CD >= :P_CD", {{"P_CD", "0001"}}), 2);
  EXPECT_EQ(db().Execute("DELETE FROM T WHERE CD = 'none'"), 0);
}

QEV_ON_BOTH_ENGINES(StatementErrorsTest);

}  // namespace
}  // namespace qev::db
