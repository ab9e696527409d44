/*
 * Binds the headless edit, memo and spin controls to a QLineEdit, QPlainTextEdit and QSpinBox.
 * Each constructor creates the widget, sends its user change through Mirror().Gesture into the
 * framework's user-input layer and registers the widget with WatchFocus. RefreshState later copies
 * the control's state back, writing to the widget only where it differs. The memo and spin
 * handlers return while the mirror refreshes because their programmatic setters emit change
 * signals; textEdited is not emitted by setText.
 */
#include "gui/edit_bindings.h"

#include <QHBoxLayout>
#include <climits>

#include "framework/controls/date_edit_plus.h"
#include "framework/controls/mask_edit.h"
#include "framework/ui/user_input.h"
#include "gui/form_mirror.h"
#include "gui/key_mapping.h"

namespace qev::gui {

namespace {

// A line edit whose mask, clicked past what was typed, puts the cursor on the
// first blank: what is typed next is kept, as after Tab.
class FieldLineEdit : public QLineEdit {
 public:
  using QLineEdit::QLineEdit;

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    QLineEdit::mouseReleaseEvent(event);
    const QString mask = inputMask();
    if (mask.isEmpty() || hasSelectedText()) return;
    // Qt gives the mask without ";<blank>" when the blank is a space.
    const qsizetype separator = mask.lastIndexOf(u';');
    // With the mask "99/99/9999;_" the separator is at 10 and the blank is '_'; with no ';' the
    // blank is a space.
    const QChar blank = separator >= 0 && separator + 1 < mask.size() ? mask.at(separator + 1) : QChar(u' ');
    const int first = static_cast<int>(displayText().indexOf(blank));
    // With the display "12/__/____", the first blank is at 3, so a click at 8 moves the cursor
    // back to 3; a click at 2 stays.
    if (first >= 0 && cursorPosition() > first) setCursorPosition(first);
  }
};

}  // namespace

EditBinding::EditBinding(FormMirror& mirror, fw::Edit& edit, QWidget* parent)
    : ControlBinding(mirror, edit, new FieldLineEdit(parent)), edit_(edit), line_(static_cast<QLineEdit*>(Widget())) {
  line_->setFocusPolicy(Qt::StrongFocus);
  QObject::connect(line_, &QLineEdit::textEdited, line_, [this](const QString& text) {
    Mirror().Gesture([&] { return fw::UserType(edit_, FromQ(text)); }, line_);
  });
  mirror.WatchFocus(line_, *this);
}

std::string EditBinding::Shown() const {
  if (auto* masked = dynamic_cast<const fw::MaskEdit*>(&edit_); masked && !masked->EditMaskSpec().empty()) {
    return masked->EditText();
  }
  return edit_.Text();
}

void EditBinding::ShowWeekDay() {
  auto* date = dynamic_cast<const fw::DateEditPlus*>(&edit_);
  // A plain edit, or a date edit that never showed a weekday, creates no label.
  if (!date || (!date->ShowWeekDay && !weekDay_)) return;
  if (!weekDay_) {
    weekDay_ = new QLabel(line_);
    weekDay_->setForegroundRole(QPalette::PlaceholderText);
    auto* row = new QHBoxLayout(line_);
    row->setContentsMargins(0, 0, 4, 0);
    row->addStretch(1);
    row->addWidget(weekDay_);
  }
  static const char* const kDays[] = {"dom", "seg", "ter", "qua", "qui", "sex", "sáb"};
  const bool shown = date->ShowWeekDay && date->IsDateValid() && !date->IsEmpty();
  // A DayOfWeek of 1 picks the first entry, 7 the last.
  const QString day = shown ? QString::fromUtf8(kDays[(date->GetDate().DayOfWeek() + 6) % 7]) : QString();
  if (weekDay_->text() != day) weekDay_->setText(day);
  // The margin is sized to the widest abbreviation plus 6 pixels, so it does not change from day
  // to day.
  const int width = line_->fontMetrics().horizontalAdvance(QStringLiteral("sáb")) + 6;
  weekDay_->setVisible(shown);
  line_->setTextMargins(0, 0, shown ? width : 0, 0);
}

