/*
 * Holds the part every binding shares. Text is converted between std::string and QString as UTF-8,
 * and children's widgets are placed in a ControlLayout. Refresh copies enabled, visible, colours,
 * bold and hint from the control to the widget. Cached copies of each value keep Refresh from
 * touching the widget when nothing changed, and first_ forces the initial values through once
 * before RefreshState adds what the kind shows.
 */
#include "gui/control_binding.h"

#include <QFont>

#include "gui/colours.h"
#include "gui/control_layout.h"

namespace qev::gui {

QString ToQ(const std::string& text) { return QString::fromStdString(text); }
std::string FromQ(const QString& text) { return text.toStdString(); }

ControlBinding::ControlBinding(FormMirror& mirror, fw::Control& control, QWidget* widget)
    : mirror_(mirror), control_(control), widget_(widget) {
  // The widget carries the control's name as its object name.
  widget->setObjectName(ToQ(control.Name()));
}

void ControlBinding::AddChild(ControlBinding& child) {
  QWidget* host = ChildHost();
  if (!host) return;
  auto* layout = dynamic_cast<ControlLayout*>(host->layout());
  // A host that has no ControlLayout yet gets one when its first child arrives.
  if (!layout) layout = new ControlLayout(host);
  layout->AddControlWidget(child.Widget(), child.Control());
}

void ControlBinding::Refresh() {
  // The QPointer is null once the widget has been deleted, and Refresh then does nothing.
  if (!widget_) return;
  const bool enabled = control_.Enabled();
  if (first_ || enabled != enabled_) widget_->setEnabled(enabled);
  enabled_ = enabled;
  if (OwnsVisibility()) {
    const bool visible = control_.Visible();
    if (first_ || visible != visible_) widget_->setVisible(visible);
    visible_ = visible;
  }
  // RefreshLook runs while first_ is still true, because it reads first_ to decide what to set the
  // first time.
  RefreshLook();
  first_ = false;
  RefreshState();
}

void ControlBinding::RefreshLook() {
  const fw::Control& c = control_;
  const bool plain = c.Color == fw::TColor::Default && c.FontColor == fw::TColor::Default;
  // On the first refresh the palette is rebuilt only for a coloured control, and later only when
  // either colour changed. A colour set back to Default takes that role's colour from the parent's
  // palette, or from a default palette when there is no parent.
  if ((first_ && !plain) || (!first_ && (c.Color != color_ || c.FontColor != fontColor_))) {
    QPalette palette = widget_->palette();
    const QPalette base = widget_->parentWidget() ? widget_->parentWidget()->palette() : QPalette();
    const QColor back = ToQColor(c.Color);
    palette.setColor(BackgroundRole(), back.isValid() ? back : base.color(BackgroundRole()));
    const QColor fore = ToQColor(c.FontColor);
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
      // Only the Active and Inactive groups are set, so disabled text keeps the palette's own
      // colour.
      palette.setColor(QPalette::Active, role, fore.isValid() ? fore : base.color(QPalette::Active, role));
      palette.setColor(QPalette::Inactive, role, fore.isValid() ? fore : base.color(QPalette::Inactive, role));
    }
    widget_->setPalette(palette);
    // Widgets painted through the Window role fill their background only while a colour is set.
    if (BackgroundRole() == QPalette::Window) widget_->setAutoFillBackground(back.isValid());
  }
  color_ = c.Color;
  fontColor_ = c.FontColor;
  if ((first_ && c.FontBold) || (!first_ && c.FontBold != bold_)) {
    QFont font = widget_->font();
    font.setBold(c.FontBold);
    widget_->setFont(font);
  }
  bold_ = c.FontBold;
  // hint_ starts empty, so a control without a hint never has a tooltip set.
  if (c.Hint != hint_) {
    widget_->setToolTip(ToQ(c.Hint));
    hint_ = c.Hint;
  }
}

}  // namespace qev::gui
