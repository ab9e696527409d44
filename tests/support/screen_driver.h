#pragma once

// A screen-test driver that reads like what a user does:
//   ScreenDriver screen(form, ui);
//   screen.type("dbeVendedor", "9").leave();
//   screen.expectError("Vendedor não cadastrado.");
//   screen.expectFocus("dbeVendedor");
// Header-only: it is compiled only into the suites that include it.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "framework/controls/db_grid.h"
#include "framework/controls/menu_item.h"
#include "framework/controls/page_control.h"
#include "framework/forms/form.h"
#include "framework/ui/app_context.h"
#include "framework/ui/scripted_ui.h"
#include "framework/ui/user_input.h"

namespace qev::test {

// A scripted Ui installed in an application context for the test's lifetime.
struct UiFixture {
  fw::ScriptedUi ui;
  fw::ScopedAppContext context{&ui};
};

// Drives one form through the user-input layer. Error boxes must be claimed
// with expectError: when the driver goes, an error nobody expected or a
// scripted answer nobody asked for fails the test.
class ScreenDriver {
 public:
  // Claims only what is shown from now on.
  ScreenDriver(fw::Form& form, fw::ScriptedUi& ui)
      : form_(form), ui_(ui), errorCursor_(ui.Messages().size()), infoCursor_(ui.Messages().size()) {}
  ~ScreenDriver() {
    if (!checkAtEnd_) return;
    const auto& messages = ui_.Messages();
    for (size_t i = errorCursor_; i < messages.size(); ++i) {
      if (messages[i].type == fw::MsgDlgType::Error) ADD_FAILURE() << "unexpected error box: \"" << messages[i].text << "\"";
    }
    for (const auto& unused : ui_.Unused()) ADD_FAILURE() << "scripted but never asked: " << unused;
  }
  ScreenDriver(const ScreenDriver&) = delete;
  ScreenDriver& operator=(const ScreenDriver&) = delete;

  fw::Control& control(const std::string& name) const { return form_.Get<fw::Control>(name); }

  // Focuses the control and types the text (replacing what it held).
  ScreenDriver& type(const std::string& name, const std::string& text) {
    fw::Control& target = control(name);
    if (!target.CanFocus()) {
      ADD_FAILURE() << "cannot type into '" << name << "': it is disabled, hidden or not an input";
      return *this;
    }
    if (!fw::UserType(target, text) && target.Focused() && !target.AcceptsInput()) {
      ADD_FAILURE() << "cannot type into '" << name << "': it is read-only";
    }
    return *this;
  }
  // Tab to the next control (the focused control's exits run).
  ScreenDriver& leave() {
    fw::UserTab(form_);
    return *this;
  }
  ScreenDriver& focus(const std::string& name) {
    fw::Control& target = control(name);
    if (!target.CanFocus()) ADD_FAILURE() << "cannot focus '" << name << "': it is disabled or hidden";
    fw::UserFocus(target);
    return *this;
  }
  ScreenDriver& click(const std::string& name) {
    fw::Control& target = control(name);
    if (!target.Showing() || !target.EnabledInTree()) {
      ADD_FAILURE() << "cannot click '" << name << "': it is disabled or hidden";
      return *this;
    }
    fw::UserClick(target);
    return *this;
  }
  ScreenDriver& key(const std::string& name, int keyCode, unsigned shift = fw::ssNone) {
    fw::UserKeyDown(control(name), keyCode, shift);
    return *this;
  }
  ScreenDriver& shortcut(const std::string& text) {
    if (!fw::UserShortCut(form_, text)) ADD_FAILURE() << "no enabled menu item answers " << text;
    return *this;
  }
  ScreenDriver& selectPage(const std::string& pageName) {
    auto& page = form_.Get<fw::TabSheet>(pageName);
    fw::PageControl* pages = page.GetPageControl();
    if (!pages) {
      ADD_FAILURE() << "'" << pageName << "' is not in a page control";
      return *this;
    }
    fw::UserSelectPage(*pages, page);
    return *this;
  }
  ScreenDriver& choose(const std::string& name, int index) {
    fw::UserSelectItem(control(name), index);
    return *this;
  }
  ScreenDriver& column(const std::string& gridName, const std::string& field) {
    auto& grid = form_.Get<fw::DBGrid>(gridName);
    const int index = grid.FindColumn(field);
    if (index < 0) {
      ADD_FAILURE() << "grid '" << gridName << "' has no column " << field;
      return *this;
    }
    fw::UserSelectColumn(grid, index);
    return *this;
  }

  // Scripted answers for what comes next.
  ScreenDriver& answer(bool yes, const std::string& expectedText = {}) {
    ui_.Answer(yes, expectedText);
    return *this;
  }
  ScreenDriver& pick(std::optional<std::string> key) {
    ui_.Pick(std::move(key));
    return *this;
  }

  // The next error box not yet claimed has this text.
  void expectError(const std::string& text) { ExpectNext(fw::MsgDlgType::Error, text, errorCursor_); }
  void expectInfo(const std::string& text) { ExpectNext(fw::MsgDlgType::Information, text, infoCursor_); }
  void expectNoError() const {
    const auto& messages = ui_.Messages();
    for (size_t i = errorCursor_; i < messages.size(); ++i) {
      if (messages[i].type == fw::MsgDlgType::Error) ADD_FAILURE() << "error box: \"" << messages[i].text << "\"";
    }
  }
  void expectFocus(const std::string& name) const {
    const fw::Control* active = form_.ActiveControl();
    EXPECT_EQ(active ? active->Name() : std::string("<none>"), name) << "focused control";
  }
  void expectEnabled(const std::string& name, bool enabled) const {
    EXPECT_EQ(control(name).Enabled(), enabled) << "'" << name << "' enabled";
  }
  void expectText(const std::string& name, const std::string& text) const {
    EXPECT_EQ(control(name).Text(), text) << "text of '" << name << "'";
  }
  // Leaves unclaimed errors and unused answers to the test.
  void skipEndCheck() { checkAtEnd_ = false; }

 private:
  void ExpectNext(fw::MsgDlgType type, const std::string& text, size_t& cursor) {
    const auto& messages = ui_.Messages();
    while (cursor < messages.size() && messages[cursor].type != type) ++cursor;
    if (cursor >= messages.size()) {
      ADD_FAILURE() << "expected the box \"" << text << "\", none was shown";
      return;
    }
    EXPECT_EQ(messages[cursor].text, text);
    ++cursor;
  }

  fw::Form& form_;
  fw::ScriptedUi& ui_;
  size_t errorCursor_;
  size_t infoCursor_;
  bool checkAtEnd_ = true;
};

}  // namespace qev::test