void EditBinding::RefreshState() {
  ShowWeekDay();
  if (auto* masked = dynamic_cast<const fw::MaskEdit*>(&edit_); masked && masked->EditMaskSpec() != mask_) {
    mask_ = masked->EditMaskSpec();
    line_->setInputMask(QtInputMask(mask_));
  }
  const bool readOnly = !edit_.AcceptsInput();
  if (line_->isReadOnly() != readOnly) line_->setReadOnly(readOnly);
  const QString shown = ToQ(Shown());
  // A masked edit shows literals and blanks in displayText, which is what Shown returns, so
  // comparing text() would rewrite it on every refresh.
  const QString current = mask_.empty() ? line_->text() : line_->displayText();
  if (shown != current) {
    const int cursor = line_->cursorPosition();
    line_->setText(shown);
    // The cursor is restored only while focused and is clamped to the new length, so a shorter
    // text cannot leave it out of range.
    if (line_->hasFocus()) line_->setCursorPosition(std::min<int>(cursor, static_cast<int>(shown.size())));
  }
}

MemoBinding::MemoBinding(FormMirror& mirror, fw::Memo& memo, QWidget* parent)
    : ControlBinding(mirror, memo, new QPlainTextEdit(parent)),
      memo_(memo),
      text_(static_cast<QPlainTextEdit*>(Widget())) {
  text_->setFocusPolicy(Qt::StrongFocus);
  text_->setTabChangesFocus(true);
  QObject::connect(text_, &QPlainTextEdit::textChanged, text_, [this] {
    if (Mirror().Refreshing()) return;
    Mirror().Gesture([&] { return fw::UserType(memo_, FromQ(text_->toPlainText())); }, text_);
  });
  mirror.WatchFocus(text_, *this);
}

void MemoBinding::RefreshState() {
  const bool readOnly = !memo_.AcceptsInput();
  if (text_->isReadOnly() != readOnly) text_->setReadOnly(readOnly);
  const auto wrap = memo_.WordWrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap;
  if (text_->lineWrapMode() != wrap) text_->setLineWrapMode(wrap);
  const QString shown = ToQ(memo_.Text());
  if (shown != text_->toPlainText()) {
    // setPlainText moves the cursor to the start, so the old position is kept and restored,
    // clamped to the new length.
    const int cursor = text_->textCursor().position();
    text_->setPlainText(shown);
    QTextCursor moved = text_->textCursor();
    moved.setPosition(std::min<int>(cursor, static_cast<int>(shown.size())));
    text_->setTextCursor(moved);
  }
}

SpinBinding::SpinBinding(FormMirror& mirror, fw::SpinEdit& spin, QWidget* parent)
    : ControlBinding(mirror, spin, new QSpinBox(parent)), spin_(spin), box_(static_cast<QSpinBox*>(Widget())) {
  box_->setFocusPolicy(Qt::StrongFocus);
  QObject::connect(box_, &QSpinBox::valueChanged, box_, [this](int value) {
    if (Mirror().Refreshing()) return;
    Mirror().Gesture([&] { return fw::UserType(spin_, std::to_string(value)); }, box_);
  });
  mirror.WatchFocus(box_, *this);
}

void SpinBinding::RefreshState() {
  // Both limits at 0 mean no range, so the box takes the whole int range.
  const bool unbounded = spin_.MinValue == 0 && spin_.MaxValue == 0;
  const int low = unbounded ? INT_MIN : spin_.MinValue;
  const int high = unbounded ? INT_MAX : spin_.MaxValue;
  if (box_->minimum() != low || box_->maximum() != high) box_->setRange(low, high);
  if (box_->isReadOnly() != spin_.ReadOnly) box_->setReadOnly(spin_.ReadOnly);
  if (box_->value() != spin_.Value()) box_->setValue(spin_.Value());
}

}  // namespace qev::gui
