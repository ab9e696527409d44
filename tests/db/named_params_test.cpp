#include <gtest/gtest.h>

#include "db/named_params.h"

namespace qev::db {
namespace {

struct Case {
  const char* sql;
  const char* sqlite;
  const char* postgres;
  std::vector<std::string> names;
};

class NamedParamsTest : public ::testing::TestWithParam<Case> {};

TEST_P(NamedParamsTest, RewritesOnlyRealParameters) {
  const Case& c = GetParam();
  PositionalSql q = ToPositional(c.sql, PlaceholderStyle::kQuestionNumber);
  PositionalSql d = ToPositional(c.sql, PlaceholderStyle::kDollarNumber);
  EXPECT_EQ(q.sql, c.sqlite);
  EXPECT_EQ(d.sql, c.postgres);
  EXPECT_EQ(q.names, c.names);
  EXPECT_EQ(d.names, c.names);
}

INSTANTIATE_TEST_SUITE_P(
    Statements, NamedParamsTest,
    ::testing::Values(
        Case{"SELECT 1", "SELECT 1", "SELECT 1", {}},
        Case{"SELECT A FROM T WHERE A = :P_A", "SELECT A FROM T WHERE A = ?1", "SELECT A FROM T WHERE A = $1", {"P_A"}},
        // A repeated name gets one number; names are upper case in first-use order.
        Case{"WHERE (X = :p_x OR :P_TX = 'T') AND Y = :P_Y AND Z = :P_X",
             "WHERE (X = ?1 OR ?2 = 'T') AND Y = ?3 AND Z = ?1",
             "WHERE (X = $1 OR $2 = 'T') AND Y = $3 AND Z = $1",
             {"P_X", "P_TX", "P_Y"}},
        // Text in quotes, doubled quotes, comments and casts stay as they are.
        Case{"SELECT ':P_NO', 'it''s :P_NO', \"col:P_NO\" FROM T WHERE A = :P_A",
             "SELECT ':P_NO', 'it''s :P_NO', \"col:P_NO\" FROM T WHERE A = ?1",
             "SELECT ':P_NO', 'it''s :P_NO', \"col:P_NO\" FROM T WHERE A = $1",
             {"P_A"}},
        Case{"SELECT X::numeric, '10:30' -- :P_NO\nFROM T /* :P_NO */ WHERE B = :P_B",
             "SELECT X::numeric, '10:30' -- :P_NO\nFROM T /* :P_NO */ WHERE B = ?1",
             "SELECT X::numeric, '10:30' -- :P_NO\nFROM T /* :P_NO */ WHERE B = $1",
             {"P_B"}},
        Case{"SELECT :P_A::text, :1", "SELECT ?1::text, :1", "SELECT $1::text, :1", {"P_A"}},
        // An unterminated quote swallows the rest rather than exposing a parameter.
        Case{"SELECT 'open :P_NO", "SELECT 'open :P_NO", "SELECT 'open :P_NO", {}}));

}  // namespace
}  // namespace qev::db
