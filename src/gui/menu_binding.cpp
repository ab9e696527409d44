/*
 * Turns a framework menu item into a QAction in its parent's menu or bar, plus a QShortcut limited
 * to a scope widget when the item has a shortcut. Both the action and the shortcut click the item
 * through the mirror's gesture. Refresh re-reads the item and touches the action only where
 * something changed, caching the caption and shortcut text it last set. The Qt objects are held in
 * QPointer fields, which become null if Qt deletes them first, so the destructor and Refresh never
 * reach a deleted object.
 */
#include "gui/menu_binding.h"

#include "framework/ui/user_input.h"
#include "gui/control_binding.h"
#include "gui/form_mirror.h"
#include "gui/key_mapping.h"

namespace qev::gui {

MenuBinding::MenuBinding(FormMirror& mirror, fw::MenuItem& item, QWidget* menuParent, QWidget* shortcutScope)
    : mirror_(mirror), item_(item), owner_(menuParent) {
  // Parented to menuParent as well; the destructor deletes it explicitly when the binding goes
  // first.
  action_ = new QAction(menuParent);
  action_->setObjectName(ToQ(item.Name()));
  menuParent->addAction(action_);
  QObject::connect(action_, &QAction::triggered, action_,
                   [this] { mirror_.Gesture([&] { return fw::UserClick(item_); }); });
  // No shortcut object is made without a scope, with an empty shortcut text, or when the text
  // gives no key sequence.
  if (shortcutScope && !item.ShortCut.empty()) {
    const QKeySequence keys = ShortCutSequence(item.ShortCut);
    if (!keys.isEmpty()) {
      shortcut_ = new QShortcut(keys, shortcutScope);
      // The shortcut fires only while the focus is in the scope widget or one of its children.
      shortcut_->setContext(Qt::WidgetWithChildrenShortcut);
      QObject::connect(shortcut_, &QShortcut::activated, shortcut_,
                       [this] { mirror_.Gesture([&] { return fw::UserClick(item_); }); });
    }
  }
}

MenuBinding::~MenuBinding() {
  delete shortcut_;
  delete submenu_;
  delete action_;
}

// The submenu is made once, parented to the item's owner, and attached to the action.
QMenu* MenuBinding::Submenu() {
  if (!submenu_) {
    submenu_ = new QMenu(owner_);
    action_->setMenu(submenu_);
  }
  return submenu_;
}

void MenuBinding::Refresh() {
  // The action is gone when Qt deleted its parent first.
  if (!action_) return;
  const std::string caption = item_.Caption();
  // Text is rebuilt only when the caption or shortcut changed since the last refresh.
  if (caption != caption_ || item_.ShortCut != keys_) {
    caption_ = caption;
    keys_ = item_.ShortCut;
    action_->setSeparator(caption == "-");
    QString text = ToQ(caption);
    // The shortcut follows a tab so the menu shows it right-aligned beside the caption.
    if (!item_.ShortCut.empty()) text += u'\t' + ShortCutSequence(item_.ShortCut).toString(QKeySequence::NativeText);
    action_->setText(text);
  }
  const bool enabled = item_.Enabled();
  const bool visible = item_.Visible();
  if (action_->isEnabled() != enabled) action_->setEnabled(enabled);
  if (action_->isVisible() != visible) action_->setVisible(visible);
  const bool checkable = item_.RadioItem || item_.Checked;
  // An action becomes checkable once the item is a radio item or checked, and is never made
  // uncheckable again.
  if (checkable && !action_->isCheckable()) action_->setCheckable(true);
  if (action_->isCheckable() && action_->isChecked() != item_.Checked) action_->setChecked(item_.Checked);
  // The shortcut works only while the item is showing and enabled along its whole tree.
  const bool usable = item_.Showing() && item_.EnabledInTree();
  if (shortcut_ && shortcut_->isEnabled() != usable) shortcut_->setEnabled(usable);
}

}  // namespace qev::gui
