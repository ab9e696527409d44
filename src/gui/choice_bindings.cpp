/*
 * Bindings for check boxes, radio buttons, radio groups and combo boxes. Each widget's user signal
 * (clicked or activated) becomes a UserClick or UserSelectItem gesture run through the mirror.
 * RefreshState then pushes the framework's caption, checked state, items and index back into the
 * widget, changing only what differs. Qt's automatic radio exclusivity is switched off, so which
 * button is checked comes only from the framework's state.
 */
#include "gui/choice_bindings.h"

#include <QVBoxLayout>

#include "framework/ui/user_input.h"
#include "gui/form_mirror.h"

namespace qev::gui {

CheckBoxBinding::CheckBoxBinding(FormMirror& mirror, fw::CheckBox& box, QWidget* parent)
    : ControlBinding(mirror, box, new QCheckBox(parent)), box_(box), check_(static_cast<QCheckBox*>(Widget())) {
  check_->setFocusPolicy(Qt::StrongFocus);
  QObject::connect(check_, &QCheckBox::clicked, check_,
                   [this] { Mirror().Gesture([&] { return fw::UserClick(box_); }); });
  mirror.WatchFocus(check_, *this);
}

void CheckBoxBinding::RefreshState() {
  const QString caption = ToQ(box_.Caption());
  if (check_->text() != caption) check_->setText(caption);
  // Qt flips the check mark on its own when clicked; the next refresh resets it to the framework's
  // Checked, so a click the framework did not accept shows no change.
  if (check_->isChecked() != box_.Checked()) check_->setChecked(box_.Checked());
}

RadioButtonBinding::RadioButtonBinding(FormMirror& mirror, fw::RadioButton& button, QWidget* parent)
    : ControlBinding(mirror, button, new QRadioButton(parent)),
      button_(button),
      radio_(static_cast<QRadioButton*>(Widget())) {
  radio_->setAutoExclusive(false);
  radio_->setFocusPolicy(Qt::StrongFocus);
  QObject::connect(radio_, &QRadioButton::clicked, radio_,
                   [this] { Mirror().Gesture([&] { return fw::UserClick(button_); }); });
  mirror.WatchFocus(radio_, *this);
}

void RadioButtonBinding::RefreshState() {
  const QString caption = ToQ(button_.Caption());
  if (radio_->text() != caption) radio_->setText(caption);
  if (radio_->isChecked() != button_.Checked()) radio_->setChecked(button_.Checked());
}

RadioGroupBinding::RadioGroupBinding(FormMirror& mirror, fw::RadioGroup& group, QWidget* parent)
    : ControlBinding(mirror, group, new QGroupBox(parent)), group_(group), box_(static_cast<QGroupBox*>(Widget())) {
  // The layout's parent is the group box; the item buttons are added to it later, by Rebuild.
  new QVBoxLayout(box_);
  box_->setFocusPolicy(Qt::NoFocus);
}

// The focus goes to the chosen item's button, else to the first button, else (with no items) to
// the group box itself.
QWidget* RadioGroupBinding::FocusWidget() const {
  const int index = group_.ItemIndex();
  if (index >= 0 && index < static_cast<int>(buttons_.size())) return buttons_[static_cast<size_t>(index)];
  return buttons_.empty() ? Widget() : buttons_.front();
}

void RadioGroupBinding::Rebuild() {
  // Old buttons are deleted before new ones are made; each button was the context of its own
  // connection, so their click handlers go with them.
  for (QRadioButton* button : buttons_) delete button;
  buttons_.clear();
  items_ = group_.Items;
  for (size_t i = 0; i < items_.size(); ++i) {
    auto* button = new QRadioButton(ToQ(items_[i]), box_);
    button->setAutoExclusive(false);
    button->setFocusPolicy(Qt::StrongFocus);
    box_->layout()->addWidget(button);
    const int index = static_cast<int>(i);
    QObject::connect(button, &QRadioButton::clicked, button,
                     [this, index] { Mirror().Gesture([&] { return fw::UserSelectItem(group_, index); }); });
    Mirror().WatchFocus(button, *this);
    buttons_.push_back(button);
  }
}

void RadioGroupBinding::RefreshState() {
  const QString caption = ToQ(group_.Caption());
  if (box_->title() != caption) box_->setTitle(caption);
  // Rebuilding comes before the check loop so that buttons_ matches the current items; items_
  // holds the copy last drawn.
  if (group_.Items != items_) Rebuild();
  for (size_t i = 0; i < buttons_.size(); ++i) {
    // An ItemIndex of -1, or one past the last button, leaves every button unchecked.
    const bool on = static_cast<int>(i) == group_.ItemIndex();
    if (buttons_[i]->isChecked() != on) buttons_[i]->setChecked(on);
  }
}

ComboBoxBinding::ComboBoxBinding(FormMirror& mirror, fw::ComboBox& combo, QWidget* parent)
    : ControlBinding(mirror, combo, new QComboBox(parent)), combo_(combo), list_(static_cast<QComboBox*>(Widget())) {
  list_->setFocusPolicy(Qt::StrongFocus);
  // activated fires only for the user's choice and not for setCurrentIndex, so a refresh never
  // turns into a gesture.
  QObject::connect(list_, &QComboBox::activated, list_,
                   [this](int index) { Mirror().Gesture([&] { return fw::UserSelectItem(combo_, index); }); });
  mirror.WatchFocus(list_, *this);
}

void ComboBoxBinding::RefreshState() {
  if (combo_.Items != items_) {
    items_ = combo_.Items;
    // Clearing the list drops Qt's current index; the check below then puts back the framework's
    // ItemIndex.
    list_->clear();
    for (const auto& item : items_) list_->addItem(ToQ(item));
  }
  // An ItemIndex of -1 leaves the combo box showing no item.
  if (list_->currentIndex() != combo_.ItemIndex()) list_->setCurrentIndex(combo_.ItemIndex());
}

}  // namespace qev::gui
