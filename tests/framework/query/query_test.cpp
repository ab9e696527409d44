// The screen's lookup query: a named lookup the server runs, walked with a cursor.
#include "framework/query/query.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace qev::fw {
namespace {

// Branches as the server would answer "FILIAL.Acima" (the branches from P_CDFILIAL on);
// every call is remembered.
class FakeLookups : public LookupSource {
 public:
  // One recorded request: the lookup name and the parameters exactly as Query sent them.
  struct Call {
    std::string name;
    LookupParams params;
  };

  // Every request is recorded first. Then any name other than FILIAL.Acima throws runtime_error,
  // and that includes raw SQL. Rows are kept when their code compares, as a string, at or above
  // P_CDFILIAL, so 0002 keeps two of the three rows.
  DataPacket Open(const std::string& name, const LookupParams& params) override {
    calls.push_back({name, params});
    if (name != "FILIAL.Acima") throw std::runtime_error("Consulta não registrada no servidor: " + name + ".");
    std::string from;
    for (const auto& [param, value] : params) {
      if (param == "P_CDFILIAL") from = value.AsString();
    }
    DataPacket rows({{"CDFILIAL", FieldType::String, 4, 0},
                     {"NMFILIAL", FieldType::String, 30, 0},
                     {"VRMETA", FieldType::Float, 0, 0},
                     {"DTABERTURA", FieldType::DateTime, 0, 0}});
    // The second row leaves the amount and the date null, so reads of null values can be tested
    // after reopening.
    const Row all[] = {{"0001", "São Paulo", 1500.5, DateTime::FromDateTime(2020, 3, 1, 8, 0, 0)},
                       {"0002", "Campinas", Variant(), Variant()},
                       {"0003", "Valinhos", 10.0, DateTime::FromDateTime(2023, 1, 2, 0, 0, 0)}};
    for (const Row& row : all) {
      if (row[0].AsString() >= from) rows.AddRow(row);
    }
    return rows;
  }

  std::vector<Call> calls;
};

class QueryTest : public ::testing::Test {
 protected:
  FakeLookups lookups_;
};

TEST_F(QueryTest, AsksTheServerForTheNamedLookupAndWalksItsRows) {
  Query q(lookups_, "FILIAL.Acima");
  q.ParamByName("P_CDFILIAL").SetAsString("0002");
  q.Open();
  ASSERT_TRUE(q.Active());
  ASSERT_EQ(lookups_.calls.size(), 1u);
  EXPECT_EQ(lookups_.calls[0].params, (LookupParams{{"P_CDFILIAL", "0002"}}));
  EXPECT_EQ(q.RecordCount(), 2);
  std::vector<std::string> names;
  // First followed by Next until Eof visits each row once: from 0002 that is Campinas, then
  // Valinhos.
  for (q.First(); !q.Eof(); q.Next()) names.push_back(q.FieldByName("NMFILIAL").AsString());
  EXPECT_EQ(names, (std::vector<std::string>{"Campinas", "Valinhos"}));
  // Past the end the cursor stays on the last row.
  EXPECT_EQ(q.FieldByName("cdfilial").AsString(), "0003");
  // Prior from past the end clears Eof and moves back one row, to the first of the two.
  q.Prior();
  EXPECT_FALSE(q.Eof());
  EXPECT_EQ(q.RecNo(), 1);
}

TEST_F(QueryTest, ReadsValuesByTypeAndNullsAndAsksAgainOnEveryOpen) {
  Query q(lookups_, "FILIAL.Acima");
  q.Open();  // no parameter set: none is sent
  EXPECT_TRUE(lookups_.calls[0].params.empty());
  EXPECT_DOUBLE_EQ(q.FieldByName("VRMETA").AsFloat(), 1500.5);
  EXPECT_EQ(q.FieldByName("DTABERTURA").AsDateTime(), DateTime::FromDateTime(2020, 3, 1, 8, 0, 0));
  EXPECT_EQ(q.FieldByName("NMFILIAL").Size(), 30);
  // SetValue sets the parameter just as SetAsString does. Each Open asks the source again, so the
  // call count rises to two.
  q.ParamByName("P_CDFILIAL").SetValue("0002");
  q.Open();
  EXPECT_EQ(lookups_.calls.size(), 2u);
  EXPECT_TRUE(q.FieldByName("VRMETA").IsNull());
  // A null date reads as a default DateTime instead of throwing.
  EXPECT_EQ(q.FieldByName("DTABERTURA").AsDateTime(), DateTime());
  q.ParamByName("P_CDFILIAL").SetValue("9999");
  q.Open();
  // With no matching rows, Eof holds at once, RecNo is 0 and fields read as null. The packet still
  // carries all four field definitions.
  EXPECT_TRUE(q.IsEmpty());
  EXPECT_TRUE(q.Eof());
  EXPECT_EQ(q.RecNo(), 0);
  EXPECT_TRUE(q.FieldByName("NMFILIAL").IsNull());
  EXPECT_EQ(q.ToPacket().Fields().size(), 4u);
}

TEST_F(QueryTest, NamingAnotherLookupForgetsTheParametersAndTheSameNameKeepsThem) {
  Query q(lookups_, "FILIAL.Acima");
  // The parameter is stored under its upper-case name, as ParamNames shows. Setting the same
  // lookup name again, with blanks around it, closes the query but keeps the parameters. A
  // different name, here joined from two lines, drops them.
  q.ParamByName("p_cdfilial").SetAsString("0003");
  q.Open();
  q.SetSQL(" FILIAL.Acima ");
  EXPECT_FALSE(q.Active());
  EXPECT_EQ(q.ParamNames(), (std::vector<std::string>{"P_CDFILIAL"}));
  q.SetSQL(std::vector<std::string>{"FILIAL.", "Outra"});
  EXPECT_EQ(q.SQL(), "FILIAL.Outra");
  EXPECT_TRUE(q.ParamNames().empty());
}

TEST_F(QueryTest, MisuseAndRefusalsAreReported) {
  Query q(lookups_, "FILIAL.Acima");
  // Reading a field needs an open query, and a blank parameter name is refused. Close leaves
  // RecordCount at 0. A query with no name throws QueryError, while a name the source rejects lets
  // the source's own exception through and leaves the query inactive.
  EXPECT_THROW(q.FieldByName("NMFILIAL"), QueryError);  // not open
  EXPECT_THROW(q.ParamByName(" "), QueryError);
  q.Open();
  EXPECT_THROW(q.FieldByName("NAO_EXISTE"), QueryError);
  q.Close();
  EXPECT_EQ(q.RecordCount(), 0);
  Query unnamed(lookups_);
  EXPECT_THROW(unnamed.Open(), QueryError);
  Query refused(lookups_, "SELECT * FROM OPERADOR");
  EXPECT_THROW(refused.Open(), std::runtime_error);
  EXPECT_FALSE(refused.Active());
}

}  // namespace
}  // namespace qev::fw
