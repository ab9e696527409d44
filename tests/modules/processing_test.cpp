// Processing a quote: the moves the server allows by situation and by right,
// each refused one writing nothing; the dialog as a user works it, the
// history it shows, and the screen closed to changes afterwards.
#include <gtest/gtest.h>

#include "framework/net/server_error.h"
#include "modules/qev06400/proc_orca_form.h"
#include "modules_fixture.h"

namespace qev::modules::test {
namespace {

using module::kAdmin;
using module::kBound;

constexpr const char* kQuote = "0000000001";
constexpr const char* kSqlSituation =
    "SELECT IDSITUORCEVE FROM ORCAEVENTO WHERE CDFILIAL = '0001' AND NRORCAEVENTO = :P_N AND NRSEQORCAEVE = '00'";
constexpr const char* kSqlVersion =
    "SELECT NRVERSAO FROM ORCAEVENTO WHERE CDFILIAL = '0001' AND NRORCAEVENTO = :P_N AND NRSEQORCAEVE = '00'";
constexpr const char* kSqlHistoryCount =
    "SELECT COUNT(*) FROM HISTSITUORCA WHERE CDFILIAL = '0001' AND NRORCAEVENTO = :P_N AND NRSEQORCAEVE = '00'";

class ProcessingTest : public ModulesFixture {
 protected:
  void SetSituation(const std::string& situation) {
    Db().Execute("UPDATE ORCAEVENTO SET IDSITUORCEVE = :P_S WHERE CDFILIAL = '0001' AND NRORCAEVENTO = :P_N",
                 {{"P_S", situation}, {"P_N", kQuote}});
  }
  // Only the operator's approval right (the others denied).
  void OnlyApprovalRightFor(const std::string& op) {
    Db().Execute(
        "UPDATE OPERCONTROLE SET CDPROCHABLANOPE = 'SEMACESSO', CDPROCHABAPROPE = 'QEV06400', "
        "CDPROCHABFECOPE = 'SEMACESSO' WHERE CDOPERADOR = :P_OP",
        {{"P_OP", op}});
  }
  std::string Situation() { return Value(kSqlSituation, {{"P_N", kQuote}}); }
  std::string Version() { return Value(kSqlVersion, {{"P_N", kQuote}}); }
  std::string HistoryCount() { return Value(kSqlHistoryCount, {{"P_N", kQuote}}); }

