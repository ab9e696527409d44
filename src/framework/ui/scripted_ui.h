#pragma once

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "framework/ui/ui.h"

namespace qev::fw {

// A message box as it was shown.
struct ShownMessage {
  MsgDlgType type = MsgDlgType::Information;
  std::string text;
  int result = mrNone;
};

// A Ui for tests: records every message, answers questions, dialogs and lists
// from a script, and throws UiScriptError (which the dispatcher lets through,
// so the test fails) when asked anything the script does not cover, or when
// an answer's expected text differs from what was asked. A box with only an
// OK button needs no answer.
class ScriptedUi : public Ui {
 public:
  // Scripting, consumed in order per kind.
  // A yes/no (or other multi-button) question; expectedText, when given, must
  // be the question's text.
  void Answer(bool yes, std::string expectedText = {});
  void AnswerButton(int button, std::string expectedText = {});
  void AnswerChoice(int index, std::string expectedText = {});  // -1 chooses nothing
  void AnswerInput(std::optional<std::string> text);
  // The next modal showing of a form of this class runs fill, which must
  // close it (set its ModalResult, e.g. by clicking its confirm button).
  void OnModal(const std::string& formClass, std::function<void(Form&)> fill);
  // The next single-choice list picks the row with this key (nullopt: none).
  void Pick(std::optional<std::string> key);
  // The next multi-choice list returns these keys (nullopt: cancelled).
  void PickList(std::optional<std::vector<std::string>> keys);

  // What happened.
  const std::vector<ShownMessage>& Messages() const { return messages_; }
  std::vector<std::string> Texts(MsgDlgType type) const;
  std::vector<std::string> Errors() const { return Texts(MsgDlgType::Error); }
  const std::vector<std::string>& ListTitles() const { return listTitles_; }
  const std::vector<std::string>& ShownForms() const { return shownForms_; }
  int BusyDepth() const { return busyDepth_; }
  int BusyShows() const { return busyShows_; }
  // Scripted answers nobody asked for (a test that expected a question).
  std::vector<std::string> Unused() const;
  void ClearMessages() { messages_.clear(); }

  int MessageDlg(const std::string& text, MsgDlgType type, unsigned buttons, int helpContext = 0) override;
  int AskChoice(const std::string& text, const std::vector<std::string>& choices) override;
  std::optional<std::string> InputText(const std::string& caption, const std::string& prompt,
                                       const std::string& value) override;
  int ShowModal(Form& form) override;
  void ShowForm(Form& form) override;
  std::optional<ClientDataSet::Bookmark> Pesquisar(const PesquisaRequest& request) override;
  std::optional<std::vector<std::string>> PesquisaLista(const PesquisaRequest& request) override;
  void BusyShow(int kind) override;
  void BusyHide() override;

 private:
  struct Scripted {
    int value = 0;
    std::string expected;
  };
  static void CheckExpected(const Scripted& answer, const std::string& asked);

  std::vector<ShownMessage> messages_;
  std::deque<Scripted> buttons_;
  std::deque<Scripted> choices_;
  std::deque<std::optional<std::string>> inputs_;
  std::map<std::string, std::deque<std::function<void(Form&)>>> modals_;
  std::deque<std::optional<std::string>> picks_;
  std::deque<std::optional<std::vector<std::string>>> pickLists_;
  std::vector<std::string> listTitles_;
  std::vector<std::string> shownForms_;
  int busyDepth_ = 0;
  int busyShows_ = 0;
};

}  // namespace qev::fw
