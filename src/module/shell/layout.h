#pragma once

#include <string>

#include "module/shell/orca_festa_form.h"

namespace qev::module::layout {

// Builds every control of the screen, page by page (layout_*.cpp). Positions
// are in pixels inside the parent; the desktop host draws them as given.
bool BuildLayout(TfrmOrcaFesta& f);

void BuildBranchPanel(TfrmOrcaFesta& f);
void BuildListPage(TfrmOrcaFesta& f);
void BuildHeaderPage(TfrmOrcaFesta& f);
void BuildItemsPage(TfrmOrcaFesta& f);
void BuildLabourPage(TfrmOrcaFesta& f);
void BuildAdditionalPage(TfrmOrcaFesta& f);
void BuildObservationPage(TfrmOrcaFesta& f);
void BuildPaymentPage(TfrmOrcaFesta& f);
void BuildTotalsPanel(TfrmOrcaFesta& f);
void BuildToolbar(TfrmOrcaFesta& f);
void BuildMenus(TfrmOrcaFesta& f);

inline constexpr int kEditHeight = 21;
inline constexpr int kLabelHeight = 13;
inline constexpr int kButtonSize = 22;
// Height of the page control while the totals panel shows below it.
inline constexpr int kPagesHeightWithTotals = 516;

// A control at a place inside its parent.
template <class T>
T& Put(TfrmOrcaFesta& f, const std::string& name, fw::Control& parent, int left, int top, int width, int height) {
  T& c = f.Add<T>(name, &parent);
  c.Left = left;
  c.Top = top;
  c.Width = width;
  c.Height = height;
  return c;
}

// A caption, optionally naming the control its accelerator focuses.
fw::Label& Caption(TfrmOrcaFesta& f, const std::string& name, fw::Control& parent, const std::string& text, int left,
                   int top, int width, fw::Control* focus = nullptr);
// A titled group box.
fw::GroupBox& Group(TfrmOrcaFesta& f, const std::string& name, fw::Control& parent, const std::string& caption,
                    int left, int top, int width, int height);
// A panel.
fw::Panel& Box(TfrmOrcaFesta& f, const std::string& name, fw::Control& parent, int left, int top, int width,
               int height, fw::TAlign align = fw::TAlign::None);
// An edit bound to a field of a data source.
fw::DBEdit& Bound(TfrmOrcaFesta& f, const std::string& name, fw::Control& parent, fw::DataSource& source,
                  const std::string& field, int left, int top, int width);
// A read-only box showing a looked-up name; not a tab stop.
fw::Edit& NameBox(TfrmOrcaFesta& f, const std::string& name, fw::Control& parent, int left, int top, int width);
// A read-only number box of the totals; not a tab stop.
fw::NumberEdit& Total(TfrmOrcaFesta& f, const std::string& name, fw::Control& parent, int left, int top, int width);
// A mask edit for a time typed as HH:MM.
fw::MaskEdit& HourEdit(TfrmOrcaFesta& f, const std::string& name, fw::Control& parent, int left, int top);
// A lookup button beside an edit, with the list's title and empty text.
fw::BtnPesquisa& Lookup(TfrmOrcaFesta& f, const std::string& name, fw::Control& parent, fw::Control& edit,
                        const std::string& title, const std::string& emptyText, int left, int top);
// A toolbar or page button.
fw::SpeedButton& Tool(TfrmOrcaFesta& f, const std::string& name, fw::Control& parent, const std::string& caption,
                      int left, int top, int width = kButtonSize, int height = kButtonSize);

}  // namespace qev::module::layout
