/*
 * Checks how a SampleForm's controls become Qt widgets through the view's mirror, and how the two
 * stay in step in both directions. The checks cover each kind's widget class under its parent's
 * widget, placement and docking, control state pushed onto the widgets by a refresh, and real
 * mouse and key events reaching the form's handlers. Each test shows the form through
 * GuiFixture::Show and changes the form or sends events. It then calls RefreshAll or Settle before
 * checking, because the widgets follow the form only on a refresh and queued focus work runs only
 * when events are processed.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include "framework/controls/date_edit_plus.h"
#include "framework/events/abort.h"
#include "gui/form_mirror.h"
#include "gui_fixture.h"
#include "sample_form.h"

namespace qev::test {
namespace {

class MirrorTest : public GuiFixture {
 protected:
  QTabBar* Tabs() { return view_->findChild<QTabBar*>(); }
  void ShowPage(fw::TabSheet& page) {
    form.pgcPaginas.SetActivePage(&page);
    mirrors_.RefreshAll();
  }
  SampleForm form;
};

TEST_F(MirrorTest, EachKindBecomesItsWidgetInsideItsParent) {
  Show(form);
  struct Case {
    const char* control;
    const char* qtClass;
    const char* parentControl;
  };
  // Each control with the Qt class its widget must have and the control whose widget must be its
  // parent.
  const Case cases[] = {
      {"sbtGravar", "QToolButton", "panBotoes"}, {"edtNome", "QLineEdit", "tshDados"},
      {"medCodigo", "QLineEdit", "tshDados"},     {"lblNome", "QLabel", "tshDados"},
      {"rdgTipo", "QGroupBox", "tshDados"},       {"cbbUf", "QComboBox", "tshDados"},
      {"chbAtivo", "QCheckBox", "tshDados"},      {"dbgClientes", "QTableView", "tshLista"},
  };
  for (const Case& c : cases) {
    QWidget* widget = view_->Mirror().WidgetOf(c.control);
    ASSERT_NE(widget, nullptr) << c.control;
    EXPECT_STREQ(widget->metaObject()->className(), c.qtClass) << c.control;
    EXPECT_EQ(widget->parentWidget(), view_->Mirror().WidgetOf(c.parentControl)) << c.control;
  }
  // Placed controls stand where the screen put them; the label's "&" is a key.
  EXPECT_EQ(Widget<QLineEdit>("edtNome")->geometry(), QRect(8, 24, 200, 21));
  EXPECT_EQ(Widget<QLabel>("lblNome")->buddy(), Widget<QLineEdit>("edtNome"));
  // The control's edit mask reaches the widget converted to Qt's mask syntax.
  EXPECT_EQ(Widget<QLineEdit>("medCodigo")->inputMask(), QStringLiteral("0000"));
  // Docked: the toolbar across the top, the pages in the rest.
  QWidget* toolbar = view_->Mirror().WidgetOf("panBotoes");
  QWidget* pages = view_->Mirror().WidgetOf("pgcPaginas");
  EXPECT_EQ(toolbar->geometry().top(), 0);
  EXPECT_EQ(toolbar->width(), view_->Mirror().Root()->width());
  // QRect::bottom() is top + height - 1, so the pages begin on the row just below the toolbar and
  // end on the root's last row.
  EXPECT_EQ(pages->geometry().top(), toolbar->geometry().bottom() + 1);
  EXPECT_EQ(pages->geometry().bottom(), view_->Mirror().Root()->height() - 1);

  const auto radios = Widget<QGroupBox>("rdgTipo")->findChildren<QRadioButton*>();
  ASSERT_EQ(radios.size(), 2);
  EXPECT_EQ(radios[1]->text(), QStringLiteral("Jurídica"));
  EXPECT_EQ(Widget<QComboBox>("cbbUf")->count(), 3);
  ASSERT_EQ(Tabs()->count(), 2);
  EXPECT_EQ(Tabs()->tabText(1), QStringLiteral("Lista"));

  QMenuBar* bar = view_->findChild<QMenuBar*>();
  ASSERT_NE(bar, nullptr);
  QAction* save = view_->Mirror().ActionOf("mnuGravar");
  ASSERT_NE(save, nullptr);
  // The menu text carries the shortcut after a tab, so only the part before it is checked.
  EXPECT_TRUE(save->text().startsWith(QStringLiteral("&Gravar\t")));
}

TEST_F(MirrorTest, ControlStateShowsAfterEveryRefresh) {
  Show(form);
  form.edtCidade.SetEnabled(false);
  form.chbAtivo.SetVisible(false);
  // Notify::No changes the value without firing the control's handlers.
  form.edtNome.SetText("ANA", fw::Notify::No);
  form.rdgTipo.SetItemIndex(1, fw::Notify::No);
  form.cbbUf.SetItemIndex(2);
  form.tshLista.SetEnabled(false);
  // Nothing above shows on the widgets until this refresh.
  mirrors_.RefreshAll();
  EXPECT_FALSE(Widget<QLineEdit>("edtCidade")->isEnabled());
  EXPECT_TRUE(Widget<QCheckBox>("chbAtivo")->isHidden());
  EXPECT_EQ(Widget<QLineEdit>("edtNome")->text(), QStringLiteral("ANA"));
  EXPECT_TRUE(Widget<QGroupBox>("rdgTipo")->findChildren<QRadioButton*>()[1]->isChecked());
  EXPECT_EQ(Widget<QComboBox>("cbbUf")->currentIndex(), 2);
  EXPECT_FALSE(Tabs()->isTabEnabled(1));
  form.sbtGravar.SetVisible(false);
  mirrors_.RefreshAll();
  EXPECT_FALSE(view_->Mirror().ActionOf("mnuGravar")->isVisible());  // it follows its button
}

TEST_F(MirrorTest, ADateShowsItsWeekDay) {
  // Added and configured before Show, so the mirror builds its widget and the weekday label with
  // it.
  auto& date = form.Add<fw::DateEditPlus>("depEvento", &form.tshDados);
  SampleForm::Place(date, 8, 170, 100, 21);
  date.ShowWeekDay = true;
  Show(form);
  auto* edit = Widget<QLineEdit>("depEvento");
  ASSERT_NE(edit, nullptr);
  // Clicking at the left edge starts at the first mask position, so "11042027" fills in around the
  // slashes as 11/04/2027.
  QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(2, edit->height() / 2));
  QTest::keyClicks(edit, "11042027");
  Settle();
  EXPECT_EQ(date.Text(), "11/04/2027");
  EXPECT_EQ(edit->displayText(), QStringLiteral("11/04/2027"));
  auto* day = edit->findChild<QLabel*>();
  ASSERT_NE(day, nullptr);
  // The label shows the abbreviated weekday: 11/04/2027 is a Sunday, and 25/12/2026 below is a
  // Friday.
  EXPECT_EQ(day->text(), QStringLiteral("dom"));
  date.SetText("25/12/2026", fw::Notify::No);
  mirrors_.RefreshAll();
  EXPECT_EQ(day->text(), QStringLiteral("sex"));
  date.SetText("", fw::Notify::No);
  mirrors_.RefreshAll();
  // An empty date hides the label rather than leaving the old day.
  EXPECT_TRUE(day->isHidden());
}

TEST_F(MirrorTest, TypingReachesTheControlKeystrokeByKeystroke) {
  std::vector<std::string> changes;
  form.edtNome.OnChange = [&](fw::Control& c) { changes.push_back(c.Text()); };
  Show(form);
  QLineEdit* name = Widget<QLineEdit>("edtNome");
  QTest::keyClicks(name, "ana");
  Settle();
  // One OnChange per keystroke, each with the text so far as the control stores it, in upper case.
  EXPECT_EQ(changes, (std::vector<std::string>{"A", "AN", "ANA"}));
  EXPECT_EQ(name->text(), QStringLiteral("ANA"));  // the control's upper case shows
  EXPECT_EQ(form.ActiveControl(), &form.edtNome);

  QLineEdit* code = Widget<QLineEdit>("medCodigo");
  // The click moves the form's active control, which then follows the Qt focus.
  QTest::mouseClick(code, Qt::LeftButton, {}, QPoint(2, code->height() / 2));
  QTest::keyClicks(code, "12");
  Settle();
  EXPECT_EQ(form.medCodigo.Text(), "12");
  EXPECT_EQ(form.ActiveControl(), &form.medCodigo);
}

TEST_F(MirrorTest, ClicksAndChoicesReachTheirHandlers) {
  int toggles = 0;
  std::vector<int> picks;
  form.chbAtivo.OnClick = [&](fw::Control&) { ++toggles; };
  form.rdgTipo.OnClick = [&](fw::Control&) { picks.push_back(form.rdgTipo.ItemIndex()); };
  Show(form);
  QTest::mouseClick(Widget<QCheckBox>("chbAtivo"), Qt::LeftButton);
  // The OnClick of the group already sees the new ItemIndex, 1.
  Widget<QGroupBox>("rdgTipo")->findChildren<QRadioButton*>()[1]->click();
  Widget<QToolButton>("sbtGravar")->click();
  Settle();
  EXPECT_EQ(toggles, 1);
  EXPECT_TRUE(form.chbAtivo.Checked());
  EXPECT_EQ(picks, std::vector<int>{1});
  // The tool button's click runs the form's save, counted in saves.
  EXPECT_EQ(form.saves, 1);
  // A disabled control refuses the click, and its widget shows why.
  form.sbtGravar.SetEnabled(false);
  mirrors_.RefreshAll();
  EXPECT_FALSE(Widget<QToolButton>("sbtGravar")->isEnabled());
  // The menu action follows its button's enabled state as well as its visibility.
  EXPECT_FALSE(view_->Mirror().ActionOf("mnuGravar")->isEnabled());
}

TEST_F(MirrorTest, AnAbortingExitKeepsTheQtFocusOnTheField) {
  int exits = 0;
  bool refuse = true;
  form.edtNome.OnExit = [&](fw::Control&) {
    ++exits;
    // Abort inside OnExit refuses to leave the field.
    if (refuse) fw::Abort();
  };
  Show(form);
  QLineEdit* name = Widget<QLineEdit>("edtNome");
  QLineEdit* city = Widget<QLineEdit>("edtCidade");
  QTest::mouseClick(name, Qt::LeftButton);
  Settle();
  ASSERT_EQ(QApplication::focusWidget(), name);

  QTest::mouseClick(city, Qt::LeftButton);
  Settle();
  EXPECT_EQ(exits, 1);
  EXPECT_EQ(form.ActiveControl(), &form.edtNome);
  // The click put the Qt focus on city, yet it is back on name after the refused exit.
  EXPECT_EQ(QApplication::focusWidget(), name);

  // Tab runs the exit too and stays; once it passes, the focus moves on.
  QTest::keyClick(name, Qt::Key_Tab);
  Settle();
  EXPECT_EQ(exits, 2);
  EXPECT_EQ(QApplication::focusWidget(), name);
  refuse = false;
  QTest::keyClick(name, Qt::Key_Tab);
  Settle();
  // Once the exit passes, Tab moves on to medCodigo, the next field in tab order.
  EXPECT_EQ(form.ActiveControl(), &form.medCodigo);
  EXPECT_EQ(QApplication::focusWidget(), Widget<QLineEdit>("medCodigo"));
}

TEST_F(MirrorTest, ARefusedPageChangeKeepsTheTab) {
  bool allow = false;
  int changes = 0;
  // Setting ok to false vetoes the change, so the tab bar, the stack and the form must all stay on
  // page 0.
  form.pgcPaginas.OnChanging = [&](fw::PageControl&, bool& ok) { ok = allow; };
  form.pgcPaginas.OnChange = [&](fw::Control&) { ++changes; };
  Show(form);
  QTabBar* tabs = Tabs();
  auto* stack = view_->findChild<QStackedWidget*>();
  QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
  Settle();
  EXPECT_EQ(form.pgcPaginas.ActivePage(), &form.tshDados);
  EXPECT_EQ(tabs->currentIndex(), 0);
  EXPECT_EQ(stack->currentIndex(), 0);
  EXPECT_EQ(changes, 0);

  allow = true;
  QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
  Settle();
  EXPECT_EQ(form.pgcPaginas.ActivePage(), &form.tshLista);
  EXPECT_EQ(stack->currentIndex(), 1);
  EXPECT_EQ(changes, 1);
}

TEST_F(MirrorTest, AMenuKeyRunsItsItemOnceFromAField) {
  int keys = 0;
  form.edtNome.OnKeyDown = [&](fw::Control&, int&, unsigned) { ++keys; };
  Show(form);
  QLineEdit* name = Widget<QLineEdit>("edtNome");
  QTest::mouseClick(name, Qt::LeftButton);
  Settle();
  // With the field focused, one Ctrl+G reaches the control's OnKeyDown once and saves exactly
  // once, not once per path.
  QTest::keyClick(name, Qt::Key_G, Qt::ControlModifier);
  Settle();
  EXPECT_EQ(keys, 1);  // the control saw the key first
  EXPECT_EQ(form.saves, 1);
  // From the menu itself.
  view_->Mirror().ActionOf("mnuGravar")->trigger();
  Settle();
  EXPECT_EQ(form.saves, 2);
}

}  // namespace
}  // namespace qev::test
