// The screen's lookup query over the shared connection.
#include "framework/query/query.h"

#include <gtest/gtest.h>

#include "db/database.h"

namespace qev::fw {
namespace {

class QueryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    db_ = db::OpenDatabase("sqlite::memory:");
    db_->ExecuteScript(
        "CREATE TABLE FILIAL (CDFILIAL VARCHAR(4) PRIMARY KEY, NMFILIAL VARCHAR(30), VRMETA REAL, DTABERTURA TIMESTAMP);"
        "INSERT INTO FILIAL VALUES ('0001', 'São Paulo', 1500.5, '2020-03-01 08:00:00');"
        "INSERT INTO FILIAL VALUES ('0002', 'Campinas', NULL, NULL);"
        "INSERT INTO FILIAL VALUES ('0003', 'Valinhos', 10, '2023-01-02 00:00:00');");
  }
  std::unique_ptr<db::Database> db_;
};

TEST_F(QueryTest, OpensWithParametersAndWalksTheRows) {
  Query q(*db_, "SELECT CDFILIAL, NMFILIAL FROM FILIAL WHERE CDFILIAL >= :P_CDFILIAL ORDER BY CDFILIAL");
  q.ParamByName("P_CDFILIAL").SetAsString("0002");
  q.Open();
  ASSERT_TRUE(q.Active());
  EXPECT_EQ(q.RecordCount(), 2);
  std::vector<std::string> names;
  for (q.First(); !q.Eof(); q.Next()) names.push_back(q.FieldByName("NMFILIAL").AsString());
  EXPECT_EQ(names, (std::vector<std::string>{"Campinas", "Valinhos"}));
  // Past the end the cursor stays on the last row.
  EXPECT_EQ(q.FieldByName("cdfilial").AsString(), "0003");
  q.Prior();
  EXPECT_FALSE(q.Eof());
  EXPECT_EQ(q.RecNo(), 1);
}

TEST_F(QueryTest, ReadsValuesByTypeAndNulls) {
  Query q(*db_, "SELECT NMFILIAL, VRMETA, DTABERTURA FROM FILIAL WHERE CDFILIAL = :P_CDFILIAL");
  q.ParamByName("P_CDFILIAL").SetValue("0001");
  q.Open();
  EXPECT_DOUBLE_EQ(q.FieldByName("VRMETA").AsFloat(), 1500.5);
  EXPECT_EQ(q.FieldByName("DTABERTURA").AsDateTime(), DateTime::FromDateTime(2020, 3, 1, 8, 0, 0));
  EXPECT_EQ(q.FieldByName("NMFILIAL").Size(), 30);
  q.ParamByName("P_CDFILIAL").SetValue("0002");
  q.Open();  // again, with the new value
  EXPECT_TRUE(q.FieldByName("VRMETA").IsNull());
  EXPECT_EQ(q.FieldByName("DTABERTURA").AsDateTime(), DateTime());
}

TEST_F(QueryTest, AnEmptyResultReadsAsNulls) {
  Query q(*db_, "SELECT CDFILIAL, NMFILIAL FROM FILIAL WHERE CDFILIAL = :P_CDFILIAL");
  q.Open();  // the parameter was never set: null matches nothing
  EXPECT_TRUE(q.IsEmpty());
  EXPECT_TRUE(q.Eof());
  EXPECT_EQ(q.RecNo(), 0);
  EXPECT_TRUE(q.FieldByName("NMFILIAL").IsNull());
  EXPECT_EQ(q.FieldByName("NMFILIAL").AsString(), "");
  EXPECT_EQ(q.ToPacket().Fields().size(), 2u);
}

TEST_F(QueryTest, GivesItsRowsAsAPacketForALookupList) {
  Query q(*db_);
  q.SetSQL(std::vector<std::string>{"SELECT CDFILIAL, NMFILIAL", "FROM FILIAL", "ORDER BY CDFILIAL"});
  q.Open();
  const DataPacket& p = q.ToPacket();
  ASSERT_EQ(p.RowCount(), 3u);
  EXPECT_EQ(p.Fields()[0], (FieldDef{"CDFILIAL", FieldType::String, 4, 0}));
  EXPECT_EQ(p.Value(1, "NMFILIAL").AsString(), "Campinas");
}

TEST_F(QueryTest, ChangingTheSqlClosesAndKeepsParametersThatRemain) {
  Query q(*db_, "SELECT NMFILIAL FROM FILIAL WHERE CDFILIAL = :P_CDFILIAL");
  q.ParamByName("p_cdfilial").SetAsString("0003");
  q.Open();
  q.SetSQL("SELECT NMFILIAL FROM FILIAL WHERE CDFILIAL = :P_CDFILIAL OR NMFILIAL = :P_NOME");
  EXPECT_FALSE(q.Active());
  EXPECT_EQ(q.ParamNames(), (std::vector<std::string>{"P_CDFILIAL", "P_NOME"}));
  EXPECT_EQ(q.ParamByName("P_CDFILIAL").AsString(), "0003");
  EXPECT_TRUE(q.ParamByName("P_NOME").Value().IsNull());
}

TEST_F(QueryTest, MisuseIsReported) {
  Query q(*db_, "SELECT NMFILIAL FROM FILIAL");
  EXPECT_THROW(q.FieldByName("NMFILIAL"), QueryError);  // not open
  EXPECT_THROW(q.ParamByName("P_X"), QueryError);
  q.Open();
  EXPECT_THROW(q.FieldByName("NAO_EXISTE"), QueryError);
  q.Close();
  EXPECT_EQ(q.RecordCount(), 0);
  Query broken(*db_, "SELECT X FROM NAO_EXISTE");
  EXPECT_THROW(broken.Open(), db::DatabaseError);
  EXPECT_FALSE(broken.Active());
}

TEST(QueryReadOnly, RefusesSqlThatChangesData) {
  struct Case {
    const char* sql;
    bool allowed;
  };
  const Case cases[] = {
      {"SELECT CDFILIAL FROM FILIAL", true},
      {"  select cdfilial from filial;", true},
      {"WITH F AS (SELECT CDFILIAL FROM FILIAL) SELECT * FROM F", true},
      {"SELECT 'DELETE FROM FILIAL' AS TXT, \"UPDATE\" FROM FILIAL -- DROP TABLE FILIAL", true},
      {"DELETE FROM FILIAL", false},
      {"UPDATE FILIAL SET NMFILIAL = 'x'", false},
      {"SELECT 1; DELETE FROM FILIAL", false},
      {"SELECT * INTO COPIA FROM FILIAL", false},
      {"WITH D AS (DELETE FROM FILIAL RETURNING *) SELECT * FROM D", false},
      {"PRAGMA writable_schema = 1", false},
      {"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sql);
    if (c.allowed) {
      EXPECT_NO_THROW(RequireReadOnly(c.sql));
    } else {
      EXPECT_THROW(RequireReadOnly(c.sql), QueryError);
    }
  }
}

TEST_F(QueryTest, OpeningWriteSqlChangesNothing) {
  Query q(*db_, "DELETE FROM FILIAL");
  EXPECT_THROW(q.Open(), QueryError);
  EXPECT_EQ(db_->Query("SELECT CDFILIAL FROM FILIAL").RowCount(), 3u);
}

}  // namespace
}  // namespace qev::fw
