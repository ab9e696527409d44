/*
 * A test Ui that answers from queues filled beforehand. Each kind of question pops the front of
 * its own queue and checks an optional expected text. It throws UiScriptError when nothing is
 * scripted or the answer does not fit the question. Messages, form classes and list titles are
 * recorded for assertions. Unused lists whatever was scripted but never asked, so a test can check
 * both directions. Busy show and hide keep their own depth, and a hide with nothing shown throws.
 */
#include "framework/ui/scripted_ui.h"

#include <algorithm>

#include "framework/forms/form.h"

namespace qev::fw {

namespace {

const char* TypeName(MsgDlgType type) {
  switch (type) {
    case MsgDlgType::Warning: return "warning";
    case MsgDlgType::Error: return "error";
    case MsgDlgType::Information: return "information";
    case MsgDlgType::Confirmation: return "question";
    case MsgDlgType::Custom: return "message";
  }
  return "message";
}

// Boxes with a single button answer without a script. mbHelp and mbDefaultNo are masked off first,
// so mbOK|mbHelp still counts as one button, and no buttons at all means OK. Any combination gives
// mrNone and needs a scripted answer.
int SingleButton(unsigned buttons) {
  switch (buttons & ~static_cast<unsigned>(mbHelp | mbDefaultNo)) {
    case mbOK: return mrOk;
    case mbYes: return mrYes;
    case mbNo: return mrNo;
    case mbCancel: return mrCancel;
    case mbAbort: return mrAbort;
    case mbRetry: return mrRetry;
    case mbIgnore: return mrIgnore;
    case 0: return mrOk;
    default: return mrNone;
  }
}

}  // namespace

void ScriptedUi::Answer(bool yes, std::string expectedText) {
  buttons_.push_back({yes ? mrYes : mrNo, std::move(expectedText)});
}

void ScriptedUi::AnswerButton(int button, std::string expectedText) {
  buttons_.push_back({button, std::move(expectedText)});
}

void ScriptedUi::AnswerChoice(int index, std::string expectedText) {
  choices_.push_back({index, std::move(expectedText)});
}

void ScriptedUi::AnswerInput(std::optional<std::string> text) { inputs_.push_back(std::move(text)); }

void ScriptedUi::OnModal(const std::string& formClass, std::function<void(Form&)> fill) {
  modals_[formClass].push_back(std::move(fill));
}

void ScriptedUi::Pick(std::optional<std::string> key) { picks_.push_back(std::move(key)); }

void ScriptedUi::PickList(std::optional<std::vector<std::string>> keys) { pickLists_.push_back(std::move(keys)); }

std::vector<std::string> ScriptedUi::Texts(MsgDlgType type) const {
  std::vector<std::string> texts;
  for (const auto& message : messages_) {
    if (message.type == type) texts.push_back(message.text);
  }
  return texts;
}

std::vector<std::string> ScriptedUi::Unused() const {
  std::vector<std::string> unused;
  // Each leftover names its kind, value and expected text, so a failing test shows what remained.
  for (const auto& b : buttons_) unused.push_back("answer " + std::to_string(b.value) + " " + b.expected);
  for (const auto& c : choices_) unused.push_back("choice " + std::to_string(c.value) + " " + c.expected);
  for (const auto& i : inputs_) unused.push_back("input " + i.value_or("<cancel>"));
  for (const auto& [name, fills] : modals_) {
    if (!fills.empty()) unused.push_back("dialog " + name);
  }
  for (const auto& p : picks_) unused.push_back("pick " + p.value_or("<none>"));
  for (size_t i = 0; i < pickLists_.size(); ++i) unused.push_back("list pick");
  return unused;
}

void ScriptedUi::CheckExpected(const Scripted& answer, const std::string& asked) {
  // An empty expected text accepts any question.
  if (!answer.expected.empty() && answer.expected != asked) {
    throw UiScriptError("scripted answer expected the question \"" + answer.expected + "\" but was asked \"" + asked + "\"");
  }
}

int ScriptedUi::MessageDlg(const std::string& text, MsgDlgType type, unsigned buttons, int helpContext) {
  int result = SingleButton(buttons);
  if (result == mrNone) {
    if (buttons_.empty()) {
      // The message is recorded before the throw, so a test can still see what was asked.
      messages_.push_back({type, text, mrNone});
      throw UiScriptError(std::string("unscripted ") + TypeName(type) + ": \"" + text + "\"");
    }
    const Scripted answer = buttons_.front();
    buttons_.pop_front();
    CheckExpected(answer, text);
    result = answer.value;
  }
  messages_.push_back({type, text, result});
  return result;
}

int ScriptedUi::AskChoice(const std::string& text, const std::vector<std::string>& choices) {
  if (choices_.empty()) {
    messages_.push_back({MsgDlgType::Confirmation, text, mrNone});
    throw UiScriptError("unscripted choice: \"" + text + "\"");
  }
  const Scripted answer = choices_.front();
  choices_.pop_front();
  CheckExpected(answer, text);
  // Only too large an index is rejected. A negative one is returned as it is, and AskChoices turns
  // it into mrCancel.
  if (answer.value >= static_cast<int>(choices.size())) {
    throw UiScriptError("scripted choice " + std::to_string(answer.value) + " but \"" + text + "\" offers " +
                        std::to_string(choices.size()));
  }
  messages_.push_back({MsgDlgType::Confirmation, text, answer.value});
  return answer.value;
}

std::optional<std::string> ScriptedUi::InputText(const std::string& caption, const std::string& prompt,
                                                 const std::string& value) {
  // Caption, prompt and default value play no part in the answer; a scripted nullopt is returned
  // as a cancelled entry.
  if (inputs_.empty()) throw UiScriptError("unscripted text entry: \"" + prompt + "\"");
  auto text = inputs_.front();
  inputs_.pop_front();
  return text;
}

int ScriptedUi::ShowModal(Form& form) {
  // The class is recorded even when the dialog is unscripted and the call throws.
  shownForms_.push_back(form.ClassName());
  auto it = modals_.find(form.ClassName());
  // Scripts are kept per form class and used in order, so a dialog shown twice needs two OnModal
  // calls.
  if (it == modals_.end() || it->second.empty()) {
    throw UiScriptError("unscripted dialog " + form.ClassName() + " (" + form.Caption() + ")");
  }
  auto fill = std::move(it->second.front());
  it->second.pop_front();
  fill(form);
  // The fill callback has to close the dialog by setting a modal result; a dialog left at mrNone
  // throws instead of returning 0.
  if (form.ModalResult() == mrNone) {
    throw UiScriptError("dialog " + form.ClassName() + " was left open by its script");
  }
  return form.ModalResult();
}

// Non-modal forms need no script; only their class is recorded.
void ScriptedUi::ShowForm(Form& form) { shownForms_.push_back(form.ClassName()); }

std::optional<ClientDataSet::Bookmark> ScriptedUi::Pesquisar(const PesquisaRequest& request) {
  listTitles_.push_back(request.title);
  if (picks_.empty()) throw UiScriptError("unscripted list \"" + request.title + "\"");
  const auto key = picks_.front();
  picks_.pop_front();
  // A scripted nullopt is a cancelled list. Otherwise the key must equal a row's joined key
  // exactly, as BuildPesquisa made it.
  if (!key) return std::nullopt;
  auto row = std::find_if(request.rows.begin(), request.rows.end(), [&](const PesquisaRow& r) { return r.key == *key; });
  if (row == request.rows.end()) {
    throw UiScriptError("list \"" + request.title + "\" has no row with key \"" + *key + "\"");
  }
  return row->bookmark;
}

std::optional<std::vector<std::string>> ScriptedUi::PesquisaLista(const PesquisaRequest& request) {
  listTitles_.push_back(request.title);
  if (pickLists_.empty()) throw UiScriptError("unscripted multi-choice list \"" + request.title + "\"");
  auto keys = pickLists_.front();
  pickLists_.pop_front();
  if (!keys) return std::nullopt;
  // Every key is checked against the rows, but the list comes back as scripted, in its own order
  // and with any duplicates kept.
  for (const auto& key : *keys) {
    auto row = std::find_if(request.rows.begin(), request.rows.end(), [&](const PesquisaRow& r) { return r.key == key; });
    if (row == request.rows.end()) {
      throw UiScriptError("list \"" + request.title + "\" has no row with key \"" + key + "\"");
    }
  }
  return keys;
}

void ScriptedUi::BusyShow(int kind) {
  ++busyDepth_;
  // busyShows_ counts every show and, unlike the depth, never goes down.
  ++busyShows_;
}

void ScriptedUi::BusyHide() {
  if (busyDepth_ == 0) throw UiScriptError("busy animation hidden while not shown");
  --busyDepth_;
}

}  // namespace qev::fw
