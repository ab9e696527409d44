// The demo company: believable, complete and the same on both engines.
#include <gtest/gtest.h>

#include "backend_fixture.h"
#include "db/demo_seed.h"
#include "db/migrations.h"
#include "db/passwords.h"
#include "db/quote_numbers.h"
#include "db/tax_numbers.h"

namespace qev::db {
namespace {

using testing::BackendTest;
using testing::SeededTest;

class DemoSeedTest : public SeededTest {
 protected:
  // Reads the first cell of the first row as an integer, so the query must return at least one
  // row.
  int64_t Count(const std::string& sql, const Params& params = {}) {
    return db().Query(sql, params).Rows()[0][0].AsInteger();
  }
};

TEST_P(DemoSeedTest, RegistersHaveTheExpectedSize) {
  const std::vector<std::pair<const char*, int64_t>> expected = {
      {"SELECT COUNT(*) FROM FILIAL", 2},
      {"SELECT COUNT(*) FROM PARAMORCA", 2},
      {"SELECT COUNT(*) FROM CLIENTE", 12},
      {"SELECT COUNT(*) FROM CLIENTE WHERE IDTPIJURCLIE = 'F'", 7},
      {"SELECT COUNT(*) FROM ENDECLIE WHERE IDTPENDECLIE = 'P'", 12},
      {"SELECT COUNT(*) FROM VENDEDOR", 9},
      {"SELECT COUNT(*) FROM TIPOEVENTO WHERE IDUTILCUSTOFIXOEVEN = 'S'", 1},
      {"SELECT COUNT(*) FROM SALAOEVEN", 5},
      {"SELECT COUNT(*) FROM OPERADOR", 3},
      {"SELECT COUNT(*) FROM PRODUTO WHERE CDNVPRODUTO = '5'", 31},
      {"SELECT COUNT(*) FROM PRODUTO WHERE CDNVPRODUTO = '1'", 3},
  };
  for (const auto& [sql, count] : expected) {
    SCOPED_TRACE(sql);
    // Characters 7 to 14 are the "COUNT(*)" after "SELECT ", so "SELECT COUNT(*) FROM FILIAL"
    // becomes "SELECT COUNT(*) AS QT FROM FILIAL", giving the count a column name.
    EXPECT_EQ(Count(std::string(sql).replace(7, 8, "COUNT(*) AS QT")), count);
  }
}

TEST_P(DemoSeedTest, QuotesCoverEverySituationAndHaveChildren) {
  // Ten different situations must be present among the quotes.
  DataPacket p = db().Query("SELECT DISTINCT IDSITUORCEVE FROM ORCAEVENTO ORDER BY IDSITUORCEVE");
  EXPECT_EQ(p.RowCount(), 10u);
  // Sequence '00' marks a main quote; the other sequences mark its children.
  EXPECT_GE(Count("SELECT COUNT(*) AS QT FROM ORCAEVENTO WHERE NRSEQORCAEVE = '00'"), 28);
  EXPECT_EQ(Count("SELECT COUNT(*) AS QT FROM ORCAEVENTO WHERE NRSEQORCAEVE = '02'"), 1);
  EXPECT_EQ(Count("SELECT COUNT(*) AS QT FROM ORCAEVENTO WHERE IDORCAFILHODISTRATO = 'S'"), 1);
  // Every child has its main quote.
  EXPECT_EQ(Count("SELECT COUNT(*) AS QT FROM ORCAEVENTO C WHERE C.NRSEQORCAEVE <> '00' AND NOT EXISTS "
                  "(SELECT 1 FROM ORCAEVENTO M WHERE M.CDFILIAL = C.CDFILIAL AND M.NRORCAEVENTO = C.NRORCAEVENTO "
                  "AND M.NRSEQORCAEVE = '00')"),
            0);
}

TEST_P(DemoSeedTest, AWeddingQuoteCarriesAllItsDetails) {
  const Params key = {{"P_CDFILIAL", "0001"}, {"P_NR", "0000000001"}, {"P_SEQ", "00"}};
  // Shared by every query below, so all of them read the same quote with the same three key
  // values.
  const char* where = " WHERE CDFILIAL = :P_CDFILIAL AND NRORCAEVENTO = :P_NR AND NRSEQORCAEVE = :P_SEQ";
  DataPacket header = db().Query(std::string("SELECT * FROM ORCAEVENTO") + where, key);
  ASSERT_EQ(header.RowCount(), 1u);
  EXPECT_EQ(header.Value(0, "NMTIPOEVENTO").AsString(), "Casamento");
  EXPECT_EQ(header.Value(0, "IDSITCLIOREV").AsString(), "C");
  EXPECT_EQ(header.Value(0, "CDSUPVENDEDOR").AsString(), "0003");
  EXPECT_EQ(header.Value(0, "IDTPFORMPGTOREV").AsString(), "V");
  // The event date must lie after the moment the test runs.
  EXPECT_GT(header.Value(0, "DTEVENTO").AsDateTime(), DateTime::Now());
  // Each detail table must hold at least one row for this quote.
  for (const char* table : {"ITORCAEVENTO", "MOBRAORCAEVE", "SALAOORCAEVE", "PRAZOPGTOORCA", "OBSINTOREV", "OBSEXTOREV"}) {
    SCOPED_TRACE(table);
    EXPECT_GT(Count(std::string("SELECT COUNT(*) AS QT FROM ") + table + where, key), 0);
  }
  // The installments add up to the quote total; the total to items, labour and halls.
  DataPacket sums = db().Query(
      std::string("SELECT (SELECT SUM(VRPARCELAOREV) FROM PRAZOPGTOORCA") + where +
          ") AS VRPARC, (SELECT SUM(ROUND(QTPRODMOBRA * VRCOBRMOBRA, 2)) FROM MOBRAORCAEVE" + where +
          ") AS VRMOBRA, (SELECT SUM(VRCOBAGENSALAO) FROM SALAOORCAEVE" + where + ") AS VRSALAO",
      key);
  // The installments must match the total to a tenth of a cent, and the total must exceed labour
  // plus halls alone, so the items add to it.
  const double total = header.Value(0, "VRTOTALOREV").AsFloat();
  EXPECT_NEAR(sums.Value(0, "VRPARC").AsFloat(), total, 0.001);
  EXPECT_GT(total, sums.Value(0, "VRMOBRA").AsFloat() + sums.Value(0, "VRSALAO").AsFloat());
  // The hall total stored in the header must equal the sum of its hall rows exactly.
  EXPECT_EQ(header.Value(0, "VRSALAORCEVE").AsFloat(), sums.Value(0, "VRSALAO").AsFloat());
}

TEST_P(DemoSeedTest, NewClientQuotesKeepTheirOwnAddressAndInterlocutor) {
  DataPacket p = db().Query(
      "SELECT O.NMCLIEORCEVE, O.CDCLIENTE, E.DSENDECLIORE, I.NMINTECLIEOREV FROM ORCAEVENTO O, ENDNOVOCLIORE E, "
      "INTECLIEOREV I WHERE O.IDSITCLIOREV = 'N' AND E.CDFILIAL = O.CDFILIAL AND E.NRORCAEVENTO = O.NRORCAEVENTO "
      "AND E.NRSEQORCAEVE = O.NRSEQORCAEVE AND I.CDFILIAL = O.CDFILIAL AND I.NRORCAEVENTO = O.NRORCAEVENTO "
      "AND I.NRSEQORCAEVE = O.NRSEQORCAEVE ORDER BY O.CDFILIAL, O.NRORCAEVENTO");
  // Quotes for a new client, situation 'N', each join their own address and interlocutor rows;
  // there are three, and the first has "*" as its client code.
  ASSERT_EQ(p.RowCount(), 3u);
  EXPECT_EQ(p.Value(0, "CDCLIENTE").AsString(), "*");
  EXPECT_EQ(p.Value(0, "NMCLIEORCEVE").AsString(), "Renata Cardoso");
}

TEST_P(DemoSeedTest, TaxNumbersAndPasswordsAreSound) {
  const DataPacket clients = db().Query("SELECT NRINSJURCLIE, IDTPIJURCLIE FROM CLIENTE");
  for (const auto& row : clients.Rows()) {
    EXPECT_TRUE(IsValidTaxNumber(row[0].AsString())) << row[0].AsString();
    // Clients of type 'F' have 11 digits and every other type has 14.
    EXPECT_EQ(row[0].AsString().size(), row[1].AsString() == "F" ? 11u : 14u);
  }
  for (const DemoOperator& op : DemoOperators()) {
    DataPacket p = db().Query("SELECT DSHASHSENHA FROM OPERADOR WHERE CDOPERADOR = :P_CD",
                              {{"P_CD", op.code}});
    ASSERT_EQ(p.RowCount(), 1u);
    // The stored hash must accept the demo password and reject it with one extra character.
    EXPECT_TRUE(VerifyPassword(p.Value(0, "DSHASHSENHA").AsString(), op.password));
    EXPECT_FALSE(VerifyPassword(p.Value(0, "DSHASHSENHA").AsString(), op.password + "x"));
  }
}

TEST_P(DemoSeedTest, BothEnginesHoldTheSameQuotes) {
  const char* sql =
      "SELECT CDFILIAL, NRORCAEVENTO, NRSEQORCAEVE, IDSITUORCEVE, CDCLIENTE, DTEVENTO, VRTOTALOREV, VRSALAORCEVE "
      "FROM ORCAEVENTO ORDER BY CDFILIAL, NRORCAEVENTO, NRSEQORCAEVE";
  DataPacket here = db().Query(sql);
  // The same 33 quotes, with the same values and kinds, must come out of a fresh in-memory SQLite
  // seed, so PostgreSQL is checked against SQLite.
  EXPECT_EQ(here.RowCount(), 33u);
  auto reference = OpenDatabase("sqlite::memory:");
  Migrate(*reference);
  ASSERT_TRUE(SeedDemo(*reference));
  EXPECT_EQ(here, reference->Query(sql));
}

QEV_ON_BOTH_ENGINES(DemoSeedTest);

// Based on BackendTest because these tests write: each gets an empty database of its own.
class SeedOnceTest : public BackendTest {};

TEST_P(SeedOnceTest, SeedsOnlyAnEmptyDatabaseAndNumbersContinue) {
  Migrate(db());
  ASSERT_TRUE(SeedDemo(db()));
  const auto before = db().Query("SELECT COUNT(*) AS QT FROM ORCAEVENTO").Rows()[0][0];
  // A second seed is refused and leaves the quote count as it was.
  EXPECT_FALSE(SeedDemo(db()));
  EXPECT_EQ(db().Query("SELECT COUNT(*) AS QT FROM ORCAEVENTO").Rows()[0][0], before);
  Transaction tx(db());
  // Numbering for branch 0001 continues after the seeded quotes, and the committed transaction
  // keeps both numbers taken.
  EXPECT_EQ(NextQuoteNumber(db(), "0001"), "0000000018");
  EXPECT_EQ(NextQuoteNumber(db(), "0001"), "0000000019");
  tx.Commit();
  {
    // This transaction ends without Commit, so the number taken in it is given back and the same
    // number comes again below.
    Transaction rolledBack(db());
    EXPECT_EQ(NextQuoteNumber(db(), "0002"), "0000000012");
  }
  EXPECT_EQ(NextQuoteNumber(db(), "0002"), "0000000012");
}

TEST_P(SeedOnceTest, ScaleDataSpreadsOverTenBranches) {
  Migrate(db());
  // 25 quotes with 12 items each, spread over ten branches.
  SeedScale(db(), 25, 12);
  EXPECT_EQ(db().Query("SELECT COUNT(*) AS QT FROM FILIAL").Rows()[0][0].AsInteger(), 10);
  EXPECT_EQ(db().Query("SELECT COUNT(*) AS QT FROM ORCAEVENTO").Rows()[0][0].AsInteger(), 25);
  EXPECT_EQ(db().Query("SELECT COUNT(*) AS QT FROM ITORCAEVENTO").Rows()[0][0].AsInteger(), 25 * 12);
  SeedScale(db(), 5, 40);  // more than the product list: options repeat products
  EXPECT_EQ(db().Query("SELECT COUNT(*) AS QT FROM ORCAEVENTO").Rows()[0][0].AsInteger(), 30);
  // The second call continues each branch's numbering rather than starting again.
  EXPECT_EQ(db().Query("SELECT MAX(NRORCAEVENTO) AS NR FROM ORCAEVENTO WHERE CDFILIAL = '0001'").Rows()[0][0].AsString(),
            "0000000004");
}

QEV_ON_BOTH_ENGINES(SeedOnceTest);

TEST(TaxNumbers, CheckDigits) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {CpfFromBase("529982247"), "52998224725"},
      {CpfFromBase("111444777"), "11144477735"},
      {CnpjFromBase("112223330001"), "11222333000181"},
  };
  for (const auto& [got, want] : cases) EXPECT_EQ(got, want);
  // A wrong last check digit and a text of the wrong length are both refused.
  EXPECT_FALSE(IsValidTaxNumber("52998224724"));
  EXPECT_FALSE(IsValidTaxNumber("123"));
}

}  // namespace
}  // namespace qev::db
