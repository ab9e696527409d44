// SetConfirmar: nine change sets in one transaction, numbers and keys for new
// rows, conflicts that write nothing, and the profit-margin verdict.
#include <thread>

#include "core/json_codec.h"
#include "core/quote_protocol.h"
#include "server/methods/orca_festa_fixture.h"

namespace qev::server::testing {
namespace {

using enum protocol::ConfirmSlot;
using enum protocol::ConfirmResult;
using protocol::MarginVerdict;
using protocol::MarginVerdictValue;

// NullChangeSets expects this as the next number, and the margin test counts onward from 18.
constexpr const char* kNewQuote = "0000000018";  // the next number of branch 0001

// SetUp records the field layout of each list as the load methods return it, so the change sets
// built later carry the fields the screen would send.
class SaveTest : public OrcaFestaTest {
 protected:
  void SetUp() override {
    OrcaFestaTest::SetUp();
    // When the base setup skipped the test, the rest of SetUp runs no query.
    if (IsSkipped()) return;
    // A registered cost of 70 per unit makes the ten billed units of product 1001 cost 700,
    // against 10 × 100 = 1000 sold, which is (1000 − 700) / 1000 = 30 %.
    Execute("UPDATE CUSTOPROD SET VRCOMPCUSTO = 70, IDPRODCOMPRA = 'N' WHERE CDFILIAL = '0001' AND CDPRODUTO = '0000001001'");
    // The layouts of the lists as the screen loads them (from quote 1).
    header_fields = LoadQuote("0001", Code(1, 10)).Fields();
    header_fields.push_back({"CLIENTE", FieldType::String, 50, 0});  // calculated on the client
    // The results are read by position: items[0] is items and items[3] labour; general[2] is
    // internal notes, [3] external notes, [6] addresses and [7] interlocutors.
    Variant items = Result("GetItemProd", {"0001", Code(1, 10), "00"});
    item_fields = items[0].AsPacket().Fields();
    labour_fields = items[3].AsPacket().Fields();
    Variant general = Result("GetGeral", {"0001", Code(1, 10), "00"});
    internal_fields = general[2].AsPacket().Fields();
    external_fields = general[3].AsPacket().Fields();
    // The client keeps no line number of its own for these two lists.
    address_fields = Without(general[6].AsPacket(), {"NRENDNOVOCLI", "NRVERSAO"}).Fields();
    interlocutor_fields = general[7].AsPacket().Fields();
    hall_fields = Result("GetSalao", {"0001", Code(1, 10), "00"}).AsPacket().Fields();
    // Without the instalment number and version, the server has to number new instalments itself
    // (001, 002) and find stored ones by their other values.
    installment_fields =
        Without(Result("GetPrazoPgto", {"0001", Code(1, 10), "00"}).AsPacket(), {"NRPARCORCEVE", "NRVERSAO"}).Fields();
  }

