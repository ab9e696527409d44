#pragma once

#include <functional>
#include <vector>

#include "framework/controls/control.h"
#include "framework/controls/tab_sheet.h"

namespace qev::fw {

// Pages with tabs (pgc). Setting ActivePage from code runs neither
// OnChanging nor OnChange; a tab chosen by the user runs OnChanging (which
// may refuse by clearing allowChange or by throwing EAbort), then changes the
// page and runs OnChange. Either way, when the focus is inside the page being
// left it moves to the page control first (the exits run); an exception there
// keeps the page.
class PageControl : public Control {
 public:
  using Control::Control;
  const char* KindName() const override { return "PageControl"; }
  bool Focusable() const override { return true; }

  // The pages in order (the tab sheets among the children).
  std::vector<TabSheet*> Pages() const;
  // The active page; the first page until one is set; nullptr without pages.
  TabSheet* ActivePage() const;
  int ActivePageIndex() const;
  void SetActivePage(TabSheet* page);
  // The user's choice of a tab; false when refused (also for a disabled or
  // hidden tab).
  bool UserSelectPage(TabSheet& page);

  std::function<void(PageControl& sender, bool& allowChange)> OnChanging;

 private:
  void MoveFocusOut(TabSheet* leaving);
  TabSheet* active_ = nullptr;
};

}  // namespace qev::fw
