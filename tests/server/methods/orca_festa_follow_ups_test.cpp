// The calls around a confirmation: kit products, child halls, the item change
// log, the standard launch, installments and observations sent on their own.
#include "core/quote_protocol.h"
#include "server/methods/orca_festa_fixture.h"

namespace qev::server::testing {
namespace {

using enum protocol::ConfirmSlot;

// Fixture for the calls around a confirmation. NewQuote creates a fresh quote through
// SetConfirmar, so tests can act on a quote with no seeded details.
class FollowUpTest : public OrcaFestaTest {
 protected:
  DataPacket Items(const std::string& number) {
    return Result("GetItemProd", {"0001", number, "00"})[0].AsPacket();
  }
  DataPacket Installments(const std::string& number) {
    return Result("GetPrazoPgto", {"0001", number, "00"}).AsPacket();
  }
  // A new quote of branch 0001 with an event date; returns its number.
  std::string NewQuote(const DateTime& event) {
    // Only the quote slot is filled; every other confirm slot is a default Variant.
    std::vector<Variant> sets(kConfirmSlotCount);
    // The layout is taken from quote 1's header as loaded, so the inserted row matches
    // GetOrcamento's fields. NRORCAEVENTO is not given, so the server assigns the number.
    sets[kQuoteSet] = Inserted(LoadQuote("0001", Code(1, 10)).Fields(),
                       {{{"CDFILIAL", "0001"}, {"NRSEQORCAEVE", "00"}, {"DTEVENTO", event}, {"QTHREVENTO", 4.0},
                         {"CDCLIENTE", "*"}}});
    EXPECT_FALSE(Result("SetConfirmar", sets).IsNull());
    // The new quote is read back as the highest number of branch 0001, which assumes the one just
    // confirmed got it.
    return Query("SELECT MAX(NRORCAEVENTO) AS NR FROM ORCAEVENTO WHERE CDFILIAL = '0001'").Rows()[0][0].AsString();
  }
};

TEST_P(FollowUpTest, AKitProductBringsTheKitsProductsTheQuoteLacks) {
  const std::string two = Code(2, 10);  // already has the soft drinks and the water of the kit
  // The count beforehand lets the loop below look only at the rows from index before onward.
  const size_t before = Items(two).RowCount();
  Result("getProdKitOrca", {"0001", two, "00", "0000001017", "01", "005", 100, "SIS"}, "QEV12300.rdmManuKitProdOrca");
  DataPacket items = Items(two);
  ASSERT_EQ(items.RowCount(), before + 2);
  for (size_t i = before; i < items.RowCount(); ++i) {
    SCOPED_TRACE(items.Value(i, "CDPRODUTO").AsString());
    // Added items are numbered after the existing ones: with 5 items before, index 5 must carry
    // Code(6, 10).
    EXPECT_EQ(items.Value(i, "NRITEMORCEVE").AsString(), Code(static_cast<long long>(i) + 1, 10));
    EXPECT_DOUBLE_EQ(items.Value(i, "QTITEMORCEVE").AsFloat(), 1.0) << "one per hundred guests";
    EXPECT_EQ(items.Value(i, "IDORIGITEM").AsString(), "SIS");
    EXPECT_EQ(items.Value(i, "IDFATUITEMOREV").AsString(), "S");
  }
  EXPECT_EQ(items.Value(before, "CDPRODUTO").AsString(), "0000001001");
  EXPECT_DOUBLE_EQ(items.Value(before, "VRITEMORCEVE").AsFloat(), 95.00);
  EXPECT_DOUBLE_EQ(items.Value(before, "VRCUSTOTAL").AsFloat(), 34.00);

  // Again: nothing new; a product that is no kit's is refused.
  Result("getProdKitOrca", {"0001", two, "00", "0000001017", "01", "005", 100, "SIS"}, "QEV12300.rdmManuKitProdOrca");
  // An unchanged count shows that kit products already on the quote are not added again.
  EXPECT_EQ(Items(two).RowCount(), before + 2);
  nlohmann::json reply = Call("getProdKitOrca", {"0001", two, "00", "0000001001", "01", "005", 100, "SIS"},
                              "QEV12300.rdmManuKitProdOrca");
  ASSERT_TRUE(reply.contains("error"));
  EXPECT_EQ(reply["error"]["message"], "Não há kit cadastrado para o produto 0000001001.");
}

TEST_P(FollowUpTest, AChildQuoteBooksTheMainQuotesHallsForItsOwnEvent) {
  const std::string one = Code(1, 10);
  ASSERT_EQ(Result("GetSalao", {"0001", one, "01"}).AsPacket().RowCount(), 0u);
  // Repeated on purpose: the second call must not create a second booking.
  Result("SetSalaoFilho", {"0001", one, "01", "000000000002", "01", 90.0});
  Result("SetSalaoFilho", {"0001", one, "01", "000000000002", "01", 90.0});
  DataPacket halls = Result("GetSalao", {"0001", one, "01"}).AsPacket();
  ASSERT_EQ(halls.RowCount(), 1u);
  EXPECT_EQ(halls.Value(0, "CDSALAOEVEN").AsString(), "001");
  EXPECT_DOUBLE_EQ(halls.Value(0, "VRCOBAGENSALAO").AsFloat(), 0.0) << "charged on the main quote";
  DataPacket child = LoadQuote("0001", one, "01");
  // The booking date is the child quote's event date without its time.
  EXPECT_EQ(halls.Value(0, "DTAGENDSALAO").AsDateTime(), child.Value(0, "DTEVENTO").AsDateTime().DatePart());
  EXPECT_EQ(halls.Value(0, "CDOPERADOR").AsString(), "ADMIN") << "booked by the session's operator, not the argument's";
}

TEST_P(FollowUpTest, TheItemLogOnlyGrows) {
  const std::string one = Code(1, 10);
  // The change set's layout is built by hand; DSALTERORCEVE is declared with size 200.
  ChangeSet log({{"CDFILIAL", FieldType::String, 4, 0}, {"NRORCAEVENTO", FieldType::String, 10, 0},
                 {"NRSEQORCAEVE", FieldType::String, 2, 0}, {"NRITEMORCEVE", FieldType::String, 10, 0},
                 {"QTITEMANTERIOR", FieldType::Float, 0, 0}, {"QTITEMATUAL", FieldType::Float, 0, 0},
                 {"DSALTERORCEVE", FieldType::String, 200, 0}});
  log.Inserted().push_back({"0001", one, "00", "1", 10.0, 12.0, "Quantidade alterada"});
  // A 300-character description, which must be stored cut to 200.
  log.Inserted().push_back({"0001", one, "00", "1", 12.0, 15.0, std::string(300, 'x')});
  Result("SetLogAltIt", {log});
  // Item 1 of quote 1 exists, so this adds a third entry.
  Result("setDelLogIt", {"0001", one, "00", Code(1, 10)});
  Result("setDelLogIt", {"0001", one, "00", Code(77, 10)});  // never stored: nothing to log

  DataPacket entries = Query(
      "SELECT NRSEQLOGALT, IDTPALTERACAO, CDOPERADOR, QTITEMANTERIOR, DSALTERORCEVE FROM LOGALTITORCA "
      "WHERE CDFILIAL = '0001' AND NRORCAEVENTO = :P_N ORDER BY NRSEQLOGALT",
      {{"P_N", one}});
  // Two inserted entries plus one from setDelLogIt; the unknown item added none.
  ASSERT_EQ(entries.RowCount(), 3u);
  EXPECT_EQ(entries.Value(1, "DSALTERORCEVE").AsString().size(), 200u);
  // Entries are numbered 1, 2, 3 by NRSEQLOGALT in the order they were written.
  EXPECT_EQ(entries.Value(2, "NRSEQLOGALT").AsInteger(), 3);
  EXPECT_EQ(entries.Value(2, "IDTPALTERACAO").AsString(), "E");
  EXPECT_EQ(entries.Value(2, "CDOPERADOR").AsString(), "ADMIN");
  EXPECT_GT(entries.Value(2, "QTITEMANTERIOR").AsFloat(), 0.0);

  ChangeSet edit(log.Fields());
  // The old and new rows are identical, yet any modification is refused.
  edit.Modified().push_back({log.Inserted()[0], log.Inserted()[0]});
  EXPECT_EQ(Error("SetLogAltIt", {edit}), "O registro de alterações dos itens só aceita inclusões.");
}

TEST_P(FollowUpTest, AStandardLaunchIsRecordedAndItsHallsBookedAtTheirCurrentPrice) {
  // The event is 90 days ahead at 19:30, which is why the hall's start time must read "1930".
  const DateTime event = DateTime::Today().AddDays(90).WithTime(19, 30);
  const std::string quote = NewQuote(event);
  const std::string standard = Code(15, 10);
  // The standard quote goes in as "15" and must be stored zero-filled as Code(15, 10).
  Result("SetParLancPad", {"0001", "15", quote});
  EXPECT_EQ(Query("SELECT NRORCAPADRAO FROM LANCPADORCA WHERE NRORCAEVENTO = :P_N", {{"P_N", quote}})
                .Value(0, "NRORCAPADRAO")
                .AsString(),
            standard);
  EXPECT_EQ(Result("GetSalao", {"0001", quote, "00"}).AsPacket().RowCount(), 0u) << "SetParLancPad books nothing";

  Result("gravaSalaoOrcPadr", {"0001", standard, quote});
  DataPacket halls = Result("GetSalao", {"0001", quote, "00"}).AsPacket();
  ASSERT_EQ(halls.RowCount(), 1u);
  // The price whose validity starts on or before the event date, latest first, is the one the
  // booking is expected to charge.
  DataPacket price = Query(
      "SELECT VRITEPREBASE FROM PRECOSALAO WHERE CDSALAOEVEN = '001' AND DTINIVIGSALAO <= :P_D "
      "ORDER BY DTINIVIGSALAO DESC",
      {{"P_D", event}});
  ASSERT_GT(price.RowCount(), 0u);
  EXPECT_DOUBLE_EQ(halls.Value(0, "VRCOBAGENSALAO").AsFloat(), price.Value(0, "VRITEPREBASE").AsFloat());
  EXPECT_EQ(halls.Value(0, "HRINIUTILSALAO").AsString(), "1930");
  EXPECT_EQ(halls.Value(0, "IDSITAGENSAL").AsString(), "R");
  // The same hall price must also land in the header's VRSALAORCEVE.
  EXPECT_DOUBLE_EQ(LoadQuote("0001", quote).Value(0, "VRSALAORCEVE").AsFloat(), price.Value(0, "VRITEPREBASE").AsFloat());
  // Counts the whole table, so the refused call below must not have recorded a second link.
  EXPECT_EQ(Query("SELECT COUNT(*) AS QT FROM LANCPADORCA").Rows()[0][0].AsInteger(), 1);

  EXPECT_EQ(Error("SetParLancPad", {"0001", Code(2, 10), quote}), "Orçamento padrão 0000000002 não cadastrado.");
}

TEST_P(FollowUpTest, InstallmentsAreRegeneratedAndACancelledRegenerationRestoresThem) {
  const std::string one = Code(1, 10);
  const DataPacket stored = Installments(one);
  ASSERT_EQ(stored.RowCount(), 3u);
  // The regeneration replaces the three by two, sent without their numbers.
  const DataPacket loaded = Without(stored, {"NRPARCORCEVE", "NRVERSAO"});
  ChangeSet changes(loaded.Fields());
  for (const Row& row : loaded.Rows()) changes.Deleted().push_back(row);
  for (double value : {100.0, 200.0}) {
    // Each insertion copies row 0 and changes only its value, first to 100 and then to 200.
    changes.Inserted().push_back(loaded.Rows()[0]);
    changes.Inserted().back()[loaded.RequireField("VRPARCELAOREV")] = value;
  }
  DataPacket regenerated = Result("SetRecalcParcExcl", {changes, "0001", one, "00"}).AsPacket();
  ASSERT_EQ(regenerated.RowCount(), 2u);
  // Numbering continues past the old installments: with 001 to 003 stored, the first regenerated
  // one is 004.
  EXPECT_EQ(regenerated.Value(0, "NRPARCORCEVE").AsString(), "004");
  EXPECT_EQ(Installments(one).Rows(), regenerated.Rows());

  // Cancelled after the stored installments were removed: the copy comes back, once.
  Execute("DELETE FROM PRAZOPGTOORCA WHERE CDFILIAL = '0001' AND NRORCAEVENTO = :P_N", {{"P_N", one}});
  // The first call sends the layout without numbers and the second sends the full stored rows; a
  // count of 3 shows the second added nothing.
  Result("CancOperacao", {Without(stored, {"NRPARCORCEVE", "NRVERSAO"})});
  Result("CancOperacao", {stored});
  DataPacket restored = Installments(one);
  ASSERT_EQ(restored.RowCount(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    // Only values and notes are compared, not the numbers.
    EXPECT_EQ(restored.Value(i, "VRPARCELAOREV"), stored.Value(i, "VRPARCELAOREV"));
    EXPECT_EQ(restored.Value(i, "DSOBSPARCOREV"), stored.Value(i, "DSOBSPARCOREV"));
  }
  // A null change set with an unknown quote is refused with a message naming number and sequence.
  EXPECT_EQ(Error("SetRecalcParcExcl", {Variant(), "0001", Code(999, 10), "00"}),
            "Orçamento " + Code(999, 10) + "/00 não cadastrado.");
}

TEST_P(FollowUpTest, ObservationDeltasAreAppliedOnTheirOwn) {
  const std::string one = Code(1, 10);
  Variant general = Result("GetGeral", {"0001", one, "00"});
  // Elements 2 and 3 of GetGeral's answer are the internal and external observations.
  const DataPacket internal = general[2].AsPacket();
  const DataPacket external = general[3].AsPacket();
  Result("SetObsInt", {Deleted(internal, 0)});
  Result("SetObsExt", {Modified(external, 0, {{"TXOBSEXTOREV", "Nova observação"}})});
  general = Result("GetGeral", {"0001", one, "00"});
  EXPECT_EQ(general[2].AsPacket().RowCount(), internal.RowCount() - 1);
  EXPECT_EQ(general[3].AsPacket().Value(0, "TXOBSEXTOREV").AsString(), "Nova observação");
  // Sent twice, the deletion finds nothing to delete.
  EXPECT_EQ(Error("SetObsInt", {Deleted(internal, 0)}),
            "O orçamento " + one + "/00 foi excluído por outro usuário. Recarregue e tente novamente.");
}

QEV_METHODS_ON_BOTH_ENGINES(FollowUpTest);

}  // namespace
}  // namespace qev::server::testing
