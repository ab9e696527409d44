#pragma once

#include <QHash>
#include <QMenu>
#include <QMenuBar>
#include <QObject>
#include <QPointer>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/forms/form.h"
#include "gui/control_binding.h"

namespace qev::gui {

class MenuBinding;
class MirrorSet;

// A headless form shown with widgets. Building walks the form's components
// in creation order and gives each kind its widget inside its parent's; the
// form's menu items become a menu bar (and the "pmn" ones a context menu).
//
// Both ways: a gesture of the user (typing, a click, a focus change, a key, a
// tab, a grid row) reaches the control through the framework's user-input
// layer, inside the dispatcher; then every mirrored form is re-read (Refresh),
// the Qt focus included, so a refused exit or page change puts the widgets
// back where the headless controls are.
class FormMirror : public QObject {
  Q_OBJECT

 public:
  // Builds the widgets into root (which gets a ControlLayout).
  FormMirror(fw::Form& form, MirrorSet& mirrors, QWidget* root);
  ~FormMirror() override;

  fw::Form& Form() const { return form_; }
  QWidget* Root() const { return root_; }
  // The menu bar of the form's menu items; nullptr when it has none. The
  // caller places it (the mirror keeps ownership until then).
  QMenuBar* MenuBar() const { return menuBar_; }
  ControlBinding* BindingOf(const fw::Control& control) const;
  // The widget of a named control; nullptr when there is none.
  QWidget* WidgetOf(const std::string& name) const;
  // The menu action of a named menu item; nullptr when there is none.
  QAction* ActionOf(const std::string& name) const;

  // Re-reads every control; cheap when nothing changed.
  void Refresh();
  // Runs one gesture of the user, then refreshes every mirrored form. The
  // action calls the framework's user-input layer (which dispatches). Typing
  // names the widget typed into: focused by the typing, it keeps its cursor.
  bool Gesture(const std::function<bool()>& act, QWidget* typedInto = nullptr);
  bool Refreshing() const { return refreshing_; }

  // Runs after each refresh (a dialog closes when its modal result is set).
  std::function<void()> OnRefreshed;

  // Called by the bindings.
  void WatchFocus(QWidget* widget, ControlBinding& binding);
  MirrorSet& Mirrors() const { return mirrors_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildNew();
  void AddMenuItem(fw::Control& control);
  void FocusLater(fw::Control& control);
  bool KeyPressed(ControlBinding* binding, QKeyEvent& key);
  // A field whose exit refused Tab: its text selected (a masked one: the
  // cursor on its first position), as when Tab enters it.
  static void EnterAgain(QWidget& widget);
  // A text field keeps its own editing keys (Ctrl+A, Ctrl+End, ...).
  static bool KeptByField(QObject* widget, const QKeyEvent& key);
  void SyncFocus();

  fw::Form& form_;
  MirrorSet& mirrors_;
  QPointer<QWidget> root_;
  QPointer<QMenuBar> menuBar_;
  QPointer<QMenu> popup_;
  std::unique_ptr<ControlBinding> rootBinding_;
  std::vector<std::unique_ptr<ControlBinding>> bindings_;
  std::vector<std::unique_ptr<MenuBinding>> menus_;
  std::map<const fw::Control*, ControlBinding*> byControl_;
  std::map<const fw::Control*, MenuBinding*> menuByControl_;
  QHash<QObject*, ControlBinding*> byWidget_;
  size_t built_ = 0;
  bool refreshing_ = false;
  int gestures_ = 0;
  // How the next focus move reaches Qt: a key moves it as Tab does (a field
  // selects its text, a masked one starts at its first blank), backwards
  // after Shift+Tab.
  Qt::FocusReason focusReason_ = Qt::TabFocusReason;
  QPointer<QWidget> typedInto_;
  std::map<const ControlBinding*, bool> warned_;
};

}  // namespace qev::gui