  // The move as the server takes it; the refusal's text, empty when made.
  std::string Move(const std::string& move, const std::string& seen, const std::string& reason = "") {
    fw::NetConnection proc;
    Connect(proc, "QEV06400.rdmProcOrca");
    try {
      proc.Call("SetProcOrca", {std::string(kQuote), std::string("00"), move, seen, reason});
      return {};
    } catch (const fw::ServerError& e) {
      return e.what();
    }
  }
};

TEST_F(ProcessingTest, MovesAreAllowedBySituationAndRightAndARefusedOneWritesNothing) {
  struct Case {
    const char* who;  // "admin", "none" (no right at all), "approval" (only the approval right)
    const char* from;
    const char* move;
    const char* reason;
    const char* to;     // the situation after an allowed move
    const char* error;  // the refusal the user reads
  };
  const Case cases[] = {
      {"admin", "1", "AP", "", "2", nullptr},
      {"admin", "2", "FC", "", "3", nullptr},
      {"admin", "3", "EP", "", "4", nullptr},
      {"admin", "4", "EM", "", "5", nullptr},
      {"admin", "5", "ET", "", "6", nullptr},
      {"admin", "6", "EC", "", "7", nullptr},
      {"admin", "1", "CN", "Cliente desistiu", "8", nullptr},
      {"admin", "2", "AD", "Evento remarcado", "9", nullptr},
      {"admin", "4", "DI", "Rescisão do contrato", "0", nullptr},
      {"approval", "1", "AP", "", "2", nullptr},
      {"admin", "1", "FC", "", nullptr, "Não é possível Fechar um orçamento na situação \"Pendente\"."},
      {"admin", "7", "CN", "x", nullptr, "Não é possível Cancelar um orçamento na situação \"Encerrado\"."},
      {"admin", "3", "AP", "", nullptr, "Não é possível Aprovar um orçamento na situação \"Fechado\"."},
      {"admin", "8", "AP", "", nullptr, "Não é possível Aprovar um orçamento na situação \"Cancelado\"."},
      {"admin", "1", "CN", "  ", nullptr, "Informe o motivo para Cancelar o orçamento."},
      {"admin", "2", "AD", "", nullptr, "Informe o motivo para Adiar o orçamento."},
      {"admin", "1", "XX", "", nullptr, "Movimento de processamento desconhecido."},
      {"none", "1", "AP", "", nullptr, "O operador não tem permissão para Aprovar orçamentos."},
      {"approval", "2", "FC", "", nullptr, "O operador não tem permissão para Fechar orçamentos."},
      {"approval", "3", "EP", "", nullptr, "O operador não tem permissão para Executar por Produção orçamentos."},
  };
  OnlyApprovalRightFor("000000000003");
  for (const Case& c : cases) {
    const std::string what = std::string(c.who) + " " + c.move + " from " + c.from;
    if (std::string(c.who) == "admin") LoginAs(kAdmin);
    if (std::string(c.who) == "none") LoginAs(kBound);
    if (std::string(c.who) == "approval") LoginAs({"000000000003", "ricardo2025"});
    SetSituation(c.from);
    const std::string version = Version();
    const std::string history = HistoryCount();
    const std::string error = Move(c.move, c.from, c.reason);
    if (c.error) {
      EXPECT_EQ(error, c.error) << what;
      EXPECT_EQ(Situation(), c.from) << what;
      EXPECT_EQ(Version(), version) << what << ": nothing written";
      EXPECT_EQ(HistoryCount(), history) << what << ": nothing written";
    } else {
      EXPECT_EQ(error, "") << what;
      EXPECT_EQ(Situation(), c.to) << what;
      EXPECT_EQ(std::stoi(HistoryCount()), std::stoi(history) + 1) << what;
    }
  }
}

// The situation the user saw must still be the stored one: a quote moved
// meanwhile is not moved again.
TEST_F(ProcessingTest, AMoveOverAStaleSituationIsRefused) {
  LoginAs(kAdmin);
  SetSituation("2");
  EXPECT_EQ(Move("AP", "1"),
            "A situação do orçamento 0000000001/00 mudou para \"Aprovado\" desde que foi consultado. "
            "Consulte-o novamente.");
  EXPECT_EQ(Situation(), "2");
  EXPECT_EQ(HistoryCount(), "0");
}

// From the screen's button: approve, then close with the dialog; the history
// shows both moves with the operator, and the closed quote cannot be altered.
TEST_F(ProcessingTest, TheDialogMovesTheQuoteAndShowsItsHistory) {
  OpenWithQuotes();
  ASSERT_TRUE(GoToQuote(kQuote));
  ASSERT_EQ(Situation(), "1");
  std::vector<std::string> shownMoves;
  std::string historyShown;
  ui().OnModal("TfrmProcOrca", [&](fw::Form& dialog) {
    auto& form = static_cast<TfrmProcOrca&>(dialog);
    ::qev::test::ScreenDriver user(dialog, ui());
    for (form.cdsMovimentos.First(); !form.cdsMovimentos.Eof(); form.cdsMovimentos.Next()) {
      shownMoves.push_back(form.cdsMovimentos.FieldByName("NMMOVIMENTO").AsString());
    }
    // Approve.
    ASSERT_TRUE(form.cdsMovimentos.Locate("IDMOVIMENTO", {"AP"}));
    ui().Answer(true, "Confirma o movimento \"Aprovar\" do orçamento?");
    user.click("sbtProcessar");
    EXPECT_EQ(form.Situacao(), "2");
    // Cancelling asks for a reason first.
    ASSERT_TRUE(form.cdsMovimentos.Locate("IDMOVIMENTO", {"CN"}));
    user.click("sbtProcessar");
    user.expectError("Informe o motivo deste movimento.");
    EXPECT_EQ(form.Situacao(), "2");
    // Close.
    ASSERT_TRUE(form.cdsMovimentos.Locate("IDMOVIMENTO", {"FC"}));
    ui().Answer(true);
    user.click("sbtProcessar");
    EXPECT_EQ(form.Situacao(), "3");
    EXPECT_EQ(form.Get<fw::Label>("lblOrcamento").Caption().find("Situação: Fechado") != std::string::npos, true);
    for (int row = 1; row <= form.cdsHistorico.RecordCount(); ++row) {
      form.cdsHistorico.SetRecNo(row);
      for (int col = 1; col < form.dbgHistorico.ColumnCount(); ++col) historyShown += form.dbgHistorico.DrawCell(col).text + "|";
      historyShown += "\n";
    }
    user.click("sbtCancel");
  });
  calls().Clear();
  screen().click("sbtProcOrca");
  screen().expectError("Informe o motivo deste movimento.");
  EXPECT_EQ(shownMoves, (std::vector<std::string>{"Aprovar", "Cancelar", "Adiar"}));
  EXPECT_EQ(historyShown,
            "Administrador do Sistema|Pendente|Aprovado||\n"
            "Administrador do Sistema|Aprovado|Fechado||\n");
  EXPECT_EQ(Situation(), "3");
  EXPECT_EQ(calls().Count("GetOrcamento"), 1u) << "the screen reloads its list";
  ASSERT_EQ(form().cdsOrcaFesta.FieldByName("NRORCAEVENTO").AsString(), kQuote);
  EXPECT_EQ(form().cdsOrcaFesta.FieldByName("IDSITUORCEVE").AsString(), "3");
  screen().expectEnabled("sbtAlterar", false);
  screen().expectEnabled("sbtExcluir", false);
}

// The module takes the quote's branch from the caller but moves quotes of the
// login's branch only: another branch is refused before anything is read.
TEST_F(ProcessingTest, AQuoteOfAnotherBranchIsRefusedAndStopsTheHandler) {
  LoginAs(kAdmin);
  EXPECT_FALSE(Load("QEV06400", {int64_t{1}, "0002", kQuote, "00", kAdmin.code, "QEV00100"}));
  EXPECT_EQ(ui().Errors(), (std::vector<std::string>{
                               "O orçamento é da filial 0002; o processamento é feito na filial do login (0001)."}));
}

}  // namespace
}  // namespace qev::modules::test
