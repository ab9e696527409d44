/*
 * Picks the Qt binding that shows a framework control. CreateBinding first looks the control's
 * KindName up in a fixed table; each entry is a maker that casts the control to its expected
 * framework class and yields nullptr when the cast fails. A kind name that is missing, or whose
 * cast fails, is then tried against a list of framework classes in order. A control that still
 * matches nothing gets a plain container when it has children, and no binding otherwise.
 */
#include "gui/binding_factory.h"

#include <QFrame>
#include <QGroupBox>
#include <functional>
#include <map>
#include <string_view>

#include "framework/controls/button.h"
#include "framework/controls/check_box.h"
#include "framework/controls/db_grid.h"
#include "framework/controls/db_navigator.h"
#include "framework/controls/edit.h"
#include "framework/controls/label.h"
#include "framework/controls/memo.h"
#include "framework/controls/page_control.h"
#include "framework/controls/panel.h"
#include "framework/controls/radio_group.h"
#include "gui/button_bindings.h"
#include "gui/choice_bindings.h"
#include "gui/container_bindings.h"
#include "gui/edit_bindings.h"
#include "gui/grid_binding.h"

namespace qev::gui {

namespace {

using Maker = std::function<std::unique_ptr<ControlBinding>(FormMirror&, fw::Control&, QWidget*)>;

// A maker returns nullptr on a failed cast instead of throwing, which lets CreateBinding move on
// to the next candidate.
template <class Binding, class Kind>
Maker Make() {
  return [](FormMirror& mirror, fw::Control& control, QWidget* parent) -> std::unique_ptr<ControlBinding> {
    auto* kind = dynamic_cast<Kind*>(&control);
    if (!kind) return nullptr;
    return std::make_unique<Binding>(mirror, *kind, parent);
  };
}

std::unique_ptr<ControlBinding> MakePanel(FormMirror& mirror, fw::Control& control, QWidget* parent) {
  auto* frame = new QFrame(parent);
  // A panel with no alignment is drawn with a styled frame; a panel with any alignment gets no
  // frame.
  frame->setFrameShape(control.Align == fw::TAlign::None ? QFrame::StyledPanel : QFrame::NoFrame);
  return std::make_unique<ContainerBinding>(mirror, control, frame);
}

std::unique_ptr<ControlBinding> MakeGroupBox(FormMirror& mirror, fw::Control& control, QWidget* parent) {
  return std::make_unique<ContainerBinding>(mirror, control, new QGroupBox(parent));
}

const std::map<std::string_view, Maker>& Makers() {
  // Built once, on first use; several kind names share one maker, so MaskEdit, DateEditPlus and
  // DBEdit all bind as plain edits.
  static const std::map<std::string_view, Maker> makers = {
      {"Edit", Make<EditBinding, fw::Edit>()},
      {"MaskEdit", Make<EditBinding, fw::Edit>()},
      {"DateEditPlus", Make<EditBinding, fw::Edit>()},
      {"NumberEdit", Make<EditBinding, fw::Edit>()},
      {"DBEdit", Make<EditBinding, fw::Edit>()},
      {"Memo", Make<MemoBinding, fw::Memo>()},
      {"RichEdit", Make<MemoBinding, fw::Memo>()},
      {"SpinEdit", Make<SpinBinding, fw::SpinEdit>()},
      {"Label", Make<LabelBinding, fw::Label>()},
      {"DBText", Make<LabelBinding, fw::Label>()},
      {"Button", Make<ButtonBinding, fw::Button>()},
      {"SpeedButton", Make<ButtonBinding, fw::Button>()},
      {"BtnPesquisa", Make<ButtonBinding, fw::Button>()},
      {"CheckBox", Make<CheckBoxBinding, fw::CheckBox>()},
      {"RadioButton", Make<RadioButtonBinding, fw::RadioButton>()},
      {"RadioGroup", Make<RadioGroupBinding, fw::RadioGroup>()},
      {"ComboBox", Make<ComboBoxBinding, fw::ComboBox>()},
      {"Panel", MakePanel},
      {"GroupBox", MakeGroupBox},
      {"ProgressBar", Make<ProgressBinding, fw::ProgressBar>()},
      {"PageControl", Make<PageControlBinding, fw::PageControl>()},
      {"TabSheet", Make<TabSheetBinding, fw::TabSheet>()},
      {"DBGrid", Make<GridBinding, fw::DBGrid>()},
      {"DBNavigator", Make<NavigatorBinding, fw::DBNavigator>()},
  };
  return makers;
}

}  // namespace

std::unique_ptr<ControlBinding> CreateBinding(FormMirror& mirror, fw::Control& control, QWidget* parent) {
  const auto& makers = Makers();
  // A kind found in the table whose cast still fails is not rejected here; it falls through to the
  // class-by-class search below.
  if (auto it = makers.find(control.KindName()); it != makers.end()) {
    if (auto binding = it->second(mirror, control, parent)) return binding;
  }
  // A kind of its own: as the kind it derives from, else a container when it
  // holds controls, else nothing to show.
  const Maker byBase[] = {Make<MemoBinding, fw::Memo>(),         Make<EditBinding, fw::Edit>(),
                          Make<GridBinding, fw::DBGrid>(),        Make<ButtonBinding, fw::Button>(),
                          Make<CheckBoxBinding, fw::CheckBox>(),  Make<RadioButtonBinding, fw::RadioButton>(),
                          Make<RadioGroupBinding, fw::RadioGroup>(), Make<ComboBoxBinding, fw::ComboBox>(),
                          Make<SpinBinding, fw::SpinEdit>(),      Make<LabelBinding, fw::Label>(),
                          Make<PageControlBinding, fw::PageControl>(), Make<TabSheetBinding, fw::TabSheet>()};
  // Makers are tried in array order and the first cast that succeeds wins, so where one listed
  // class derives from another, the earlier entry decides; this array is rebuilt on every call
  // that gets this far.
  for (const Maker& make : byBase) {
    if (auto binding = make(mirror, control, parent)) return binding;
  }
  // An unmatched control with children still gets a bare widget to hold them; without children,
  // nullptr means it shows nothing.
  if (!control.Children().empty()) return std::make_unique<ContainerBinding>(mirror, control, new QWidget(parent));
  return nullptr;
}

}  // namespace qev::gui
