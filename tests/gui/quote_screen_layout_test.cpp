// Every page of the quote screen at the default font: no caption is clipped
// and none runs into the control beside it.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QRegularExpression>
#include <QTabBar>
#include <QTest>

#include "quote_screen_fixture.h"

namespace qev::test {
namespace {

// Prefixes every finding with the widget's object name and the quoted text, so a failure says
// which control to resize.
QString Describe(const QWidget* widget, const QString& text) {
  return QStringLiteral("%1 \"%2\"").arg(widget->objectName(), text);
}

// The text as drawn: a mnemonic's '&' takes no room.
QString Drawn(QString text) { return text.replace(QRegularExpression(QStringLiteral("&(.)")), QStringLiteral("\\1")); }

// Where a titled group box draws the top line of its frame.
int FrameTop(const QGroupBox& group) {
  // Builds the style option by hand from the group's own title and alignment, then asks the
  // group's style where the frame rectangle goes. With a title, the frame's top can sit below the
  // widget's top edge, which is the line a child label must stay under.
  QStyleOptionGroupBox option;
  option.initFrom(&group);
  option.text = group.title();
  option.lineWidth = 1;
  // Both the frame and the label are requested because the frame's placement can depend on the
  // title that is drawn above it.
  option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
  option.textAlignment = group.alignment();
  return group.style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxFrame, &group).top();
}

// Captions wider than their widget, or whose text runs into a visible
// sibling, among the widgets shown under root.
QStringList ClippedCaptions(QWidget* root) {
  // Three passes, over labels, check and radio buttons, and titled group boxes. Each problem adds
  // one line, so an empty list means the page passes.
  QStringList found;
  for (QLabel* label : root->findChildren<QLabel*>()) {
    const QString text = Drawn(label->text());
    // isVisible is false when any ancestor is hidden, so only the current page and sub-page are
    // checked. Labels that draw a pixmap have no text width to compare.
    if (!label->isVisible() || text.isEmpty() || !label->pixmap().isNull()) continue;
    // The width is measured on the drawn text in the label's own font, so "&Nome" is measured as
    // "Nome".
    const int need = label->fontMetrics().horizontalAdvance(text);
    // contentsRect leaves out the frame and margins, so it gives the width the text really has.
    if (need > label->contentsRect().width()) {
      found << Describe(label, text) +
                   QStringLiteral(" needs %1 px, has %2").arg(need).arg(label->contentsRect().width());
      // A clipped label is reported once, and its overlap checks are skipped.
      continue;
    }
    if (qobject_cast<QLineEdit*>(label->parentWidget())) continue;  // a date's weekday, inside its edit
    // A label whose top is at or above the frame line of its titled group box sits in the title
    // strip.
    if (auto* group = qobject_cast<QGroupBox*>(label->parentWidget()); group && !group->title().isEmpty()) {
      if (label->geometry().top() <= FrameTop(*group)) {
        found << Describe(label, text) + QStringLiteral(" crosses the frame of ") + group->objectName();
      }
    }
    // The overlap box takes the text's width instead of the label's, so a wide label with short
    // text does not flag a control placed under its empty part.
    const QRect drawn(label->geometry().topLeft(), QSize(need, label->height()));
    // Only direct children of the same parent are compared, because their geometries share that
    // parent's coordinates.
    for (QWidget* sibling : label->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      // Each visible sibling the text touches gets its own line.
      if (sibling == label || !sibling->isVisible() || !sibling->geometry().intersects(drawn)) continue;
      found << Describe(label, text) + QStringLiteral(" runs into ") + sibling->objectName();
    }
  }
  // For check boxes and radio buttons, sizeHint covers the indicator plus the caption, so a
  // narrower width cuts the caption.
  for (QAbstractButton* button : root->findChildren<QAbstractButton*>()) {
    if (!button->isVisible() || (!qobject_cast<QCheckBox*>(button) && !qobject_cast<QRadioButton*>(button))) continue;
    if (button->sizeHint().width() > button->width()) {
      found << Describe(button, button->text()) + QStringLiteral(" is cut");
    }
  }
  for (QGroupBox* group : root->findChildren<QGroupBox*>()) {
    if (!group->isVisible() || group->title().isEmpty()) continue;
    // A fixed 16 px allowance for the space around a group title. It is not asked of the style.
    constexpr int kTitleMargins = 16;
    if (group->fontMetrics().horizontalAdvance(Drawn(group->title())) + kTitleMargins > group->width()) {
      found << Describe(group, group->title()) + QStringLiteral(" is cut");
    }
  }
  return found;
}

class QuoteScreenLayoutTest : public QuoteScreenFixture {};

TEST_F(QuoteScreenLayoutTest, NoCaptionOfAnyPageIsClippedOrOverlapped) {
  ASSERT_NE(OpenScreen("000000000002", "juliana2025"), nullptr) << Warnings().join('\n').toStdString();
  ui_.SetUnattended(true);
  // findChild returns the first tab bar found, which is taken as the page bar. The other visible
  // bars are treated as inner ones.
  auto* pages = screen_->findChild<QTabBar*>();
  ASSERT_NE(pages, nullptr);
  int checked = 0;
  for (int page = 0; page < pages->count(); ++page) {
    // Clicking the tab centre, as a user would, runs whatever the screen does on a click. Settle
    // comes before the index check so the change has been handled.
    QTest::mouseClick(pages, Qt::LeftButton, {}, pages->tabRect(page).center());
    Settle();
    ASSERT_EQ(pages->currentIndex(), page) << pages->tabText(page).toStdString() << " could not be chosen";
    QList<QTabBar*> inner;
    for (QTabBar* bar : screen_->findChildren<QTabBar*>()) {
      if (bar != pages && bar->isVisible()) inner << bar;
    }
    // Only the first visible inner bar is walked. A page without one counts as a single view.
    const int subpages = inner.isEmpty() ? 1 : static_cast<int>(inner.front()->count());
    for (int sub = 0; sub < subpages; ++sub) {
      if (!inner.isEmpty()) {
        QTest::mouseClick(inner.front(), Qt::LeftButton, {}, inner.front()->tabRect(sub).center());
        Settle();
      }
      // The whole screen is searched each time, but hidden widgets are skipped, so only the view
      // just chosen counts.
      const QStringList clipped = ClippedCaptions(screen_);
      EXPECT_TRUE(clipped.isEmpty()) << "page " << pages->tabText(page).toStdString() << ":\n"
                                     << clipped.join('\n').toStdString();
      ++checked;
    }
  }
  // A floor on the views checked, so a screen whose tabs were never found cannot pass with no
  // checks.
  EXPECT_GE(checked, 7);
}

}  // namespace
}  // namespace qev::test
