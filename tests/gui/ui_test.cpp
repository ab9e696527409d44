/*
 * Tests how the framework's Ui layer appears in Qt: questions and message boxes with their
 * buttons, default button and status text, the screen seen behind a box, modal forms shown as
 * dialogs, the lookup dialog's filter, columns and checked keys, and the nesting busy cursor. Most
 * tests show the SampleForm through GuiFixture and start the action with a user click on its save
 * button, whose OnClick each test replaces. A box is answered ahead of time with AnswerNextBox,
 * because the click does not return while the box is open. The fixture's boxText_, boxButtons_ and
 * boxDefault_ hold what the last box showed.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "framework/forms/frm_roti_geral.h"
#include "framework/ui/busy_animation.h"
#include "framework/ui/pesquisa.h"
#include "framework/ui/ui.h"
#include "framework/ui/user_input.h"
#include "gui/form_dialog.h"
#include "gui/lookup_dialog.h"
#include "gui_fixture.h"
#include "sample_form.h"

namespace qev::test {
namespace {

class UiTest : public GuiFixture {
 protected:
  // Each test gets a new SampleForm as a fixture member.
  SampleForm form;
};

TEST_F(UiTest, AQuestionIsAMessageBoxWithSimAndNao) {
  Show(form);
  struct Case {
    const char* click;
    bool answer;
  };
  // The expected button texts keep the '&' mnemonics, exactly as the box was built.
  for (const Case& c : {Case{"&Sim", true}, Case{"&Não", false}}) {
    std::optional<bool> answered;
    // The answer is kept in an optional, so a handler that never ran is told apart from a "no".
    form.sbtGravar.OnClick = [&](fw::Control&) { answered = fw::CurrentUi().Ask("Confirma a gravação?"); };
    // Set before the click, because the click blocks until the box is answered.
    AnswerNextBox(QString::fromUtf8(c.click));
    fw::UserClick(form.sbtGravar);
    ASSERT_TRUE(answered.has_value()) << c.click;
    EXPECT_EQ(*answered, c.answer) << c.click;
    EXPECT_EQ(boxText_, QStringLiteral("Confirma a gravação?"));
    EXPECT_EQ(boxButtons_, (QStringList{"&Sim", "&Não"}));
  }
}

TEST_F(UiTest, ADestructiveQuestionDefaultsToNaoAndHidesTheBusyText) {
  Show(form);
  QStringList status;
  ui_.OnStatus = [&](const QString& text) { status << text; };
  std::optional<int> answered;
  // The BusyAnimation lives through the whole handler, so the question is asked while busy. The
  // status list shows the busy text cleared for the box and set again afterwards.
  form.sbtGravar.OnClick = [&](fw::Control&) {
    fw::BusyAnimation busy;
    // mbDefaultNo makes Não the default button, which boxDefault_ confirms.
    answered = fw::CurrentUi().MessageDlg("Deseja excluir o orçamento nº 0000000001-00?", fw::MsgDlgType::Confirmation,
                                          fw::mbYesNo | fw::mbDefaultNo);
    fw::CurrentUi().ShowStatus("Orçamento nº 0000000001-00 gravado.");
  };
  AnswerNextBox(QStringLiteral("&Não"));
  fw::UserClick(form.sbtGravar);
  ASSERT_TRUE(answered.has_value());
  EXPECT_EQ(*answered, fw::mrNo);
  EXPECT_EQ(boxDefault_, QStringLiteral("&Não"));
  EXPECT_EQ(boxButtons_, (QStringList{"&Sim", "&Não"}));
  // Busy, asking (no busy text while the box waits), busy again, and the note when the work ends.
  EXPECT_EQ(status, (QStringList{"Aguarde, processando...", "", "Aguarde, processando...",
                                 "Orçamento nº 0000000001-00 gravado."}));
  // Cleared because the hook captures a local list that goes away when the test ends.
  ui_.OnStatus = nullptr;
}

TEST_F(UiTest, TheScreenBehindABoxShowsWhatTheHandlerDidSoFar) {
  Show(form);
  QString shownDuringBox;
  form.sbtGravar.OnClick = [&](fw::Control&) {
    // The handler changes the edit and then blocks in ShowError. The check is that the Qt edit
    // already shows the new text while the box is open.
    form.edtCidade.SetText("Campinas", fw::Notify::No);
    fw::CurrentUi().ShowError("Cidade sem CEP.");
  };
  // The timer polls every 10 ms until a modal widget appears. It then reads the edit, schedules
  // its own deletion and closes the box, which lets the click return.
  auto* timer = new QTimer();
  QObject::connect(timer, &QTimer::timeout, timer, [&, timer] {
    QWidget* box = QApplication::activeModalWidget();
    if (!box) return;
    shownDuringBox = Widget<QLineEdit>("edtCidade")->text();
    timer->deleteLater();
    box->close();
  });
  timer->start(10);
  fw::UserClick(form.sbtGravar);
  EXPECT_EQ(shownDuringBox, QStringLiteral("Campinas"));
}

// A subclass of the framework's general routine form that adds one edit. The confirm button the
// test clicks is not declared here, yet it is found in the shown dialog.
class NameDialog : public fw::TfrmRotiGeral {
 public:
  NameDialog() : TfrmRotiGeral("frmNome", "TfrmNome") {
    SetCaption("Nome do cliente");
    edtNome.Width = 200;
  }
  fw::Edit& edtNome = Add<fw::Edit>("edtNome");
};

TEST_F(UiTest, AModalFormIsADialogMirroredLikeAScreen) {
  Show(form);
  NameDialog dialog;
  QString title;
  // Runs while the dialog is shown. It types into the mirrored line edit and clicks confirm, and
  // the typed text reaching dialog.edtNome shows that the mirror writes back.
  ui_.OnModalShown = [&](gui::FormDialog& shown) {
    title = shown.windowTitle();
    auto* edit = shown.findChild<QLineEdit*>(QStringLiteral("edtNome"));
    ASSERT_NE(edit, nullptr);
    QTest::keyClicks(edit, "Ana");
    shown.findChild<QToolButton*>(QStringLiteral("sbtConfirma"))->click();
  };
  EXPECT_EQ(dialog.ShowModal(), fw::mrOk);
  EXPECT_EQ(title, QStringLiteral("Nome do cliente"));
  EXPECT_EQ(dialog.edtNome.Text(), "Ana");

  // Escape and the close button cancel it.
  ui_.OnModalShown = [](gui::FormDialog& shown) { shown.reject(); };
  EXPECT_EQ(dialog.ShowModal(), fw::mrCancel);
}

TEST_F(UiTest, LookupListsFilterAndChoose) {
  // Single choice: the filter ignores case and accents; the chosen row's bookmark comes back.
  const fw::PesquisaRequest request = fw::BuildPesquisa(form.cdsCliente, "Clientes", "CDCLIENTE");
  gui::LookupDialog single(request, false, nullptr);
  // An upper-case filter without the accent still matches the one row whose name has an accent.
  single.ApplyFilter(QStringLiteral("JOSE"));
  QTableWidget* table = single.Table();
  int shown = 0;
  // The filter hides rows instead of removing them, so the rows still shown are counted.
  for (int r = 0; r < table->rowCount(); ++r) shown += table->isRowHidden(r) ? 0 : 1;
  EXPECT_EQ(shown, 1);
  ASSERT_TRUE(single.ChosenRow().has_value());
  // The only row that matches is the first, so its bookmark comes back.
  EXPECT_EQ(*single.ChosenRow(), request.rows[0].bookmark);
  // A filter that matches nothing leaves no row chosen.
  single.ApplyFilter(QStringLiteral("ninguém"));
  EXPECT_FALSE(single.ChosenRow().has_value());

  // The key column comes first, every title fits, and the list starts on the dataset's row.
  fw::ClientDataSet& clients = form.cdsCliente;
  // Moving to the last record makes the dialog start on row 2.
  clients.Last();
  // The name column is listed before the code column, yet the key column is expected first.
  const fw::PesquisaRequest byName = fw::BuildPesquisa(
      clients, "Clientes", "CDCLIENTE", {{"NMCLIENTE", "Nome do Cliente", 0}, {"CDCLIENTE", "Código", 0}});
  gui::LookupDialog named(byName, false, nullptr);
  QTableWidget* columns = named.Table();
  EXPECT_EQ(columns->horizontalHeaderItem(0)->text(), QStringLiteral("Código"));
  // Row 2 holds the third client, whose key is "0003".
  EXPECT_EQ(columns->item(2, 0)->text(), QStringLiteral("0003"));
  for (int c = 0; c < columns->columnCount(); ++c) {
    const QString title = columns->horizontalHeaderItem(c)->text();
    const int titleWidth = columns->horizontalHeader()->fontMetrics().horizontalAdvance(title);
    // Each column must be strictly wider than its title text in the header font.
    EXPECT_GT(columns->columnWidth(c), titleWidth) << title.toStdString();
  }
  EXPECT_EQ(columns->currentRow(), 2) << "the current record is highlighted";
  // Puts the cursor back on the first record for the next steps.
  clients.First();

  // Multi choice: the keys chosen before come checked; checking adds one.
  fw::PesquisaRequest multiRequest = request;
  // "0003" comes checked. Checking row 0 adds "0001", and the keys come back in row order.
  multiRequest.selected = {"0003"};
  gui::LookupDialog multi(multiRequest, true, nullptr);
  multi.Table()->item(0, 0)->setCheckState(Qt::Checked);
  EXPECT_EQ(multi.CheckedKeys(), (std::vector<std::string>{"0001", "0003"}));

  // Through the Ui: the framework's PesquisaLista joins the keys with "_".
  QTimer::singleShot(0, [] {
    auto* dialog = qobject_cast<gui::LookupDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    dialog->Table()->item(1, 0)->setCheckState(Qt::Checked);
    dialog->accept();
  });
  EXPECT_EQ(fw::PesquisaLista(form.cdsCliente, "Clientes", "CDCLIENTE", "0001"), std::optional<std::string>("0001_0002"));
}

TEST_F(UiTest, TheBusyCursorNestsAndAlwaysComesBack) {
  QString status;
  ui_.OnStatus = [&](const QString& text) { status = text; };
  // Two shows nest. The first hide keeps the wait cursor, the second removes it and clears the
  // status, and a third hide does nothing.
  ui_.BusyShow(0);
  ui_.BusyShow(0);
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
  EXPECT_FALSE(status.isEmpty());
  ui_.BusyHide();
  EXPECT_NE(QApplication::overrideCursor(), nullptr);
  ui_.BusyHide();
  ui_.BusyHide();  // one hide too many does nothing
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_TRUE(status.isEmpty());
}

}  // namespace
}  // namespace qev::test
