/*
 * Owns a screen's controls and moves the focus as a user would. Adopt takes ownership and indexes
 * named components. FocusControl, FocusNone and SelectNext go through RunExits and RunEnters,
 * which share active_, inExit_ and a counter that every focus move bumps, so a handler that moves
 * the focus itself stops the outer move. ShowModal and Close run the lifecycle hooks and settle
 * modalResult_.
 */
#include "framework/forms/form.h"

#include <algorithm>

#include "core/scope_exit.h"
#include "framework/controls/menu_item.h"
#include "framework/ui/app_context.h"
#include "framework/ui/ui.h"

namespace qev::fw {

Form::Form(std::string name, std::string className)
    : Control(this, std::move(name)), className_(std::move(className)) {}

Form::~Form() {
  // Set first so code run during teardown can check Destroying(). active_ is cleared, and
  // components are destroyed in reverse creation order.
  destroying_ = true;
  active_ = nullptr;
  while (!components_.empty()) components_.pop_back();
}

void Form::Adopt(std::unique_ptr<Control> control, Control* parent) {
  const std::string& name = control->Name();
  if (!name.empty()) {
    // Unnamed components are kept but not indexed. A name already taken, or equal to the form's
    // own, throws, and the control held by the parameter is destroyed with it.
    if (name == Name() || byName_.count(name)) {
      throw ComponentError("form '" + Name() + "' already has a component named '" + name + "'");
    }
    byName_[name] = control.get();
  }
  control->SetParent(parent);
  components_.push_back(std::move(control));
}

Control* Form::FindControl(const std::string& name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second;
}

void Form::ThrowMissing(const std::string& name, Control* found) const {
  if (!found) throw ComponentError("form '" + Name() + "' has no component named '" + name + "'");
  throw ComponentError("component '" + name + "' of form '" + Name() + "' is a " + found->KindName() +
                       ", not the kind asked for");
}

std::vector<Control*> Form::Components() const {
  std::vector<Control*> out;
  out.reserve(components_.size());
  for (const auto& c : components_) out.push_back(c.get());
  return out;
}

void Form::FocusControl(Control& target) {
  if (target.Owner() != this) {
    throw FocusError("control '" + target.Name() + "' does not belong to form '" + Name() + "'");
  }
  if (!target.CanFocus()) {
    throw FocusError("cannot focus '" + target.Name() + "': it is disabled, hidden or cannot hold the focus");
  }
  if (active_ == &target) return;
  // A handler that calls FocusControl or FocusNone bumps the counter, and the checks in RunExits
  // and RunEnters then end this move. A move started from inside an exit handler skips the exits
  // already running. old tells RunEnters which containers were already entered.
  const unsigned long generation = ++focusGeneration_;
  Control* old = active_;
  if (!inExit_ && !RunExits(&target, generation)) return;
  if (!target.CanFocus()) return;  // an exit handler disabled or hid it
  active_ = &target;
  RunEnters(target, old, generation);
}

void Form::FocusNone() {
  if (!active_) return;
  const unsigned long generation = ++focusGeneration_;
  if (!inExit_ && !RunExits(nullptr, generation)) return;
  active_ = nullptr;
}

bool Form::RunExits(Control* target, unsigned long generation) {
  Control* old = active_;
  if (!old) return true;
  const bool wasInExit = inExit_;
  inExit_ = true;
  // Restored on every path. An exception from ValidateExit or OnExit leaves active_ unchanged and
  // reaches the caller.
  ScopeExit restore([this, wasInExit] { inExit_ = wasInExit; });
  old->ValidateExit();
  if (old->OnExit) old->OnExit(*old);
  if (generation != focusGeneration_) return false;
  // Containers are left innermost first, stopping at the first one that also holds the target.
  // With no target, every container up to the form is left.
  for (Control* p = old->Parent(); p && p != this; p = p->Parent()) {
    if (target && p->Contains(*target)) break;
    if (p->OnExit) p->OnExit(*p);
    if (generation != focusGeneration_) return false;
  }
  return true;
}

void Form::RunEnters(Control& target, Control* old, unsigned long generation) {
  std::vector<Control*> entered;
  // Climbs until a container that held the old control, then enters the collected ones outermost
  // first.
  for (Control* p = target.Parent(); p && p != this; p = p->Parent()) {
    if (old && p->Contains(*old)) break;
    entered.push_back(p);
  }
  for (auto it = entered.rbegin(); it != entered.rend(); ++it) {
    if ((*it)->OnEnter) (*it)->OnEnter(**it);
    if (generation != focusGeneration_) return;
  }
  if (target.OnEnter) target.OnEnter(target);
}

bool Form::SelectNext(bool forward) {
  std::vector<Control*> order;
  for (const auto& c : components_) {
    if (c->TabStop && c->CanFocus()) order.push_back(c.get());
  }
  if (order.empty()) return false;
  auto it = std::find(order.begin(), order.end(), active_);
  size_t index = 0;
  // Example: components A, B, C, D with B not a tab stop give the order A, C, D. With B active,
  // forward picks C, the first after B in creation order, and back picks A. With nothing after it,
  // index stays first (forward) or last (back).
  if (it == order.end()) {
    // Not in the tab order (or none): take the first focusable control after it.
    if (!forward) index = order.size() - 1;
    if (active_) {
      auto all = Components();
      auto pos = std::find(all.begin(), all.end(), active_);
      for (size_t i = 0; i < order.size(); ++i) {
        auto p = std::find(all.begin(), all.end(), order[i]);
        if (p > pos) {
          index = forward ? i : (i == 0 ? order.size() - 1 : i - 1);
          break;
        }
      }
    }
  } else {
    size_t current = static_cast<size_t>(it - order.begin());
    // Wraps: with three stops, forward from the third gives the first.
    index = forward ? (current + 1) % order.size() : (current + order.size() - 1) % order.size();
  }
  if (order[index] == active_) return false;
  FocusControl(*order[index]);
  // False when the focus did not land there, as when a handler moved it elsewhere.
  return active_ == order[index];
}

void Form::FormCreate() {
  if (OnCreate) OnCreate(*this);
}

void Form::FormShow() {
  if (OnShow) OnShow(*this);
}

void Form::FormActivate() {
  if (OnActivate) OnActivate(*this);
}

void Form::FormClose(CloseAction& action) {
  if (OnClose) OnClose(*this, action);
}

void Form::FormKeyDown(int& key, unsigned shift) {
  if (OnKeyDown) OnKeyDown(*this, key, shift);
}

MenuItem* Form::FindShortCut(int key, unsigned shift) const {
  for (const auto& c : components_) {
    auto* item = dynamic_cast<MenuItem*>(c.get());
    if (item && item->MatchesShortCut(key, shift) && item->Showing() && item->EnabledInTree()) return item;
  }
  return nullptr;
}

int Form::ShowModal() {
  Ui& ui = CurrentUi();
  modalResult_ = mrNone;
  modal_ = true;
  ScopeExit closed([this] { modal_ = false; });
  FormShow();
  FormActivate();
  for (;;) {
    const int result = ui.ShowModal(*this);
    // A result set by a handler wins; otherwise the driver's result is used, with none taken as
    // Cancel. A FormClose handler choosing None keeps the form open: the result is cleared and the
    // form is shown again.
    if (modalResult_ == mrNone) modalResult_ = result == mrNone ? mrCancel : result;
    CloseAction action = CloseAction::Hide;
    FormClose(action);
    if (action != CloseAction::None) break;
    modalResult_ = mrNone;
  }
  return modalResult_;
}

void Form::Show() {
  FormShow();
  CurrentUi().ShowForm(*this);
  FormActivate();
}

void Form::Activate() { FormActivate(); }

CloseAction Form::Close() {
  if (!CloseQuery()) return CloseAction::None;
  CloseAction action = CloseAction::Hide;
  FormClose(action);
  // A false CloseQuery skips FormClose. A modal form closed with no result ends as Cancel.
  if (modal_ && action != CloseAction::None && modalResult_ == mrNone) modalResult_ = mrCancel;
  return action;
}

}  // namespace qev::fw