  // A new quote with a number still to be given; its items sell 1000.00 at the
  // branch's registered cost of 700.00 (30 %; the 700.00 the client sends is not
  // read), and one unbilled item counts for neither.
  std::vector<Variant> NewQuote() {
    // The event is 60 days ahead at 20:00, and the two instalments fall due on its date and 30
    // days later.
    const DateTime event = DateTime::Today().AddDays(60).WithTime(20, 0);
    // The nine sets are positional; the header comes first, and the reply's refs[0] is read back
    // as the header. NRORCAEVENTO is left empty for the server to number.
    return {
        Inserted(header_fields, {{{"CDFILIAL", "0001"}, {"NRORCAEVENTO", ""}, {"NRSEQORCAEVE", "00"},
                                  {"IDSITCLIOREV", "N"}, {"NMCLIEORCEVE", "Paula Nunes"}, {"CDCLIENTE", "*"},
                                  {"DSTITUORCEVE", "Festa nova"}, {"CDVENDEDOR", "0005"}, {"DTEVENTO", event},
                                  {"QTCONVORCEVE", 100.0}, {"CDTIPOEVENTO", "003"}, {"CDTPSERVEVEN", "002"},
                                  {"CLIENTE", "Paula Nunes"}}}),
        Inserted(item_fields, {{{"IDCHECK", "N"}, {"CDPRODUTO", "0000001001"}, {"QTITEMORCEVE", 10.0},
                                {"VRITEMORCEVE", 100.0}, {"VRCUSTOTAL", 700.0}, {"IDFATUITEMOREV", "S"},
                                {"CDGRTOTAPROD", "001"}},
                               {{"IDCHECK", "N"}, {"CDPRODUTO", "0000001002"}, {"QTITEMORCEVE", 1.0},
                                {"VRITEMORCEVE", 50.0}, {"VRCUSTOTAL", 500.0}, {"IDFATUITEMOREV", "N"},
                                {"CDGRTOTAPROD", "001"}}}),
        Inserted(labour_fields,
                 {{{"NRTURNO", "03"}, {"CDPRODUTO", "0000001017"}, {"QTPRODMOBRA", 2.0}, {"VRCOBRMOBRA", 180.0}}}),
        Inserted(external_fields, {{{"TXOBSEXTOREV", "Proposta válida por 30 dias."}}}),
        Inserted(internal_fields, {{{"CDDEPTO", "001"}, {"NMDEPTO", "Cozinha"}, {"TXOBSINTOREV", "Sem glúten."}}}),
        Inserted(address_fields, {{{"DSENDECLIORE", "Rua das Flores, 10"}, {"CDPAIS", "1058"}}}),
        Inserted(interlocutor_fields, {{{"NMINTECLIEOREV", "Paula Nunes"}}}),
        Inserted(installment_fields, {{{"DTVENCPARCOREV", event.DatePart()}, {"VRPARCELAOREV", 600.0}},
                                      {{"DTVENCPARCOREV", event.DatePart().AddDays(30)}, {"VRPARCELAOREV", 400.0}}}),
        Inserted(hall_fields, {{{"CDSALAOEVEN", "002"}, {"NMSALAOEVEN", "Salão Cristal"}, {"VRCOBAGENSALAO", 0.0}}}),
    };
  }

  // Returns the first column of each row as text, with the number bound to :P_N.
  std::vector<std::string> Column(const std::string& sql, const std::string& number) {
    std::vector<std::string> values;
    DataPacket rows = Query(sql, {{"P_N", number}});
    for (const Row& row : rows.Rows()) values.push_back(row[0].AsString());
    return values;
  }

  // A null Variant clears a level, which the "no levels" case relies on.
  void SetLevels(const Variant& warning, const Variant& blocking) {
    Execute("UPDATE PARAMORCA SET VRPEMARLUCAVISO = :P_A, VRPEMARLUCBLOQ = :P_B WHERE CDFILIAL = '0001'",
            {{"P_A", warning}, {"P_B", blocking}});
  }

