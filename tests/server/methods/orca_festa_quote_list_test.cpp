// GetOrcamento: every criterion restricts the list, and its "T" flag lifts it.
#include <algorithm>
#include <cctype>
#include <functional>
#include <set>

#include "core/json_codec.h"
#include "core/quote_protocol.h"
#include "server/methods/orca_festa_fixture.h"

namespace qev::server::testing {
namespace {

using enum protocol::QuoteListArg;
using Keys = std::set<std::string>;

// Number and sequence are joined with "/", so two versions of one quote stay two keys.
std::string KeyOf(const DataPacket& p, size_t row) {
  return p.Value(row, "NRORCAEVENTO").AsString() + "/" + p.Value(row, "NRSEQORCAEVE").AsString();
}

// Collecting into a set makes the comparisons below ignore row order.
Keys KeysOf(const DataPacket& p) {
  Keys keys;
  for (size_t i = 0; i < p.RowCount(); ++i) keys.insert(KeyOf(p, i));
  return keys;
}

// std::tolower works byte by byte, and in the default C locale it only changes ASCII letters, so
// the bytes of an accented capital such as Á pass through unchanged.
std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

class QuoteListTest : public OrcaFestaTest {
 protected:
  // Element 0 of the GetOrcamento result is the quote list; element 1 holds the branch parameters,
  // as a later test checks.
  DataPacket List(const std::vector<Variant>& args) { return Result("GetOrcamento", args)[0].AsPacket(); }

