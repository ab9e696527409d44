/*
 * Keeps the parent and child links between controls and walks the parent chain to answer
 * containment, visibility and enabled state; focus requests go through the owner form.
 */
#include "framework/controls/control.h"

#include <algorithm>

#include "framework/forms/form.h"

namespace qev::fw {

Control::Control(Form* owner, std::string name) : owner_(owner), name_(std::move(name)) {}

// Only unlinks: the control leaves its parent's list and orphans its children without deleting
// them, because the form owns them.
Control::~Control() {
  SetParent(nullptr);
  for (Control* child : children_) child->parent_ = nullptr;
}

void Control::SetParent(Control* parent) {
  if (parent == parent_) return;
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  parent_ = parent;
  // Children keep the order in which they were attached.
  if (parent_) parent_->children_.push_back(this);
}

bool Control::Contains(const Control& other) const {
  // The walk starts at other itself, so a control contains itself.
  for (const Control* c = &other; c; c = c->parent_) {
    if (c == this) return true;
  }
  return false;
}

bool Control::Showing() const {
  for (const Control* c = this; c; c = c->parent_) {
    if (!c->ShownInParent()) return false;
  }
  return true;
}

bool Control::EnabledInTree() const {
  for (const Control* c = this; c; c = c->parent_) {
    if (!c->Enabled()) return false;
  }
  return true;
}

bool Control::CanFocus() const { return Focusable() && Showing() && EnabledInTree(); }

bool Control::Focused() const { return owner_ && owner_->ActiveControl() == this; }

void Control::SetFocus() {
  if (!owner_) throw FocusError("control '" + name_ + "' has no form");
  owner_->FocusControl(*this);
}

void Control::SetText(const std::string& text, Notify notify) {
  if (text == text_) return;
  text_ = text;
  if (notify == Notify::Yes) FireChange();
}

void Control::Click() {
  if (OnClick) OnClick(*this);
}

void Control::FireChange() {
  // OnChange is suppressed while the owner form is being destroyed, so handlers do not run against
  // a screen that is being torn down.
  if (OnChange && !(owner_ && owner_->Destroying())) OnChange(*this);
}

}  // namespace qev::fw
