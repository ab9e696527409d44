#pragma once

#include <QAbstractButton>
#include <QToolButton>
#include <vector>

#include "framework/controls/button.h"
#include "framework/controls/db_navigator.h"
#include "gui/control_binding.h"

namespace qev::gui {

// Button (a push button that takes the focus), SpeedButton (a toolbar button
// that never does) and BtnPesquisa (a lookup button beside its edit): a click
// is the control's UserClick.
class ButtonBinding : public ControlBinding {
 public:
  ButtonBinding(FormMirror& mirror, fw::Button& button, QWidget* parent);

 protected:
  void RefreshState() override;

 private:
  static QAbstractButton* Make(const fw::Button& button, QWidget* parent);

  fw::Button& button_;
  QAbstractButton* widget_;
  bool lookup_;
};

// DBNavigator: first, prior, next and last; each greyed when it would do nothing.
class NavigatorBinding : public ControlBinding {
 public:
  NavigatorBinding(FormMirror& mirror, fw::DBNavigator& navigator, QWidget* parent);

 protected:
  void RefreshState() override;

 private:
  struct Entry {
    fw::NavigateBtn button;
    QToolButton* widget;
  };
  fw::DBNavigator& navigator_;
  std::vector<Entry> buttons_;
};

}  // namespace qev::gui
