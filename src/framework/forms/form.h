#pragma once

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "framework/controls/control.h"
#include "framework/ui/results.h"

namespace qev::fw {

class MenuItem;

// Programmer misuse of focus or of the component tree (focusing a disabled or
// hidden control, two components with one name, a name that is not there).
class FocusError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};
class ComponentError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

enum class CloseAction { None, Hide, Free, Minimize };
enum class WindowState { Normal, Minimized, Maximized };

// A screen or dialog: owns its controls, finds them by name, keeps the
// active control and moves the focus as a user does.
//
// Focus rules (FocusControl): the target must be able to take the focus
// (else FocusError). Leaving runs the old control's ValidateExit and OnExit,
// then OnExit of every container being left, innermost first; entering runs
// OnEnter of every container being entered, outermost first, then the
// target's OnEnter. An exception in any exit step keeps the focus where it
// was and travels on to the caller (the dispatcher swallows EAbort). A
// handler that moves the focus itself ends the outer move.
//
// Declare a screen's datasets before the data sources that show them, so that
// the sources (and the controls' links) go first when the screen is destroyed.
class Form : public Control {
 public:
  Form(std::string name, std::string className);
  ~Form() override;

  const std::string& ClassName() const { return className_; }
  const char* KindName() const override { return "Form"; }

  // Creates a component owned by this form; parent defaults to the form.
  template <class T, class... Args>
  T& Add(const std::string& name, Control* parent = nullptr, Args&&... args) {
    static_assert(std::is_base_of_v<Control, T>);
    auto control = std::make_unique<T>(this, name, std::forward<Args>(args)...);
    T& ref = *control;
    Adopt(std::move(control), parent ? parent : this);
    return ref;
  }

  Control* FindControl(const std::string& name) const;
  // The named component as T; nullptr when absent or of another kind.
  template <class T>
  T* FindControl(const std::string& name) const {
    return dynamic_cast<T*>(FindControl(name));
  }
  template <class T>
  T* Find(const std::string& name) const {
    return dynamic_cast<T*>(FindControl(name));
  }
  // The named component as T; ComponentError when absent or of another kind.
  template <class T>
  T& Get(const std::string& name) const {
    Control* c = FindControl(name);
    T* typed = dynamic_cast<T*>(c);
    if (!typed) ThrowMissing(name, c);
    return *typed;
  }
  // Components in creation order (the tab order).
  std::vector<Control*> Components() const;

  Control* ActiveControl() const { return active_; }
  void FocusControl(Control& target);
  // Moves the focus out of every control (exits run); used when the active
  // control's page goes away.
  void FocusNone();
  // Tab: focuses the next (or previous) control that can take the focus.
  bool SelectNext(bool forward = true);
  bool Destroying() const { return destroying_; }

  // Lifecycle; bases do their part, screens run the inherited one first.
  virtual void FormCreate();
  virtual void FormShow();
  virtual void FormActivate();
  virtual void FormClose(CloseAction& action);
  // Asked before FormClose when the user closes the form; false keeps it open.
  virtual bool CloseQuery() { return true; }
  // A key pressed in the form while KeyPreview is on, before the focused
  // control sees it; by default OnKeyDown. Setting key to 0 stops it.
  virtual void FormKeyDown(int& key, unsigned shift);
  // The enabled, showing menu item with this shortcut; nullptr when none.
  MenuItem* FindShortCut(int key, unsigned shift) const;

  std::function<void(Form&)> OnCreate;
  std::function<void(Form&)> OnShow;
  std::function<void(Form&)> OnActivate;
  std::function<void(Form&, CloseAction&)> OnClose;

  int ModalResult() const { return modalResult_; }
  void SetModalResult(int result) { modalResult_ = result; }
  bool IsModal() const { return modal_; }
  // Shows the form modally through the Ui driver and returns its modal result;
  // FormShow and FormActivate run first, FormClose when it ends.
  int ShowModal();
  // Shows the form without blocking (FormShow, FormActivate).
  void Show();
  // Runs FormActivate, as the host does on each later activation.
  void Activate();
  // Runs FormClose and returns the action the handlers chose.
  CloseAction Close();

  bool KeyPreview = false;
  WindowState State = WindowState::Normal;

 private:
  void Adopt(std::unique_ptr<Control> control, Control* parent);
  [[noreturn]] void ThrowMissing(const std::string& name, Control* found) const;
  bool RunExits(Control* target, unsigned long generation);
  void RunEnters(Control& target, Control* old, unsigned long generation);

  std::string className_;
  std::vector<std::unique_ptr<Control>> components_;
  std::map<std::string, Control*> byName_;
  Control* active_ = nullptr;
  unsigned long focusGeneration_ = 0;
  int modalResult_ = mrNone;
  bool modal_ = false;
  bool inExit_ = false;
  bool destroying_ = false;
};

// Creates a form and runs its FormCreate, as the host's form creation does.
template <class F, class... Args>
std::unique_ptr<F> CreateForm(Args&&... args) {
  auto form = std::make_unique<F>(std::forward<Args>(args)...);
  form->FormCreate();
  return form;
}

}  // namespace qev::fw
