#pragma once

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QShortcut>
#include <string>

#include "framework/controls/menu_item.h"

namespace qev::gui {

class FormMirror;

// A MenuItem as a menu action (a submenu when it has items of its own). Its
// shortcut is shown beside the caption; the key itself reaches the form
// through the focused control's key gesture, or through a shortcut object
// when the focus is outside the form's controls. A caption "-" is a separator.
class MenuBinding {
 public:
  // Adds the item to its parent's menu (or to the bar, for a top item).
  MenuBinding(FormMirror& mirror, fw::MenuItem& item, QWidget* menuParent, QWidget* shortcutScope);
  ~MenuBinding();
  MenuBinding(const MenuBinding&) = delete;
  MenuBinding& operator=(const MenuBinding&) = delete;

  fw::MenuItem& Item() const { return item_; }
  QAction* Action() const { return action_; }
  // The submenu its children go into (made on first use).
  QMenu* Submenu();
  void Refresh();

 private:
  FormMirror& mirror_;
  fw::MenuItem& item_;
  QPointer<QWidget> owner_;
  QPointer<QAction> action_;
  QPointer<QMenu> submenu_;
  QPointer<QShortcut> shortcut_;
  std::string caption_;
  std::string keys_;
};

}  // namespace qev::gui
