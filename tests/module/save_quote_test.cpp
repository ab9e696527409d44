// Saving a quote: what a refused or failed save leaves, another user's change
// first, the profit-margin verdicts, the fixed-day payment limits and the
// readjustment by a financial index.
#include <cmath>

#include "confirm_fixture.h"
#include "core/quote_protocol.h"
#include "framework/controls/radio_group.h"
#include "framework/net/net_connection.h"
#include "framework/net/session_client.h"
#include "framework/ui/app_context.h"

namespace qev::module {
namespace {

using enum protocol::ConfirmSlot;

// Adds only Editing(). The tests read it after each confirmation to tell a refused save, where the
// form still holds the quote in edit, from an accepted one.
class SaveQuoteTest : public ConfirmFixture {
 protected:
  bool Editing() { return form().QuoteEditing(); }
};

// A second client of the same server that loads the quote list and saves a
// new title of one quote, as another screen would.
void SaveTitleElsewhere(const std::vector<Variant>& listArgs, const std::string& number, const std::string& title) {
  // Uses its own connection and its own session of the bound operator over the shared in-process
  // transport, so the server sees this save coming from a session other than the screen's.
  fw::NetConnection other;
  other.SetTransport(fw::AppContext::Current().SharedTransport());
  other.BeforeConnect = [](fw::NetConnection& c) {
    c.SetHost("127.0.0.1");
    c.SetPort(8400);
  };
  const fw::SessionLogin session = fw::OpenSession(other, kBound.code, kBound.password, kBound.branch);
  other.SetToken(session.token);
  other.SetServerName("QEV00100.rdmOrcaFesta");
  // Reuses the screen's own list arguments, so the second client gets the same rows, including the
  // quote the test is editing.
  std::vector<Variant> args = listArgs;
  Variant list = other.Call("GetOrcamento", args);
  fw::ClientDataSet theirs;
  theirs.SetData(list[0]);
  // An ASSERT failure inside this void helper only returns from the helper. The calling test
  // carries on and then fails on its own checks.
  ASSERT_TRUE(theirs.Locate("NRORCAEVENTO;NRSEQORCAEVE", {number, "00"}));
  theirs.Edit();
  theirs.FieldByName("DSTITUORCEVE").SetValue(title);
  theirs.Post();
  // One slot for each ConfirmSlot, with only the quote slot filled. It carries this single title
  // change as a delta.
  std::vector<Variant> sets(kConfirmSlotCount);
  sets[kQuoteSet] = theirs.Delta();
  other.Call("SetConfirmar", sets);
}

// The other save lands between Alter and the confirmation, so the screen's delta was built from
// the older row. The server refuses it with the quote number and sequence 00 in the message, and
// the local typed title survives in the form.
TEST_F(SaveQuoteTest, AQuoteAnotherUserSavedFirstIsRefusedByNameAndNothingOfItIsWritten) {
  const std::string number = DemoQuote();
  Alter(number);
  SaveTitleElsewhere(calls().Last("GetOrcamento")->args, number, "Título do outro usuário");

  screen().type("dbeTitulo", "Meu título");
  screen().click("sbtConfirmar");
  screen().expectError("O orçamento " + number + "/00 foi alterado por outro usuário. Recarregue e tente novamente.");
  EXPECT_EQ(StoredText(number, "DSTITUORCEVE"), "Título do outro usuário");
  EXPECT_TRUE(Editing()) << "the quote stays with the user, to cancel or reload";
  EXPECT_EQ(Current("DSTITUORCEVE"), "Meu título");
  // A depth of 0 shows that every busy state entered during the save was left again, even on the
  // error path.
  EXPECT_EQ(ui().BusyDepth(), 0);
}

// A 14-digit guest count makes the server refuse the whole call. The client must keep its delta
// unmerged, so the retry resends both the title and the corrected count.
TEST_F(SaveQuoteTest, AFailedSaveMergesNothingAndTheNextConfirmationSaves) {
  const std::string number = DemoQuote();
  Alter(number);
  const std::string guests = Current("QTCONVORCEVE");
  // Beyond what the database stores: the server refuses the whole call.
  screen().type("dbeNrConvidados", "10000000000000").type("dbeTitulo", "Festa revisada");
  screen().click("sbtConfirmar");
  // The wording of this error comes from the database layer, so the test takes the one error shown
  // and only checks that it reached the user as an error.
  ASSERT_EQ(ui().Errors().size(), 1u);
  screen().expectError(ui().Errors().front());
  EXPECT_TRUE(Editing()) << "back in edit";
  EXPECT_TRUE(form().cdsOrcaFesta.HasChanges()) << "nothing merged";
  EXPECT_EQ(Current("DSTITUORCEVE"), "Festa revisada");
  // The stored guest count still equals the value read before the edit, so no part of the refused
  // call was written.
  EXPECT_EQ(StoredText(number, "QTCONVORCEVE"), guests);
  EXPECT_EQ(ui().BusyDepth(), 0);

  // Only the count is retyped here. The title typed before the failure is still pending and must
  // go out with this second confirmation.
  screen().type("dbeNrConvidados", "150");
  screen().click("sbtConfirmar");
  screen().expectNoError();
  EXPECT_FALSE(Editing());
  EXPECT_EQ(StoredText(number, "DSTITUORCEVE"), "Festa revisada");
  EXPECT_DOUBLE_EQ(Stored(number).Value(0, "QTCONVORCEVE").AsFloat(), 150);
  // The registered client's address goes back with the save.
  const fw::CallRecord* client = calls().Last("SetCliente");
  ASSERT_NE(client, nullptr);
  EXPECT_TRUE(client->args.at(0).IsPacket());
}

// The warning level is 99 (named Ouro) and the blocking level is 98 (named Prata). The test
// expects the demo quote's margin to fall below both, so the blocking level decides the first
// confirmation.
TEST_F(SaveQuoteTest, AMarginBelowTheWarningLevelSavesAndBelowTheBlockingLevelReturnsTheQuoteToEdit) {
  const std::string number = DemoQuote();
  Db().Execute(
      "UPDATE PARAMORCA SET VRPEMARLUCAVISO = 99, NMNIVMARLUCAVISO = 'Ouro', VRPEMARLUCBLOQ = 98, "
      "NMNIVMARLUCBLOQ = 'Prata' WHERE CDFILIAL = '0001'");
  Alter(number);
  screen().type("dbeTitulo", "Bloqueado pela margem");
  screen().click("sbtConfirmar");
  ASSERT_EQ(ui().Errors().size(), 1u);
  const std::string blocked = ui().Errors().front();
  screen().expectError(blocked);
  // rfind(prefix, 0) == 0 checks that the message starts with the prefix. The percentage after the
  // level name depends on the quote's values, so only the fixed ends of the text are matched.
  EXPECT_EQ(blocked.rfind("Percentual de lucro do orçamento é inferior à margem de lucro parametrizada com o nível (Prata ",
                          0),
            0u)
      << blocked;
  EXPECT_NE(blocked.find("%). Operação bloqueada."), std::string::npos) << blocked;
  EXPECT_TRUE(Editing());
  EXPECT_EQ(Current("DSTITUORCEVE"), "Bloqueado pela margem");
  EXPECT_NE(StoredText(number, "DSTITUORCEVE"), "Bloqueado pela margem") << "the server undid the save";
  EXPECT_EQ(ui().BusyDepth(), 0);

  // The same pending changes confirmed under a warning level only: saved, with a notice.
  Db().Execute("UPDATE PARAMORCA SET VRPEMARLUCBLOQ = NULL WHERE CDFILIAL = '0001'");
  // The form stayed in edit with its pending changes, so confirming again resends them without any
  // retyping.
  screen().click("sbtConfirmar");
  screen().expectNoError();
  // Under a warning level alone the margin notice is not an error. It is shown as an Information
  // dialog, and the last of those is the one checked.
  const auto infos = ui().Texts(fw::MsgDlgType::Information);
  ASSERT_FALSE(infos.empty());
  EXPECT_EQ(infos.back().rfind("Percentual de lucro do orçamento é inferior à margem de lucro parametrizada com o nível (Ouro ",
                               0),
            0u)
      << infos.back();
  EXPECT_FALSE(Editing());
  EXPECT_EQ(StoredText(number, "DSTITUORCEVE"), "Bloqueado pela margem");
}

// Each case types a fixed day and an installment count and then reads back what was stored. A day
// of 45 is stored as 31 and a day of 0 as 1. A count of 0 is stored as 1, while 12 and 2 stay as
// typed.
TEST_F(SaveQuoteTest, AFixedPaymentDayIsKeptBetweenOneAndThirtyOne) {
  struct Case {
    const char* day;
    const char* count;
    double savedDay, savedCount;
  };
  const std::string number = DemoQuote();
  // Payment mode F with no payment form puts the quote on the fixed-day mode, which the radio
  // group shows as item 1.
  Db().Execute("UPDATE ORCAEVENTO SET IDTPFORMPGTOREV = 'F', CDFORMPGTO = NULL WHERE CDFILIAL = '0001' AND NRORCAEVENTO = :P_NR AND NRSEQORCAEVE = '00'",
               {{"P_NR", number}});
  OpenWithQuotes();
  ASSERT_TRUE(GoToQuote(number));
  screen().selectPage("tshFormaPgto");
  ASSERT_EQ(form().drgFormPgto.ItemIndex(), 1);
  // The cases run in order on the same quote. Each one starts a fresh edit because the previous
  // save left edit mode.
  for (const Case& c : {Case{"45", "0", 31, 1}, Case{"0", "3", 1, 3}, Case{"12", "2", 12, 2}}) {
    SCOPED_TRACE(c.day);
    // The edit starts on the payment page, as the payment mode's own controls start it.
    form().cdsOrcaFesta.Edit();
    screen().type("speDiaFixo", c.day).type("speParcela", c.count);
    screen().click("sbtConfirmar");
    screen().expectNoError();
    DataPacket row = Stored(number);
    EXPECT_DOUBLE_EQ(row.Value(0, "NRDIAPGTOREV").AsFloat(), c.savedDay);
    EXPECT_DOUBLE_EQ(row.Value(0, "QTPARCPGTOREV").AsFloat(), c.savedCount);
    EXPECT_EQ(form().speDiaFixo.Value(), static_cast<int>(c.savedDay)) << "shown as saved";
  }
}

// Parameterized by the user's answer to the readjustment question: true answers yes, false answers
// no.
class ReadjustTest : public SaveQuoteTest, public ::testing::WithParamInterface<bool> {};

// Two movements of 10% give a factor of 1.21 over the first-set values; a
// "no" changes nothing.
TEST_P(ReadjustTest, PricesFollowTheIndexOnlyWhenTheUserAgrees) {
  const bool yes = GetParam();
  const std::string number = DemoQuote();
  const DateTime today = DateTime::Today();
  // Index 0009 gets two movements of 10, dated tomorrow and the day after. Compounded they give
  // 1.1 × 1.1 = 1.21.
  Db().Execute("INSERT INTO INDICE (CDINDICE, NMINDICE, CDTPINDICE) VALUES ('0009', 'Teste', 'M')");
  for (int day : {1, 2}) {
    Db().Execute("INSERT INTO MOVINDICE (CDINDICE, IDPERVALOR, DTMOVINDICE, VRINDICE) VALUES ('0009', 'M', :P_DT, 10)",
                 {{"P_DT", today.AddDays(day)}});
  }
  // Pointing the quote parameters at this index is what makes the save ask the readjustment
  // question.
  Db().Execute("UPDATE PARAMORCA SET CDINDICE = '0009', CDTPINDICE = 'M', IDPERVALOR = 'M'");
  // The event is moved to next year, after both index movements.
  Db().Execute("UPDATE ORCAEVENTO SET DTEVENTO = :P_DT WHERE CDFILIAL = '0001' AND NRORCAEVENTO = :P_NR AND NRSEQORCAEVE = '00'",
               {{"P_DT", DateTime::FromDateTime(today.Year() + 1, 6, 20, 20, 0)}, {"P_NR", number}});
  const char* kItems = "SELECT VRITEMORCEVE, VRORIGITEMORCA FROM ITORCAEVENTO WHERE CDFILIAL = '0001' AND NRORCAEVENTO = :P_NR "
      "AND NRSEQORCAEVE = '00' ORDER BY NRITEMORCEVE";
  const char* kLabour =
      "SELECT VRCOBRMOBRA, VRORIGMOBRAORCA, VRPAGOMOBRA, VRORIGPAGMOBRA FROM MOBRAORCAEVE WHERE CDFILIAL = '0001' "
      "AND NRORCAEVENTO = :P_NR AND NRSEQORCAEVE = '00' "
      "ORDER BY NRTURNO, CDPRODUTO";
  // The rows are read before the save. The expected prices are derived from the original-value
  // columns, which the save must leave untouched.
  DataPacket items = Rows(kItems, {{"P_NR", number}});
  DataPacket labour = Rows(kLabour, {{"P_NR", number}});

  Alter(number);
  screen().answer(yes, "Deseja reajustar o valor do orçamento de acordo com índice financeiro parametrizado?");
  screen().click("sbtConfirmar");
  screen().expectNoError();
  EXPECT_FALSE(Editing());

  const double factor = yes ? 1.21 : 1.0;
  DataPacket itemsAfter = Rows(kItems, {{"P_NR", number}});
  ASSERT_EQ(itemsAfter.RowCount(), items.RowCount());
  for (size_t i = 0; i < items.RowCount(); ++i) {
    // With yes, each current price becomes its original × 1.21, so an original of 100 becomes 121.
    // With no, it stays at the price read before the save.
    const double expected = yes ? items.Value(i, "VRORIGITEMORCA").AsFloat() * factor : items.Value(i, "VRITEMORCEVE").AsFloat();
    EXPECT_NEAR(itemsAfter.Value(i, "VRITEMORCEVE").AsFloat(), expected, 1e-6) << "item " << i;
    EXPECT_DOUBLE_EQ(itemsAfter.Value(i, "VRORIGITEMORCA").AsFloat(), items.Value(i, "VRORIGITEMORCA").AsFloat());
  }
  DataPacket labourAfter = Rows(kLabour, {{"P_NR", number}});
  ASSERT_EQ(labourAfter.RowCount(), labour.RowCount());
  for (size_t i = 0; i < labour.RowCount(); ++i) {
    // Labour has two prices, charged and paid, and each follows its own original column by the
    // same factor.
    const double charged = yes ? labour.Value(i, "VRORIGMOBRAORCA").AsFloat() * factor : labour.Value(i, "VRCOBRMOBRA").AsFloat();
    const double paid = yes ? labour.Value(i, "VRORIGPAGMOBRA").AsFloat() * factor : labour.Value(i, "VRPAGOMOBRA").AsFloat();
    EXPECT_NEAR(labourAfter.Value(i, "VRCOBRMOBRA").AsFloat(), charged, 1e-6) << "labour " << i;
    EXPECT_NEAR(labourAfter.Value(i, "VRPAGOMOBRA").AsFloat(), paid, 1e-6) << "labour " << i;
  }
}

// Names the two instances Yes and No instead of the default 0 and 1.
INSTANTIATE_TEST_SUITE_P(Answer, ReadjustTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Yes" : "No"; });

}  // namespace
}  // namespace qev::module
