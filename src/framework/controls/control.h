#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace qev::fw {

class Form;
class Control;

// Whether a setter runs the handler its change would run for a user.
enum class Notify { Yes, No };

// Colours by role; the desktop host maps them to its palette.
enum class TColor {
  Default, Window, WindowText, InfoBk, BtnFace, Highlight, HighlightText, GrayText,
  Black, White, Red, Green, Blue, Navy, Maroon, Olive, Yellow, Gray, Silver,
};

// How a control fills its parent.
enum class TAlign { None, Top, Bottom, Left, Right, Client };
// Horizontal alignment of a text.
enum class TAlignment { Left, Right, Center };

// Modifier keys held with a key (bit set).
enum ShiftState : unsigned { ssNone = 0, ssShift = 1u << 0, ssAlt = 1u << 1, ssCtrl = 1u << 2 };

using NotifyEvent = std::function<void(Control& sender)>;
// Typed character; setting it to 0 refuses it, another value replaces it.
using KeyPressEvent = std::function<void(Control& sender, char32_t& key)>;
// Key code (see keys.h); setting it to 0 stops its default processing.
using KeyEvent = std::function<void(Control& sender, int& key, unsigned shift)>;

// A headless control: the state and events a screen relies on, without any
// drawing. Forms own their controls; the parent chain decides what is shown
// and what can take the focus.
class Control {
 public:
  Control(Form* owner, std::string name);
  virtual ~Control();
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  const std::string& Name() const { return name_; }
  Form* Owner() const { return owner_; }
  Control* Parent() const { return parent_; }
  void SetParent(Control* parent);
  const std::vector<Control*>& Children() const { return children_; }
  // True when other is this control or lies inside it.
  bool Contains(const Control& other) const;
  // Type name for messages and the host's widget mapping ("Edit", "DBGrid", ...).
  virtual const char* KindName() const { return "Control"; }

  virtual bool Enabled() const { return enabled_; }
  virtual void SetEnabled(bool on) { enabled_ = on; }
  virtual bool Visible() const { return visible_; }
  virtual void SetVisible(bool on) { visible_ = on; }
  // Shown inside its parent: visible (a tab sheet, in addition, only while active).
  virtual bool ShownInParent() const { return Visible(); }
  // This control and every parent up to the form are shown.
  bool Showing() const;
  // This control and every parent up to the form are enabled.
  bool EnabledInTree() const;
  // Kinds that can hold the focus (edits, grids, focusable buttons, ...).
  virtual bool Focusable() const { return false; }
  // Focusable, showing and enabled along the whole parent chain.
  bool CanFocus() const;
  bool Focused() const;
  // Programmatic focus through the owner form (see Form::FocusControl).
  void SetFocus();

  // Text of an edit, caption of a label, button, tab or menu item.
  virtual std::string Text() const { return text_; }
  // Fires OnChange when the text changes, unless notify is No.
  virtual void SetText(const std::string& text, Notify notify = Notify::Yes);
  std::string Caption() const { return Text(); }
  void SetCaption(const std::string& caption) { SetText(caption, Notify::No); }

  // Runs OnClick, as a program calling the click handler does (no enabled check).
  virtual void Click();

  // User gestures, called by the input layer inside the dispatcher.
  // Whether the user can type into this control now.
  virtual bool AcceptsInput() const { return false; }
  // Text typed by the user (already filtered by OnKeyPress).
  virtual void UserInput(const std::string& text) { SetText(text); }
  // A click of the user; by default Click().
  virtual void UserClick() { Click(); }
  // Runs before OnExit when the focus leaves: pending data is written here,
  // and an exception keeps the focus.
  virtual void ValidateExit() {}
  // Refuses or replaces a typed character by the control's own rule (a mask).
  virtual char32_t FilterKey(char32_t key) const { return key; }
  // While the user types, the text typed so far, which Text() returns so that
  // OnKeyPress handlers see it; nullopt when typing ends.
  virtual void SetTypingPreview(std::optional<std::string> soFar) {}

  int Tag = 0;
  std::string Hint;
  int Width = 0;
  int Height = 0;
  int Left = 0;
  int Top = 0;
  TAlign Align = TAlign::None;
  TColor Color = TColor::Default;
  TColor FontColor = TColor::Default;
  bool FontBold = false;
  bool TabStop = true;

  NotifyEvent OnEnter;
  NotifyEvent OnExit;
  NotifyEvent OnChange;
  NotifyEvent OnClick;
  NotifyEvent OnDblClick;
  KeyPressEvent OnKeyPress;
  KeyEvent OnKeyDown;

 protected:
  void FireChange();
  std::string text_;

 private:
  Form* owner_;
  std::string name_;
  Control* parent_ = nullptr;
  std::vector<Control*> children_;
  bool enabled_ = true;
  bool visible_ = true;
};

}  // namespace qev::fw
