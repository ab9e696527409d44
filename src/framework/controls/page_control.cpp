/*
 * Tracks which tab sheet of a page control is active and tells a sheet whether it is showing. The
 * page list is rebuilt from the children on every call and active_ is checked against it, so a
 * page that is no longer a child gives way to the first page. A user's choice of tab runs
 * OnChanging, SetActivePage and OnChange in that order, and SetActivePage first moves the focus
 * out of the page being left.
 */
#include "framework/controls/page_control.h"

#include <algorithm>
#include <stdexcept>

#include "framework/forms/form.h"

namespace qev::fw {

bool TabSheet::ShownInParent() const {
  if (!Visible()) return false;
  PageControl* pages = GetPageControl();
  // A sheet outside a page control shows whenever it is visible.
  return !pages || pages->ActivePage() == this;
}

PageControl* TabSheet::GetPageControl() const { return dynamic_cast<PageControl*>(Parent()); }

int TabSheet::PageIndex() const {
  PageControl* pages = GetPageControl();
  if (!pages) return -1;
  auto list = pages->Pages();
  auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

std::vector<TabSheet*> PageControl::Pages() const {
  std::vector<TabSheet*> pages;
  for (Control* child : Children()) {
    if (auto* page = dynamic_cast<TabSheet*>(child)) pages.push_back(page);
  }
  return pages;
}

TabSheet* PageControl::ActivePage() const {
  auto pages = Pages();
  // An active_ that is no longer a child is ignored, not cleared.
  if (active_ && std::find(pages.begin(), pages.end(), active_) != pages.end()) return active_;
  return pages.empty() ? nullptr : pages.front();
}

int PageControl::ActivePageIndex() const {
  TabSheet* page = ActivePage();
  return page ? page->PageIndex() : -1;
}

void PageControl::MoveFocusOut(TabSheet* leaving) {
  Form* form = Owner();
  // Nothing moves when the focus is outside the page being left.
  if (!form || !leaving || !form->ActiveControl() || !leaving->Contains(*form->ActiveControl())) return;
  if (CanFocus()) {
    // Focusing the page control runs the exits of the controls being left; if it cannot take the
    // focus, the form is left with no focused control.
    form->FocusControl(*this);
  } else {
    form->FocusNone();
  }
}

void PageControl::SetActivePage(TabSheet* page) {
  if (page && page->Parent() != this) {
    throw std::invalid_argument("'" + page->Name() + "' is not a page of '" + Name() + "'");
  }
  TabSheet* current = ActivePage();
  // Choosing the current page again stores it in active_, so an implicit first page becomes the
  // explicit one, and the focus is not touched.
  if (page == current) {
    active_ = page;
    return;
  }
  // The focus moves before active_ changes, so an exception from an exit leaves the old page
  // active.
  MoveFocusOut(current);
  active_ = page;
}

bool PageControl::UserSelectPage(TabSheet& page) {
  if (page.Parent() != this || !page.Visible() || !page.Enabled() || !EnabledInTree() || !Showing()) return false;
  if (&page == ActivePage()) return true;
  bool allow = true;
  if (OnChanging) OnChanging(*this, allow);
  if (!allow) return false;
  SetActivePage(&page);
  // The focus exits may have switched pages themselves; OnChange fires only when the chosen page
  // ended up active.
  if (ActivePage() != &page) return false;
  FireChange();
  return true;
}

}  // namespace qev::fw