  // Quotes of branch 0001 that have a line of the product with this tree code.
  Keys QuotesWith(const char* table, const char* tree) {
    // The expected quotes are found straight in the tables, apart from GetOrcamento, and are
    // restricted to branch 0001 like AllQuotesOf("0001"). The table name is spliced into the SQL,
    // while the tree code is bound as :P_T.
    DataPacket rows = Query(std::string("SELECT DISTINCT L.NRORCAEVENTO, L.NRSEQORCAEVE FROM ") + table +
                                " L, PRODUTO P WHERE P.CDPRODUTO = L.CDPRODUTO AND P.CDARVPROD = :P_T "
                                "AND L.CDFILIAL = '0001'",
                            {{"P_T", tree}});
    return KeysOf(rows);
  }
};

// For each criterion, the expected subset is computed by filtering the unrestricted list with a
// predicate, then compared with what the server returns once the criterion applies.
TEST_P(QuoteListTest, EachCriterionRestrictsAndItsFlagLiftsIt) {
  const DataPacket all = List(AllQuotesOf("0001"));
  // More than ten rows leaves room for each criterion to keep some quotes and drop others.
  ASSERT_GT(all.RowCount(), 10u);
  const DateTime today = DateTime::Today();
  // The seller and the two clients come from existing rows, so each filter is sure to match at
  // least one quote.
  const std::string seller = all.Value(0, "CDVENDEDOR").AsString();
  const std::string client_a = all.Value(0, "CDCLIENTE").AsString();
  const std::string client_b = all.Value(2, "CDCLIENTE").AsString();
  const Keys with_cake = QuotesWith("ITORCAEVENTO", "1030201001");
  const Keys with_maitre = QuotesWith("MOBRAORCAEVE", "3010101002");

  using Check = std::function<bool(const DataPacket&, size_t)>;
  auto text = [](const char* field, std::string value) -> Check {
    return [=](const DataPacket& p, size_t r) { return p.Value(r, field).AsString() == value; };
  };
  // Only the date part is compared, and both ends are inclusive, so an event at 20:00 on the last
  // day still counts.
  auto within = [](const char* field, DateTime from, DateTime to) -> Check {
    return [=](const DataPacket& p, size_t r) {
      DateTime d = p.Value(r, field).AsDateTime().DatePart();
      return d >= from && d <= to;
    };
  };
  // Only the field is lowercased, so the part passed here must already be in lower case.
  auto contains = [](const char* field, std::string part) -> Check {
    return [=](const DataPacket& p, size_t r) { return Lower(p.Value(r, field).AsString()).find(part) != std::string::npos; };
  };
  // Capturing the reference parameter by value copies the set into the lambda.
  auto in = [](const Keys& keys) -> Check {
    return [=](const DataPacket& p, size_t r) { return keys.count(KeyOf(p, r)) > 0; };
  };
  // values are written at argument positions, flag is the position of the matching "all" switch,
  // and keeps decides which rows of the full list should remain.
  struct Case {
    const char* name;
    std::map<size_t, Variant> values;
    size_t flag;
    Check keeps;
  };
  // The encodings differ per argument: clients as "_a_b_" with underscores around each code,
  // service types joined by "_", situations as one character each, and numbers unpadded for the
  // server to zero-fill.
  const std::vector<Case> cases = {
      {"event dates", {{kEventFrom, today.AddDays(20)}, {kEventTo, today.AddDays(60)}}, kAllEventDates,
       within("DTEVENTO", today.AddDays(20), today.AddDays(60))},
      {"validity dates", {{kValidFrom, today.AddDays(25)}, {kValidTo, today.AddDays(35)}}, kAllValidDates,
       within("DTVALIORCEVE", today.AddDays(25), today.AddDays(35))},
      {"numbers, zero-filled", {{kNumberFrom, "2"}, {kNumberTo, "4"}}, kAllNumbers,
       [](const DataPacket& p, size_t r) {
         std::string n = p.Value(r, "NRORCAEVENTO").AsString();
         // Comparing ten-character strings here matches numeric order, so "2".."4" is checked as
         // 0000000002..0000000004.
         return n >= "0000000002" && n <= "0000000004";
       }},
      {"sellers", {{kSellers, seller}}, kAllSellers, text("CDVENDEDOR", seller)},
      {"clients", {{kClients, "_" + client_a + "_" + client_b + "_"}}, kAllClients,
       [=](const DataPacket& p, size_t r) {
         std::string c = p.Value(r, "CDCLIENTE").AsString();
         return c == client_a || c == client_b;
       }},
      {"service types", {{kServiceTypes, "002_005"}}, kAllServiceTypes,
       [](const DataPacket& p, size_t r) {
         std::string t = p.Value(r, "CDTPSERVEVEN").AsString();
         return t == "002" || t == "005";
       }},
      {"event types", {{kEventTypes, "004"}}, kAllEventTypes, text("CDTIPOEVENTO", "004")},
      {"products by tree code", {{kProducts, "1030201001"}}, kAllProducts, in(with_cake)},
      {"labour by tree code", {{kLabour, "3010101002"}}, kAllLabour, in(with_maitre)},
      {"situations", {{kSituations, "23"}}, kAllSituations,
       [](const DataPacket& p, size_t r) {
         std::string s = p.Value(r, "IDSITUORCEVE").AsString();
         return s == "2" || s == "3";
       }},
      {"new client, any case", {{kNewClient, "RENATA"}}, kAllNewClients, contains("NMCLIEORCEVE", "renata")},
      {"title, accented capitals", {{kTitle, "ANIVERSÁRIO"}}, kAllTitles, contains("DSTITUORCEVE", "aniversário")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The arguments are rebuilt from AllQuotesOf for every case, so values set by one case never
    // reach the next.
    std::vector<Variant> args = AllQuotesOf("0001");
    for (const auto& [position, value] : c.values) args[position] = value;
    // An empty flag makes the server apply the values just written, while "T" further down ignores
    // them even though they are still set.
    args[c.flag] = "";
    DataPacket restricted = List(args);
    Keys expected;
    for (size_t i = 0; i < all.RowCount(); ++i) {
      if (c.keeps(all, i)) expected.insert(KeyOf(all, i));
    }
    // These two guards make sure the criterion really splits the data; without them an empty or
    // total match would pass while proving nothing.
    EXPECT_FALSE(expected.empty());
    EXPECT_LT(expected.size(), all.RowCount());
    EXPECT_EQ(KeysOf(restricted), expected);

    args[c.flag] = "T";
    // The criterion values are still in args here, so only the flag can explain getting the full
    // list back.
    EXPECT_EQ(KeysOf(List(args)), KeysOf(all)) << "the flag lifts the criterion";
  }
}

// With the "all" flag, situations 1 to 9 come back but not 0. Quotes in situation 0 appear only
// when "0" is named in the situation string and the flag is cleared.
TEST_P(QuoteListTest, TheAllSituationsFlagLeavesOutDistratoWhichOnlyTheFullStringBrings) {
  auto situations = [](const DataPacket& p) {
    std::set<std::string> codes;
    for (size_t i = 0; i < p.RowCount(); ++i) codes.insert(p.Value(i, "IDSITUORCEVE").AsString());
    return codes;
  };
  std::vector<Variant> args = AllQuotesOf("0001");
  EXPECT_EQ(situations(List(args)), (std::set<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9"}));
  // Ten characters, one per situation code, including "0".
  args[kSituations] = "1234567890";
  args[kAllSituations] = "";
  EXPECT_TRUE(situations(List(args)).count("0"));
  args[kSituations] = "";
  // With the flag cleared and no situation given, the filter matches nothing at all.
  EXPECT_EQ(List(args).RowCount(), 0u) << "no situation chosen, no quote";
}

TEST_P(QuoteListTest, AnswersTheQuotesAndTheBranchParametersAndSendsTheArgumentsBack) {
  std::vector<Variant> args = AllQuotesOf("1");  // zero-filled to 0001
  nlohmann::json reply = Call("GetOrcamento", args);
  ASSERT_TRUE(reply.contains("result")) << reply.dump();
  Variant value = VariantFromJson(reply["result"]["value"]);
  const DataPacket& quotes = value[0].AsPacket();
  // FieldIndex answers -1 for a missing field, so CLIENTE must not be in the server's layout.
  EXPECT_EQ(quotes.FieldIndex("CLIENTE"), -1) << "calculated fields are the client's";
  EXPECT_EQ(quotes.Fields()[quotes.RequireField("DSTITUORCEVE")].size, 100);
  EXPECT_EQ(quotes.Fields()[quotes.RequireField("NRSEQORCAEVE")].flags & kFieldFixed, kFieldFixed);
  // Every row belongs to 0001 even though the branch was sent as "1".
  for (size_t i = 0; i < quotes.RowCount(); ++i) EXPECT_EQ(quotes.Value(i, "CDFILIAL").AsString(), "0001");

  const DataPacket& params = value[1].AsPacket();
  ASSERT_EQ(params.RowCount(), 1u);
  EXPECT_EQ(params.Value(0, "IDORIGPRUNITORE").AsString(), "P");
  EXPECT_EQ(params.Value(0, "CDPBASEITEM").AsString(), "01");
  EXPECT_FALSE(params.Value(0, "DSPRECOITEM").AsString().empty());
  EXPECT_FALSE(params.Value(0, "DSPRECOMAOOBRA").AsString().empty());

  // refs holds one entry per argument, and each must equal what was sent, so the "1" comes back
  // unpadded.
  ASSERT_EQ(reply["result"]["refs"].size(), size_t{kQuoteListArgCount});
  for (size_t i = 0; i < args.size(); ++i) EXPECT_EQ(VariantFromJson(reply["result"]["refs"][i]), args[i]) << i;
}

TEST_P(QuoteListTest, RefusesWhatItCannotFilterBy) {
  // An empty branch and a branch without quote parameters fail with different messages.
  EXPECT_EQ(Error("GetOrcamento", AllQuotesOf("")), "Filial deve ser informada.");
  EXPECT_EQ(Error("GetOrcamento", AllQuotesOf("0099")),
            "Parâmetros do orçamento de eventos não cadastrados para a filial 0099.");
  std::vector<Variant> args = AllQuotesOf("0001");
  // The invalid date is only reported because the flag on the next line is cleared; with "T" the
  // date would not be read.
  args[kEventFrom] = "31/02/2026";
  args[kAllEventDates] = "";
  EXPECT_EQ(Error("GetOrcamento", args), "Data inválida no filtro de orçamentos: 31/02/2026.");
}

QEV_METHODS_ON_BOTH_ENGINES(QuoteListTest);

}  // namespace
}  // namespace qev::server::testing
