#pragma once

#include <QPalette>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "framework/controls/control.h"

namespace qev::gui {

class FormMirror;

// The tie of one headless control to its widget: Refresh re-reads the
// control (enabled, shown, colours, hint, and what the kind adds) and touches
// the widget only where something changed; the kind's signals turn what the
// user does into gestures on the control.
class ControlBinding {
 public:
  ControlBinding(FormMirror& mirror, fw::Control& control, QWidget* widget);
  virtual ~ControlBinding() = default;
  ControlBinding(const ControlBinding&) = delete;
  ControlBinding& operator=(const ControlBinding&) = delete;

  fw::Control& Control() const { return control_; }
  QWidget* Widget() const { return widget_; }
  // The widget that holds the Qt focus for the control.
  virtual QWidget* FocusWidget() const { return widget_; }
  // The widget that holds the children's widgets; nullptr when the kind has none.
  virtual QWidget* ChildHost() const { return nullptr; }
  // Places a child's widget (by default in the host's ControlLayout).
  virtual void AddChild(ControlBinding& child);

  void Refresh();

 protected:
  // What the kind shows beyond the common properties.
  virtual void RefreshState() {}
  // The palette role the control's Color paints.
  virtual QPalette::ColorRole BackgroundRole() const { return QPalette::Window; }
  // Whether Visible() shows and hides the widget (a tab sheet's page does not).
  virtual bool OwnsVisibility() const { return true; }
  FormMirror& Mirror() const { return mirror_; }

 private:
  void RefreshLook();

  FormMirror& mirror_;
  fw::Control& control_;
  QPointer<QWidget> widget_;
  bool enabled_ = true;
  bool visible_ = true;
  bool first_ = true;
  fw::TColor color_ = fw::TColor::Default;
  fw::TColor fontColor_ = fw::TColor::Default;
  bool bold_ = false;
  std::string hint_;
};

QString ToQ(const std::string& text);
std::string FromQ(const QString& text);

}  // namespace qev::gui
