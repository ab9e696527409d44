/*
 * Binds the framework's container and display controls to Qt widgets. Containers get a
 * ControlLayout that places their children, and labels and progress bars copy the control's state
 * on each refresh. A page control pairs a tab bar with a stack of scrollable pages. Each
 * RefreshState compares with the widget first and sets only what differs. A tab the user picks
 * goes back to the control as a gesture through the mirror.
 */
#include "gui/container_bindings.h"

#include <QScrollArea>
#include <QVBoxLayout>

#include "framework/controls/db_text.h"
#include "framework/forms/form.h"
#include "framework/ui/user_input.h"
#include "gui/control_layout.h"
#include "gui/form_mirror.h"

namespace qev::gui {

namespace {

// A caption without its accelerator marks ("&&" stays one "&").
QString WithoutAccelerator(const std::string& caption) {
  QString text = ToQ(caption);
  QString out;
  for (qsizetype i = 0; i < text.size(); ++i) {
    // An "&" skips to the next character, so "&Save" gives "Save" and "A&&B" gives "A&B". A lone
    // "&" at the end is kept.
    if (text[i] == u'&' && i + 1 < text.size()) ++i;
    out += text[i];
  }
  return out;
}

}  // namespace

ContainerBinding::ContainerBinding(FormMirror& mirror, fw::Control& control, QWidget* widget)
    : ControlBinding(mirror, control, widget) {
  auto* layout = new ControlLayout(widget);
  layout->SetOwner(control);
  // Panels and group boxes get a small inner margin, while other containers, the form included,
  // keep none.
  if (dynamic_cast<fw::Panel*>(&control)) layout->setContentsMargins(2, 2, 2, 2);
  if (dynamic_cast<fw::GroupBox*>(&control)) layout->setContentsMargins(6, 4, 6, 6);
  // Containers never take focus themselves, so tabbing moves on to their children.
  widget->setFocusPolicy(Qt::NoFocus);
}

// The form does not follow Visible() here; every other container does.
bool ContainerBinding::OwnsVisibility() const { return dynamic_cast<fw::Form*>(&Control()) == nullptr; }

void ContainerBinding::RefreshState() {
  if (auto* box = qobject_cast<QGroupBox*>(Widget())) {
    const QString title = WithoutAccelerator(Control().Caption());
    if (box->title() != title) box->setTitle(title);
    return;
  }
  // Only a Panel without children shows its caption. It does so through a label created at the
  // first non-empty caption and kept afterwards, so a later empty caption clears the text.
  if (!dynamic_cast<fw::Panel*>(&Control()) || !Control().Children().empty()) return;
  const QString caption = ToQ(Control().Caption());
  if (!caption_ && caption.isEmpty()) return;
  if (!caption_) {
    caption_ = new QLabel(Widget());
    caption_->setAlignment(Qt::AlignCenter);
    caption_->setTextFormat(Qt::PlainText);
    // As a fill entry with no control, the label takes the panel's whole client area and is
    // centred there.
    static_cast<ControlLayout*>(Widget()->layout())->AddFillWidget(caption_);
  }
  if (caption_->text() != caption) caption_->setText(caption);
}

LabelBinding::LabelBinding(FormMirror& mirror, fw::Label& label, QWidget* parent)
    : ControlBinding(mirror, label, new QLabel(parent)),
      label_(label),
      text_(static_cast<QLabel*>(Widget())),
      data_(dynamic_cast<fw::DBText*>(&label) != nullptr) {
  // PlainText keeps any caption from being read as rich text.
  text_->setTextFormat(Qt::PlainText);
}

void LabelBinding::RefreshState() {
  // The buddy follows the focus control's binding. A focus control without a binding leaves any
  // earlier buddy in place.
  ControlBinding* buddy = label_.FocusControl ? Mirror().BindingOf(*label_.FocusControl) : nullptr;
  if (buddy && text_->buddy() != buddy->FocusWidget()) text_->setBuddy(buddy->FocusWidget());
  // With a buddy Qt reads the "&" itself; without one it would show it.
  const QString caption = data_ || text_->buddy() ? ToQ(label_.Caption()) : WithoutAccelerator(label_.Caption());
  // A DBText shows its text as is, any "&" included, as does a label with a buddy.
  if (text_->text() != caption) text_->setText(caption);
  // Vertical centring is always kept, and the horizontal part follows the control's Alignment.
  Qt::Alignment align = Qt::AlignVCenter;
  switch (label_.Alignment) {
    case fw::TAlignment::Left: align |= Qt::AlignLeft; break;
    case fw::TAlignment::Right: align |= Qt::AlignRight; break;
    case fw::TAlignment::Center: align |= Qt::AlignHCenter; break;
  }
  if (text_->alignment() != align) text_->setAlignment(align);
}

ProgressBinding::ProgressBinding(FormMirror& mirror, fw::ProgressBar& bar, QWidget* parent)
    : ControlBinding(mirror, bar, new QProgressBar(parent)), bar_(bar), widget_(static_cast<QProgressBar*>(Widget())) {}

void ProgressBinding::RefreshState() {
  // The range is set before the value so that Qt does not clamp the new position to the old
  // bounds.
  if (widget_->minimum() != bar_.Min || widget_->maximum() != bar_.Max) widget_->setRange(bar_.Min, bar_.Max);
  if (widget_->value() != bar_.Position) widget_->setValue(bar_.Position);
}

TabSheetBinding::TabSheetBinding(FormMirror& mirror, fw::TabSheet& page, QWidget* parent)
    : ControlBinding(mirror, page, new QWidget(parent)), page_(page) {
  new ControlLayout(Widget());
  Widget()->setFocusPolicy(Qt::NoFocus);
}

PageControlBinding::PageControlBinding(FormMirror& mirror, fw::PageControl& pages, QWidget* parent)
    : ControlBinding(mirror, pages, new QWidget(parent)), pages_(pages) {
  auto* column = new QVBoxLayout(Widget());
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  tabs_ = new QTabBar(Widget());
  tabs_->setFocusPolicy(Qt::StrongFocus);
  tabs_->setExpanding(false);
  tabs_->setDrawBase(true);
  stack_ = new QStackedWidget(Widget());
  stack_->setFrameShape(QFrame::StyledPanel);
  column->addWidget(tabs_);
  column->addWidget(stack_, 1);
  // Index changes made while the mirror refreshes come from RefreshState itself and are ignored,
  // so only the user's choices become UserSelectPage gestures. If the control refuses a choice,
  // the next refresh puts ActivePageIndex back.
  QObject::connect(tabs_, &QTabBar::currentChanged, tabs_, [this](int index) {
    if (Mirror().Refreshing() || index < 0 || index >= static_cast<int>(sheets_.size())) return;
    fw::TabSheet& page = sheets_[static_cast<size_t>(index)]->Page();
    Mirror().Gesture([&] { return fw::UserSelectPage(pages_, page); });
  });
  mirror.WatchFocus(tabs_, *this);
}

void PageControlBinding::AddChild(ControlBinding& child) {
  auto* sheet = dynamic_cast<TabSheetBinding*>(&child);
  if (!sheet) {
    // A child that is not a tab sheet has no page in the stack and is hidden.
    child.Widget()->hide();
    return;
  }
  auto* scroll = new QScrollArea(stack_);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setWidget(sheet->Widget());
  stack_->addWidget(scroll);
  // The tab starts without text, and RefreshState gives it the page's caption. The tab, stack page
  // and sheets_ entry are appended together, so one index names all three.
  tabs_->addTab(QString());
  sheets_.push_back(sheet);
}

void PageControlBinding::RefreshState() {
  for (size_t i = 0; i < sheets_.size(); ++i) {
    const fw::TabSheet& page = sheets_[i]->Page();
    const int index = static_cast<int>(i);
    const QString caption = ToQ(page.Caption());
    if (tabs_->tabText(index) != caption) tabs_->setTabText(index, caption);
    if (tabs_->isTabVisible(index) != page.Visible()) tabs_->setTabVisible(index, page.Visible());
    if (tabs_->isTabEnabled(index) != page.Enabled()) tabs_->setTabEnabled(index, page.Enabled());
  }
  const int active = pages_.ActivePageIndex();
  // An active index outside the bound sheets, such as -1, leaves the current tab as it is.
  if (active >= 0 && active < static_cast<int>(sheets_.size())) {
    if (tabs_->currentIndex() != active) tabs_->setCurrentIndex(active);
    if (stack_->currentIndex() != active) stack_->setCurrentIndex(active);
  }
}

}  // namespace qev::gui
