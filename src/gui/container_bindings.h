#pragma once

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QStackedWidget>
#include <QTabBar>
#include <vector>

#include "framework/controls/label.h"
#include "framework/controls/page_control.h"
#include "framework/controls/panel.h"
#include "gui/control_binding.h"

namespace qev::gui {

// A widget that holds other controls' widgets: the form itself, Panel,
// GroupBox, and any other kind that has children.
class ContainerBinding : public ControlBinding {
 public:
  ContainerBinding(FormMirror& mirror, fw::Control& control, QWidget* widget);
  QWidget* ChildHost() const override { return Widget(); }

 protected:
  void RefreshState() override;
  bool OwnsVisibility() const override;

 private:
  QLabel* caption_ = nullptr;  // a childless panel shows its caption
};

// Label (its "&" marks the key that focuses its FocusControl) and DBText.
class LabelBinding : public ControlBinding {
 public:
  LabelBinding(FormMirror& mirror, fw::Label& label, QWidget* parent);

 protected:
  void RefreshState() override;

 private:
  fw::Label& label_;
  QLabel* text_;
  bool data_;
};

class ProgressBinding : public ControlBinding {
 public:
  ProgressBinding(FormMirror& mirror, fw::ProgressBar& bar, QWidget* parent);

 protected:
  void RefreshState() override;

 private:
  fw::ProgressBar& bar_;
  QProgressBar* widget_;
};

// A tab sheet: its page's widget; the page control shows and hides it.
class TabSheetBinding : public ControlBinding {
 public:
  TabSheetBinding(FormMirror& mirror, fw::TabSheet& page, QWidget* parent);
  QWidget* ChildHost() const override { return Widget(); }
  fw::TabSheet& Page() const { return page_; }

 protected:
  bool OwnsVisibility() const override { return false; }

 private:
  fw::TabSheet& page_;
};

// PageControl: a tab bar over a stack of the pages (each scrolls when larger
// than the window). A tab chosen by the user is UserSelectPage; a refused
// change puts the tab back on refresh.
class PageControlBinding : public ControlBinding {
 public:
  PageControlBinding(FormMirror& mirror, fw::PageControl& pages, QWidget* parent);
  QWidget* FocusWidget() const override { return tabs_; }
  QWidget* ChildHost() const override { return stack_; }
  void AddChild(ControlBinding& child) override;
  QTabBar* Tabs() const { return tabs_; }

 protected:
  void RefreshState() override;

 private:
  fw::PageControl& pages_;
  QTabBar* tabs_;
  QStackedWidget* stack_;
  std::vector<TabSheetBinding*> sheets_;
};

}  // namespace qev::gui
