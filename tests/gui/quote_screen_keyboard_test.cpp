// The quote screen driven from the keyboard as a salesperson does, with real
// key events on the real widgets: what each field shows after Tab, typing,
// a refused letter, the memo's own keys, and closing with pending edits.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDate>
#include <QLineEdit>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

#include "quote_screen_fixture.h"

namespace qev::test {
namespace {

class QuoteScreenKeyboardTest : public QuoteScreenFixture {
 protected:
  static QWidget* Focused() { return QApplication::focusWidget(); }
  static void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(Focused(), static_cast<Qt::Key>(key), modifiers);
    Settle();
  }
  static void Type(const QString& text) {
    QTest::keyClicks(Focused(), text);
    Settle();
  }
  void Click(const std::string& name) {
    QWidget* widget = Find<QWidget>(name);
    ASSERT_NE(widget, nullptr) << name;
    QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(4, widget->height() / 2));
    Settle();
  }
  // Chooses a tab by its text, as a click on it does.
  void ChooseTab(const QString& text) {
    for (QTabBar* bar : screen_->findChildren<QTabBar*>()) {
      for (int i = 0; i < bar->count(); ++i) {
        if (bar->tabText(i).remove(u'&') == text && bar->isVisible()) {
          QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(i).center());
          Settle();
          return;
        }
      }
    }
    ADD_FAILURE() << "no tab " << text.toStdString();
  }
  void ExpectFocus(const std::string& name) {
    EXPECT_EQ(Focused(), Find<QWidget>(name))
        << "focus on " << (Focused() ? Focused()->objectName().toStdString() : "nothing");
  }
};

TEST_F(QuoteScreenKeyboardTest, TypingAfterTabOrAClickKeepsEveryKey) {
  ASSERT_NE(OpenScreen("000000000002", "juliana2025"), nullptr) << Warnings().join('\n').toStdString();
  ui_.SetUnattended(true);  // any box shows up in Warnings() instead of waiting
  Find<QToolButton>("sbtAlterar")->click();
  Settle();
  // Alter from the list leaves the title with the focus, its text selected.
  ExpectFocus("dbeTitulo");
  auto* title = Find<QLineEdit>("dbeTitulo");
  ASSERT_NE(title, nullptr);
  EXPECT_FALSE(title->text().isEmpty());
  EXPECT_EQ(title->selectedText(), title->text());

  // A date its exit refuses keeps the focus, and what is typed next replaces it.
  Click("depDataValidade");
  Press(Qt::Key_Home);
  Type(QDate::currentDate().addDays(-1).toString(QStringLiteral("ddMMyyyy")));
  Press(Qt::Key_Tab);
  ExpectFocus("depDataValidade");
  EXPECT_EQ(Warnings().filter(QStringLiteral("Data deve ser maior")).size(), 1) << Warnings().join('\n').toStdString();
  const QDate later = QDate::currentDate().addDays(40);
  Type(later.toString(QStringLiteral("ddMMyyyy")));
  EXPECT_EQ(Find<QLineEdit>("depDataValidade")->displayText(), later.toString(QStringLiteral("dd/MM/yyyy")));
  Warnings().clear();

  // A number field reached by Tab has its text selected: typing replaces it.
  Click("nedVrConvExtCri");
  Press(Qt::Key_Tab);
  ExpectFocus("dbeRealizado");
  Type(QStringLiteral("15"));
  auto* realized = Find<QLineEdit>("dbeRealizado");
  EXPECT_EQ(realized->text(), QStringLiteral("15"));
  // A letter is refused without a word, and the next key is not lost.
  Type(QStringLiteral("a"));
  EXPECT_EQ(realized->text(), QStringLiteral("15"));
  Type(QStringLiteral("0"));
  EXPECT_EQ(realized->text(), QStringLiteral("150"));

  // A masked date reached by Tab starts at its first position.
  Click("edtNrDias");
  Press(Qt::Key_Tab);
  ExpectFocus("depData");
  Type(QStringLiteral("12042027"));
  EXPECT_EQ(Find<QLineEdit>("depData")->displayText().left(10), QStringLiteral("12/04/2027"));
  // An emptied masked hour clicked past its blanks starts at the first one.
  auto* hour = Find<QLineEdit>("medHora");
  Click("medHora");
  hour->selectAll();
  Press(Qt::Key_Delete);
  QTest::mouseClick(hour, Qt::LeftButton, {}, QPoint(hour->width() - 6, hour->height() / 2));
  Settle();
  Type(QStringLiteral("1930"));
  EXPECT_EQ(hour->displayText(), QStringLiteral("19:30")) << Warnings().join('\n').toStdString();
  EXPECT_TRUE(Warnings().filter(QStringLiteral("Erro")).isEmpty()) << Warnings().join('\n').toStdString();
}

TEST_F(QuoteScreenKeyboardTest, TheMemoKeepsItsEditingKeysAndClosingAsksBeforeLosingEdits) {
  ASSERT_NE(OpenScreen("000000000002", "juliana2025"), nullptr) << Warnings().join('\n').toStdString();
  ui_.SetUnattended(true);
  Find<QToolButton>("sbtAlterar")->click();
  Settle();
  ChooseTab(QStringLiteral("Observação"));
  ChooseTab(QStringLiteral("Externa"));
  auto* memo = Find<QPlainTextEdit>("memObsExt");
  ASSERT_NE(memo, nullptr);
  QTest::mouseClick(memo->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
  Settle();
  ASSERT_EQ(Focused(), memo);
  Press(Qt::Key_End, Qt::ControlModifier);
  Type(QStringLiteral(" Buffet completo."));
  const QString text = memo->toPlainText();
  ASSERT_TRUE(text.endsWith(QStringLiteral("Buffet completo."))) << text.toStdString();

  Press(Qt::Key_Home, Qt::ControlModifier);
  Press(Qt::Key_End, Qt::ControlModifier);
  EXPECT_EQ(Focused(), memo) << "Ctrl+End stays in the memo";
  EXPECT_EQ(memo->textCursor().position(), text.size());
  Press(Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(memo->textCursor().selectedText().replace(QChar::ParagraphSeparator, u'\n'), text)
      << "Ctrl+A selects the memo's text";
  EXPECT_TRUE(Warnings().isEmpty()) << "no menu item ran: " << Warnings().join('\n').toStdString();

  // Closing with the edits pending asks; No (the default) keeps them.
  ui_.SetUnattended(false);
  AnswerNextBox(QStringLiteral("&Não"));
  screen_->close();
  Settle();
  EXPECT_EQ(boxText_, QStringLiteral("As alterações ainda não foram confirmadas. Deseja fechar e descartá-las?"));
  EXPECT_EQ(boxDefault_, QStringLiteral("&Não"));
  ASSERT_EQ(window_->Mdi()->subWindowList().size(), 1);
  EXPECT_EQ(memo->toPlainText(), text);

  AnswerNextBox(QStringLiteral("&Sim"));
  screen_->close();
  Settle();
  EXPECT_TRUE(window_->Mdi()->subWindowList().isEmpty()) << "Yes closes and discards";
}

}  // namespace
}  // namespace qev::test
