#pragma once

#include "framework/controls/control.h"

namespace qev::fw {

class PageControl;

// A page of a page control (tsh). Visible is whether its tab shows; its
// controls are shown (and can take the focus) only while it is the active
// page. A disabled page disables its controls and cannot be chosen by the user.
class TabSheet : public Control {
 public:
  using Control::Control;
  const char* KindName() const override { return "TabSheet"; }
  bool ShownInParent() const override;

  PageControl* GetPageControl() const;
  // Position among the pages; -1 outside a page control.
  int PageIndex() const;
};

}  // namespace qev::fw