  std::vector<FieldDef> header_fields, item_fields, labour_fields, internal_fields, external_fields, address_fields,
      interlocutor_fields, hall_fields, installment_fields;
};

TEST_P(SaveTest, ANewQuoteGetsItsNumberAndEveryDetailRowItsKeyAndLineNumber) {
  nlohmann::json reply = Call("SetConfirmar", NewQuote());
  ASSERT_TRUE(reply.contains("result")) << reply.dump();
  Variant verdict = VariantFromJson(reply["result"]["value"]);
  // The verdict stays null because 30 % equals the warning level rather than falling below it.
  EXPECT_TRUE(verdict[kMarginVerdict].IsNull()) << "30 % is not below the demo's levels (30 and 15)";
  EXPECT_DOUBLE_EQ(verdict[kMarginPercent].AsFloat(), 30.0);
  // The quote's change set comes back with the number it got.
  ChangeSet header = VariantFromJson(reply["result"]["refs"][0]).AsChanges();
  EXPECT_EQ(header.Inserted()[0][header.FieldIndex("NRORCAEVENTO")].AsString(), kNewQuote);

  DataPacket quote = Query(
      "SELECT IDSITUORCEVE, IDTPORCAEVEN, CDOPEINCOREV, DTINCLORCEVE, NRVERSAO FROM ORCAEVENTO "
      "WHERE CDFILIAL = '0001' AND NRORCAEVENTO = :P_N AND NRSEQORCAEVE = '00'",
      {{"P_N", kNewQuote}});
  ASSERT_EQ(quote.RowCount(), 1u);
  // The server fills situation, type, operator, inclusion date and version 1 itself; none of these
  // were in the inserted row.
  EXPECT_EQ(quote.Value(0, "IDSITUORCEVE").AsString(), "1");
  EXPECT_EQ(quote.Value(0, "IDTPORCAEVEN").AsString(), "O");
  EXPECT_EQ(quote.Value(0, "CDOPEINCOREV").AsString(), "ADMIN");
  EXPECT_FALSE(quote.Value(0, "DTINCLORCEVE").IsNull());
  EXPECT_EQ(quote.Value(0, "NRVERSAO").AsInteger(), 1);

  // ORDER BY 1 sorts on the first selected column, so each Column result has a fixed order.
  const std::string where = " WHERE CDFILIAL = '0001' AND NRORCAEVENTO = :P_N AND NRSEQORCAEVE = '00' ORDER BY 1";
  // Detail numbers are given in insertion order and at each table's width: items 1 and 2 at ten
  // digits, instalments 001 and 002, address 001 and interlocutor 01. Labour turn and hall keep
  // the codes the client sent.
  EXPECT_EQ(Column("SELECT NRITEMORCEVE FROM ITORCAEVENTO" + where, kNewQuote),
            (std::vector<std::string>{Code(1, 10), Code(2, 10)}));
  EXPECT_EQ(Column("SELECT NRPARCORCEVE FROM PRAZOPGTOORCA" + where, kNewQuote),
            (std::vector<std::string>{"001", "002"}));
  EXPECT_EQ(Column("SELECT NRENDNOVOCLI FROM ENDNOVOCLIORE" + where, kNewQuote), (std::vector<std::string>{"001"}));
  EXPECT_EQ(Column("SELECT CDINTECLIEOREV FROM INTECLIEOREV" + where, kNewQuote), (std::vector<std::string>{"01"}));
  EXPECT_EQ(Column("SELECT NRTURNO FROM MOBRAORCAEVE" + where, kNewQuote), (std::vector<std::string>{"03"}));
  EXPECT_EQ(Column("SELECT CDSALAOEVEN FROM SALAOORCAEVE" + where, kNewQuote), (std::vector<std::string>{"002"}));
  EXPECT_EQ(Column("SELECT CDDEPTO FROM OBSINTOREV" + where, kNewQuote), (std::vector<std::string>{"001"}));
  EXPECT_EQ(Column("SELECT TXOBSEXTOREV FROM OBSEXTOREV" + where, kNewQuote),
            (std::vector<std::string>{"Proposta válida por 30 dias."}));

  // What was stored loads back; the next number follows.
  EXPECT_EQ(Result("GetItemProd", {"0001", kNewQuote, "00"})[0].AsPacket().RowCount(), 2u);
  // The new quote took 18, so 19 is next.
  EXPECT_EQ(Result("GetPrxOrcamento", {"0001", ""}).AsString(), Code(19, 10));
}

TEST_P(SaveTest, NineNullChangeSetsWriteNothingAndSucceed) {
  // The sum of versions and the row count together catch any insert into ORCAEVENTO and any
  // version bump.
  const char* state = "SELECT SUM(NRVERSAO) AS V, COUNT(*) AS QT FROM ORCAEVENTO";
  DataPacket before = Query(state);
  auto details = RowsPerTable("0001", Code(1, 10));
  // kConfirmSlotCount default Variants are all null, and the reply is three nulls, with no margin
  // verdict, percent or level.
  Variant verdict = Result("SetConfirmar", std::vector<Variant>(kConfirmSlotCount));
  EXPECT_EQ(verdict, Variant(VariantArray{Variant(), Variant(), Variant()}));
  EXPECT_EQ(Query(state), before);
  EXPECT_EQ(RowsPerTable("0001", Code(1, 10)), details);
  // The number kNewQuote is still next, so a save that writes nothing draws no number.
  EXPECT_EQ(Result("GetPrxOrcamento", {"0001", ""}).AsString(), kNewQuote) << "no number was taken";
}

// Both saves start from the same load taken before the first one, so every row the second one
// changes no longer holds what was loaded.
TEST_P(SaveTest, TheSecondOfTwoSavesFromTheSameLoadIsRefusedAndWritesNothing) {
  const std::string number = Code(2, 10);
  const DataPacket header = LoadQuote("0001", number);
  const DataPacket items = Result("GetItemProd", {"0001", number, "00"})[0].AsPacket();
  const DataPacket external = Result("GetGeral", {"0001", number, "00"})[3].AsPacket();
  const DataPacket installments = Result("GetPrazoPgto", {"0001", number, "00"}).AsPacket();
  const auto details = RowsPerTable("0001", number);
  const std::string text = "O orçamento " + number + "/00 foi alterado por outro usuário. Recarregue e tente novamente.";

  // First user: a new title and a new quantity for the first item.
  std::vector<Variant> first(kConfirmSlotCount);
  first[kQuoteSet] = Modified(header, 0, {{"DSTITUORCEVE", "Título do primeiro"}});
  first[kItemSet] = Modified(items, 0, {{"QTITEMORCEVE", 99.0}});
  ASSERT_TRUE(Call("SetConfirmar", first).contains("result"));

  struct Case {
    const char* name;
    std::vector<Variant> sets;
  };
  // Each case starts from its own vector of null sets.
  std::vector<Case> cases(2, Case{"", std::vector<Variant>(kConfirmSlotCount)});
  cases[0].name = "header changed meanwhile";
  // The stale header travels with an otherwise acceptable item insert and external-note change;
  // the checks below show that none of them is kept.
  cases[0].sets[kQuoteSet] = Modified(header, 0, {{"DSTITUORCEVE", "Título do segundo"}});
  cases[0].sets[kItemSet] = Inserted(items.Fields(), {{{"NRITEMORCEVE", Code(50, 10)}, {"CDPRODUTO", "0000001003"}}});
  cases[0].sets[kExternalObsSet] = Modified(external, 0, {{"TXOBSEXTOREV", "Outra observação"}});
  cases[1].name = "item changed meanwhile";
  // Here the header is not sent at all, and the stale item alone refuses the save, taking the
  // instalment insert with it.
  cases[1].sets[kItemSet] = Modified(items, 0, {{"VRITEMORCEVE", 1.0}});
  cases[1].sets[kInstallmentSet] = Inserted(installments.Fields(), {{{"VRPARCELAOREV", 10.0}}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Error("SetConfirmar", c.sets), text);
    DataPacket stored = LoadQuote("0001", number);
    EXPECT_EQ(stored.Value(0, "DSTITUORCEVE").AsString(), "Título do primeiro");
    EXPECT_EQ(Result("GetGeral", {"0001", number, "00"})[3].AsPacket().Value(0, "TXOBSEXTOREV"),
              external.Value(0, "TXOBSEXTOREV"));
    DataPacket item = Result("GetItemProd", {"0001", number, "00"})[0].AsPacket();
    EXPECT_EQ(item.Value(0, "VRITEMORCEVE"), items.Value(0, "VRITEMORCEVE"));
    // No table gained or lost a row for this quote, so the item insert in case 0 and the
    // instalment insert in case 1 were both dropped.
    EXPECT_EQ(RowsPerTable("0001", number), details);
  }
}

// Two servers on one database (two dispatchers, each with its own
// connections) confirm the same loaded quote at the same moment.
TEST_P(SaveTest, OfTwoConflictingSavesThroughTwoServersAtOnceExactlyOneWins) {
  const std::string number = Code(2, 10);
  const DataPacket header = LoadQuote("0001", number);
  // A second pool of two connections on the same database URL means the two dispatchers share no
  // connection.
  auto other_pool = ConnectionPool::ForUrl(harness->database.Url(), 2);
  Dispatcher other(harness->registry, harness->sessions, *other_pool);
  auto request = [&](const char* title) {
    // Slot 0 is the header, and the other eight stay null.
    std::vector<Variant> sets(9);
    sets[0] = Modified(header, 0, {{"DSTITUORCEVE", title}});
    nlohmann::json params = nlohmann::json::array();
    for (const Variant& set : sets) params.push_back(ToJson(set));
    // The JSON-RPC 2.0 body is built by hand because Handle takes the raw request text.
    return nlohmann::json{{"jsonrpc", "2.0"}, {"id", 1}, {"method", "SetConfirmar"}, {"params", params}}.dump();
  };
  const std::string first_body = request("Título do primeiro");
  const std::string second_body = request("Título do segundo");
  std::string first_answer;
  std::string second_answer;
  // Each thread writes only its own answer string, and both are read after the joins.
  std::thread first([&] { first_answer = harness->dispatcher.Handle("QEV00100.rdmOrcaFesta", first_body, harness->token); });
  std::thread second([&] { second_answer = other.Handle("QEV00100.rdmOrcaFesta", second_body, harness->token); });
  first.join();
  second.join();

  const bool first_won = nlohmann::json::parse(first_answer).contains("result");
  const bool second_won = nlohmann::json::parse(second_answer).contains("result");
  // Unequal booleans mean exactly one save succeeded.
  ASSERT_NE(first_won, second_won) << first_answer << "\n" << second_answer;
  EXPECT_NE((first_won ? second_answer : first_answer).find("foi alterado por outro usuário"), std::string::npos);
  // The stored title is the winner's, so the loser changed nothing.
  EXPECT_EQ(LoadQuote("0001", number).Value(0, "DSTITUORCEVE").AsString(),
            first_won ? "Título do primeiro" : "Título do segundo");
}

// The header belongs to quote 2 while the item claims quote 13. The whole save is refused, and
// neither quote changes.
TEST_P(SaveTest, RowsOfAnotherQuoteAreRefusedWithTheQuote) {
  const DataPacket header = LoadQuote("0001", Code(2, 10));
  const auto details = RowsPerTable("0001", Code(13, 10));
  std::vector<Variant> sets(kConfirmSlotCount);
  sets[kQuoteSet] = Modified(header, 0, {{"DSTITUORCEVE", "Outro título"}});
  sets[kItemSet] = Inserted(item_fields, {{{"CDFILIAL", "0001"}, {"NRORCAEVENTO", Code(13, 10)}, {"NRSEQORCAEVE", "00"},
                                    {"CDPRODUTO", "0000001003"}}});
  EXPECT_EQ(Error("SetConfirmar", sets),
            "As alterações de itens trazem linhas de outro orçamento (" + Code(13, 10) + "). Nada foi gravado.");
  EXPECT_EQ(RowsPerTable("0001", Code(13, 10)), details);
  EXPECT_NE(LoadQuote("0001", Code(2, 10)).Value(0, "DSTITUORCEVE").AsString(), "Outro título");
}

TEST_P(SaveTest, InstallmentsWithoutTheirNumberFindTheirStoredRow) {
  const std::string number = Code(1, 10);
  // Without its number and version, each loaded instalment can only be matched to its stored row
  // by the other values it holds.
  const DataPacket loaded = Without(Result("GetPrazoPgto", {"0001", number, "00"}).AsPacket(), {"NRPARCORCEVE", "NRVERSAO"});
  ASSERT_EQ(loaded.RowCount(), 3u);
  ChangeSet changes = Modified(loaded, 1, {{"DSOBSPARCOREV", "Segunda parcela"}});
  // Deleting row 2 and inserting it again with a new value must give a new row, not update the old
  // one.
  changes.Deleted().push_back(loaded.Rows()[2]);
  changes.Inserted().push_back(loaded.Rows()[2]);
  changes.Inserted().back()[loaded.RequireField("VRPARCELAOREV")] = 1.5;
  std::vector<Variant> sets(kConfirmSlotCount);
  sets[kInstallmentSet] = changes;
  ASSERT_TRUE(Call("SetConfirmar", sets).contains("result"));
  DataPacket stored = Query(
      "SELECT NRPARCORCEVE, DSOBSPARCOREV, VRPARCELAOREV FROM PRAZOPGTOORCA WHERE CDFILIAL = '0001' "
      "AND NRORCAEVENTO = :P_N AND NRSEQORCAEVE = '00' ORDER BY NRPARCORCEVE",
      {{"P_N", number}});
  ASSERT_EQ(stored.RowCount(), 3u);
  EXPECT_EQ(stored.Value(0, "DSOBSPARCOREV").AsString(), "Sinal");
  EXPECT_EQ(stored.Value(1, "DSOBSPARCOREV").AsString(), "Segunda parcela");
  // The deleted 003 stays unused, and the reinserted row is numbered 004.
  EXPECT_EQ(stored.Value(2, "NRPARCORCEVE").AsString(), "004") << "the deleted 003 is not reused";
  EXPECT_DOUBLE_EQ(stored.Value(2, "VRPARCELAOREV").AsFloat(), 1.5);

  // The same change again: its row no longer holds what was loaded.
  std::vector<Variant> again(kConfirmSlotCount);
  // The same loaded row is sent again, but the stored row now holds "Segunda parcela", so it
  // counts as changed by another user.
  again[kInstallmentSet] = Modified(loaded, 1, {{"DSOBSPARCOREV", "De novo"}});
  EXPECT_EQ(Error("SetConfirmar", again),
            "O orçamento " + number + "/00 foi alterado por outro usuário. Recarregue e tente novamente.");
}

// All three cases save the same 30 % quote: a blocking level of 31 blocks it, warning 35 with
// blocking 25 only warns, and null levels give no verdict.
TEST_P(SaveTest, TheMarginVerdictFollowsTheBranchLevelsAndABlockedSaveWritesNothing) {
  struct Case {
    const char* name;
    Variant warning, blocking;
    Variant level, text;
    bool saved;
  };
  const std::vector<Case> cases = {
      {"below blocking", 50.0, 31.0, MarginVerdictValue(MarginVerdict::kBlocks), "Margem mínima", false},
      {"below warning", 35.0, 25.0, MarginVerdictValue(MarginVerdict::kWarns), "Margem recomendada", true},
      {"no levels", Variant(), Variant(), Variant(), Variant(), true},
  };
  // next is the number the next saved quote should get, and it only moves when a save is kept.
  long long next = 18;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetLevels(c.warning, c.blocking);
    Variant verdict = Result("SetConfirmar", NewQuote());
    EXPECT_EQ(verdict[kMarginVerdict], c.level);
    EXPECT_EQ(verdict[kMarginLevelName], c.text);
    EXPECT_DOUBLE_EQ(verdict[kMarginPercent].AsFloat(), 30.0);
    // The header row and both items, billed and unbilled, are stored only when the save is kept.
    EXPECT_EQ(RowsPerTable("0001", Code(next, 10))["ORCAEVENTO"], c.saved ? 1 : 0);
    EXPECT_EQ(RowsPerTable("0001", Code(next, 10))["ITORCAEVENTO"], c.saved ? 2 : 0);
    if (c.saved) ++next;
  }
  // Traced: the blocked case leaves 18 free, the warning case takes 18, the no-levels case takes
  // 19, so 20 is next.
  EXPECT_EQ(Result("GetPrxOrcamento", {"0001", ""}).AsString(), Code(next, 10)) << "a blocked save gives its number back";

  // A change to a stored quote below the blocking level is not kept either.
  SetLevels(50.0, 31.0);
  // Quote 18 is the one the warning case stored, titled "Festa nova", with the same 30 % margin.
  const DataPacket header = LoadQuote("0001", Code(18, 10));
  std::vector<Variant> sets(kConfirmSlotCount);
  sets[kQuoteSet] = Modified(header, 0, {{"DSTITUORCEVE", "Bloqueado"}});
  // Only the header changed, yet its 30 % margin is below the blocking 31, so this save is blocked
  // too.
  EXPECT_EQ(Result("SetConfirmar", sets)[kMarginVerdict], MarginVerdictValue(MarginVerdict::kBlocks));
  EXPECT_EQ(LoadQuote("0001", Code(18, 10)).Value(0, "DSTITUORCEVE").AsString(), "Festa nova");
}

QEV_METHODS_ON_BOTH_ENGINES(SaveTest);

}  // namespace
}  // namespace qev::server::testing
