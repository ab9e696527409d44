/*
 * Ties framework buttons and navigators to Qt widgets. A click on a widget becomes a UserClick or
 * UserNavigate gesture run through the mirror. RefreshState copies the caption or the enabled
 * state from the framework back into the widget, writing only when the value differs.
 */
#include "gui/button_bindings.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QStyle>

#include "framework/controls/btn_pesquisa.h"
#include "framework/ui/user_input.h"
#include "gui/form_mirror.h"

namespace qev::gui {

// A focusable button becomes a push button that takes the focus but does not turn auto-default
// when focused; any other becomes a text-only tool button that never takes the focus.
QAbstractButton* ButtonBinding::Make(const fw::Button& button, QWidget* parent) {
  if (button.Focusable()) {
    auto* push = new QPushButton(parent);
    push->setAutoDefault(false);
    push->setFocusPolicy(Qt::StrongFocus);
    return push;
  }
  auto* tool = new QToolButton(parent);
  tool->setFocusPolicy(Qt::NoFocus);
  tool->setToolButtonStyle(Qt::ToolButtonTextOnly);
  return tool;
}

// The static_cast in the initializer list holds because Make always returns a QAbstractButton,
// which becomes Widget().
ButtonBinding::ButtonBinding(FormMirror& mirror, fw::Button& button, QWidget* parent)
    : ControlBinding(mirror, button, Make(button, parent)),
      button_(button),
      widget_(static_cast<QAbstractButton*>(Widget())),
      lookup_(dynamic_cast<fw::BtnPesquisa*>(&button) != nullptr) {
  // The widget is the connection's context, so the connection ends when the widget is destroyed.
  QObject::connect(widget_, &QAbstractButton::clicked, widget_,
                   [this] { Mirror().Gesture([&] { return fw::UserClick(button_); }); });
  // Only a focusable button reports focus changes to the mirror, matching the focus policy chosen
  // in Make.
  if (button.Focusable()) mirror.WatchFocus(widget_, *this);
  if (lookup_) {
    widget_->setToolTip(QStringLiteral("Pesquisar"));
    widget_->setText(QStringLiteral("…"));
  }
}

void ButtonBinding::RefreshState() {
  if (lookup_) return;  // a lookup button shows its mark, its caption is its hint
  const QString caption = ToQ(button_.Caption());
  // Comparing first avoids calling setText on every refresh when the caption has not changed.
  if (widget_->text() != caption) widget_->setText(caption);
}

NavigatorBinding::NavigatorBinding(FormMirror& mirror, fw::DBNavigator& navigator, QWidget* parent)
    : ControlBinding(mirror, navigator, new QWidget(parent)), navigator_(navigator) {
  auto* row = new QHBoxLayout(Widget());
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  const struct {
    fw::NavigateBtn button;
    QStyle::StandardPixmap icon;
    const char* tip;
  } kinds[] = {
      {fw::NavigateBtn::First, QStyle::SP_MediaSkipBackward, "Primeiro"},
      {fw::NavigateBtn::Prior, QStyle::SP_MediaSeekBackward, "Anterior"},
      {fw::NavigateBtn::Next, QStyle::SP_MediaSeekForward, "Próximo"},
      {fw::NavigateBtn::Last, QStyle::SP_MediaSkipForward, "Último"},
  };
  for (const auto& kind : kinds) {
    auto* tool = new QToolButton(Widget());
    tool->setIcon(Widget()->style()->standardIcon(kind.icon));
    tool->setToolTip(QString::fromUtf8(kind.tip));
    tool->setFocusPolicy(Qt::NoFocus);
    tool->setAutoRaise(true);
    row->addWidget(tool);
    // The button kind is copied into the lambda because kind is a reference to a loop element.
    const fw::NavigateBtn which = kind.button;
    QObject::connect(tool, &QToolButton::clicked, tool,
                     [this, which] { Mirror().Gesture([&] { return fw::UserNavigate(navigator_, which); }); });
    buttons_.push_back({which, tool});
  }
}

void NavigatorBinding::RefreshState() {
  for (const auto& entry : buttons_) {
    const bool on = navigator_.ButtonEnabled(entry.button);
    // Each tool button's enabled state follows ButtonEnabled, the same test UserNavigate applies
    // before it acts.
    if (entry.widget->isEnabled() != on) entry.widget->setEnabled(on);
  }
}

}  // namespace qev::gui
