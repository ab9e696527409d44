#include "gui/form_mirror.h"

#include <QFocusEvent>
#include <QAbstractSpinBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QWidget>

#include "framework/controls/keys.h"
#include "framework/controls/memo.h"
#include "framework/controls/menu_item.h"
#include "framework/ui/user_input.h"
#include "gui/binding_factory.h"
#include "gui/container_bindings.h"
#include "gui/key_mapping.h"
#include "gui/menu_binding.h"
#include "gui/mirror_set.h"

namespace qev::gui {

FormMirror::FormMirror(fw::Form& form, MirrorSet& mirrors, QWidget* root)
    : form_(form), mirrors_(mirrors), root_(root) {
  rootBinding_ = std::make_unique<ContainerBinding>(*this, form, root);
  byControl_[&form] = rootBinding_.get();
  BuildNew();
  mirrors_.Add(this);
  Refresh();
}

FormMirror::~FormMirror() {
  mirrors_.Remove(this);
  menus_.clear();
  delete popup_;
  delete menuBar_;
}

ControlBinding* FormMirror::BindingOf(const fw::Control& control) const {
  auto it = byControl_.find(&control);
  return it == byControl_.end() ? nullptr : it->second;
}

QWidget* FormMirror::WidgetOf(const std::string& name) const {
  fw::Control* control = form_.FindControl(name);
  ControlBinding* binding = control ? BindingOf(*control) : nullptr;
  return binding ? binding->Widget() : nullptr;
}

QAction* FormMirror::ActionOf(const std::string& name) const {
  fw::Control* control = form_.FindControl(name);
  auto it = control ? menuByControl_.find(control) : menuByControl_.end();
  return it == menuByControl_.end() ? nullptr : it->second->Action();
}

void FormMirror::BuildNew() {
  const auto components = form_.Components();
  for (size_t i = built_; i < components.size(); ++i) {
    fw::Control& control = *components[i];
    if (auto* item = dynamic_cast<fw::MenuItem*>(&control)) {
      AddMenuItem(*item);
      continue;
    }
    // The nearest ancestor whose widget holds children.
    ControlBinding* parent = nullptr;
    for (fw::Control* p = control.Parent(); p && !parent; p = p->Parent()) {
      ControlBinding* candidate = BindingOf(*p);
      if (candidate && candidate->ChildHost()) parent = candidate;
    }
    if (!parent) parent = rootBinding_.get();
    auto binding = CreateBinding(*this, control, parent->ChildHost());
    if (!binding) continue;
    parent->AddChild(*binding);
    byControl_[&control] = binding.get();
    bindings_.push_back(std::move(binding));
  }
  built_ = components.size();
}

void FormMirror::AddMenuItem(fw::Control& control) {
  auto& item = static_cast<fw::MenuItem&>(control);
  QWidget* menuParent = nullptr;
  if (auto* parentItem = dynamic_cast<fw::MenuItem*>(item.Parent())) {
    auto it = menuByControl_.find(parentItem);
    if (it == menuByControl_.end()) return;
    menuParent = it->second->Submenu();
  } else if (item.Name().rfind("pmn", 0) == 0) {
    // Popup menus open with the right button anywhere on the form.
    if (!popup_) {
      popup_ = new QMenu(root_);
      root_->setContextMenuPolicy(Qt::CustomContextMenu);
      QObject::connect(root_, &QWidget::customContextMenuRequested, popup_, [this](const QPoint& at) {
        const auto actions = popup_->actions();
        QMenu* menu = actions.size() == 1 && actions.front()->menu() ? actions.front()->menu() : popup_.data();
        menu->exec(root_->mapToGlobal(at));
      });
    }
    menuParent = popup_;
  } else {
    if (!menuBar_) menuBar_ = new QMenuBar(root_);
    menuParent = menuBar_;
  }
  auto binding = std::make_unique<MenuBinding>(*this, item, menuParent, root_);
  menuByControl_[&item] = binding.get();
  menus_.push_back(std::move(binding));
}

void FormMirror::WatchFocus(QWidget* widget, ControlBinding& binding) {
  byWidget_.insert(widget, &binding);
  widget->installEventFilter(this);
  QObject::connect(widget, &QObject::destroyed, this, [this](QObject* gone) { byWidget_.remove(gone); });
}

void FormMirror::Refresh() {
  if (refreshing_ || !root_) return;
  refreshing_ = true;
  BuildNew();
  auto refresh = [this](ControlBinding& binding) {
    try {
      binding.Refresh();
    } catch (const std::exception& e) {
      if (!warned_[&binding]) qWarning("qev-client: %s: %s", binding.Control().Name().c_str(), e.what());
      warned_[&binding] = true;
    }
  };
  refresh(*rootBinding_);
  for (const auto& binding : bindings_) refresh(*binding);
  for (const auto& menu : menus_) menu->Refresh();
  SyncFocus();
  refreshing_ = false;
  if (OnRefreshed) OnRefreshed();
}

bool FormMirror::Gesture(const std::function<bool()>& act, QWidget* typedInto) {
  if (refreshing_) return false;
  QPointer<FormMirror> alive(this);
  MirrorSet& mirrors = mirrors_;
  ++gestures_;
  typedInto_ = typedInto;
  bool done = false;
  try {
    done = act();
  } catch (const std::exception& e) {
    qWarning("qev-client: %s", e.what());
  } catch (...) {
    qWarning("qev-client: a gesture ended with an unknown error");
  }
  if (alive) --gestures_;
  mirrors.RefreshAll();
  if (alive) typedInto_ = nullptr;
  return done;
}

void FormMirror::SyncFocus() {
  fw::Control* active = form_.ActiveControl();
  ControlBinding* binding = active ? BindingOf(*active) : nullptr;
  QWidget* target = binding ? binding->FocusWidget() : nullptr;
  if (!target || !target->isEnabled()) return;
  // Before its window shows, Qt keeps the widget to focus when it does.
  if (target->window()->isVisible() && !target->isVisible()) return;
  QWidget* current = target->window()->focusWidget();
  if (current == target || (current && target->isAncestorOf(current))) return;
  // The focus is in another screen of the same window: leave it there.
  if (current && current != root_ && !root_->isAncestorOf(current)) return;
  // The focus frame shows as after a Tab: the user works from the keyboard.
  target->window()->setAttribute(Qt::WA_KeyboardFocusChange);
  target->setFocus(target == typedInto_ ? Qt::OtherFocusReason : focusReason_);
}

void FormMirror::FocusLater(fw::Control& control) {
  if (refreshing_ || gestures_ > 0 || form_.ActiveControl() == &control) return;
  // After the event that moved the Qt focus: an exit may ask something.
  QMetaObject::invokeMethod(
      this,
      [this, target = &control] {
        if (form_.ActiveControl() == target) return;
        Gesture([&] { return fw::UserFocus(*target); });
      },
      Qt::QueuedConnection);
}

bool FormMirror::KeyPressed(ControlBinding* binding, QKeyEvent& key) {
  if (refreshing_ || gestures_ > 0) return false;
  const int vk = VirtualKey(key.key());
  if (!vk) return false;
  unsigned shift = ShiftStateOf(key.modifiers());
  if (key.key() == Qt::Key_Backtab) shift |= fw::ssShift;
  const bool command = (shift & (fw::ssCtrl | fw::ssAlt)) != 0;
  const QString text = key.text();
  if (!command && !text.isEmpty() && text.at(0).isPrint()) return false;  // typing: the widget's text reaches the control
  if (KeptByField(binding->Widget(), key)) return false;
  fw::Control& control = binding->Control();
  const bool menuKey = form_.FindShortCut(vk, shift) != nullptr;
  focusReason_ = vk == fw::VK_TAB && (shift & fw::ssShift) ? Qt::BacktabFocusReason : Qt::TabFocusReason;
  QPointer<QWidget> widget = binding->Widget();
  Gesture([&] { return fw::UserKeyDown(control, vk, shift); });
  focusReason_ = Qt::TabFocusReason;
  // Tab refused by the field's exit: the field is entered again, as after a
  // Tab, so that what is typed next replaces the refused text.
  if (vk == fw::VK_TAB && widget && form_.ActiveControl() == &control) EnterAgain(*widget);
  if (menuKey || vk == fw::VK_TAB || vk == fw::VK_ESCAPE || (vk >= fw::VK_F1 && vk <= fw::VK_F12)) return true;
  if (vk == fw::VK_RETURN) return dynamic_cast<fw::Memo*>(&control) == nullptr;
  // Editing and moving keys go on to the widget.
  return false;
}

void FormMirror::EnterAgain(QWidget& widget) {
  auto* line = qobject_cast<QLineEdit*>(&widget);
  if (!line) return;
  if (line->inputMask().isEmpty()) {
    line->selectAll();
  } else {
    line->home(false);
  }
}

bool FormMirror::KeptByField(QObject* widget, const QKeyEvent& key) {
  const bool text = qobject_cast<QLineEdit*>(widget) || qobject_cast<QPlainTextEdit*>(widget) ||
                    qobject_cast<QAbstractSpinBox*>(widget);
  return text && IsTextEditingKey(key);
}

bool FormMirror::eventFilter(QObject* watched, QEvent* event) {
  ControlBinding* binding = byWidget_.value(watched, nullptr);
  if (!binding) return QObject::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::FocusIn: {
      // A click or a label's key moves the focus as the user asked; Qt
      // giving the focus on its own (a window shown, a widget hidden) is
      // undone: the headless form says where the focus is.
      const auto reason = static_cast<QFocusEvent*>(event)->reason();
      if (reason == Qt::MouseFocusReason || reason == Qt::ShortcutFocusReason) {
        FocusLater(binding->Control());
      } else if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                 reason == Qt::OtherFocusReason) {
        if (!refreshing_) QMetaObject::invokeMethod(this, [this] { SyncFocus(); }, Qt::QueuedConnection);
      }
      break;
    }
    case QEvent::ShortcutOverride: {
      // A menu key goes to the control first (the form's preview, its
      // OnKeyDown), then to the menu item, as the key gesture does.
      auto* key = static_cast<QKeyEvent*>(event);
      const int vk = VirtualKey(key->key());
      if (vk && !KeptByField(watched, *key) && form_.FindShortCut(vk, ShiftStateOf(key->modifiers()))) {
        event->accept();
        return true;
      }
      break;
    }
    case QEvent::KeyPress:
      return KeyPressed(binding, *static_cast<QKeyEvent*>(event));
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace qev::gui
