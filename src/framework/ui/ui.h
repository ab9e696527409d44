#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/dataset/client_data_set.h"
#include "framework/ui/results.h"

namespace qev::fw {

class Form;

// A scripted Ui was asked something its script does not cover (or a dialog was
// left open). The dispatcher lets it through so that the test fails.
class UiScriptError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

enum class MsgDlgType { Warning, Error, Information, Confirmation, Custom };

// Buttons of a message box (bit set); the box returns the mr* code of the one pressed.
enum MsgDlgBtn : unsigned {
  mbYes = 1u << 0,
  mbNo = 1u << 1,
  mbOK = 1u << 2,
  mbCancel = 1u << 3,
  mbAbort = 1u << 4,
  mbRetry = 1u << 5,
  mbIgnore = 1u << 6,
  mbHelp = 1u << 7,
  // Not a button: No is the default answer (a question before something is destroyed).
  mbDefaultNo = 1u << 8,
};
inline constexpr unsigned mbYesNo = mbYes | mbNo;
inline constexpr unsigned mbYesNoCancel = mbYes | mbNo | mbCancel;
inline constexpr unsigned mbOKCancel = mbOK | mbCancel;

// One column of a lookup list.
struct PesquisaColumn {
  std::string field;
  std::string title;
  int width = 0;
};

// One row of a lookup list: where it is in its dataset, its key (the key
// fields' texts joined by ";") and the display text of every column.
struct PesquisaRow {
  ClientDataSet::Bookmark bookmark = -1;
  std::string key;
  std::vector<std::string> cells;
};

// What a lookup list shows. Rows are a snapshot taken by the caller.
struct PesquisaRequest {
  std::string title;
  std::vector<std::string> keyFields;
  std::vector<PesquisaColumn> columns;
  std::vector<PesquisaRow> rows;
  std::vector<std::string> selected;  // keys already chosen (multi-choice lists)
  ClientDataSet::Bookmark current = -1;  // the dataset's row when asked: a single-choice list starts on it
};

// Everything the framework asks of a person: messages and questions, modal
// dialogs, lookup lists, the busy animation. The desktop host implements it
// with widgets; tests use ScriptedUi.
class Ui {
 public:
  virtual ~Ui() = default;

  // A message box; returns the mr* code of the button pressed.
  virtual int MessageDlg(const std::string& text, MsgDlgType type, unsigned buttons, int helpContext = 0) = 0;
  // A question offering captioned choices; returns the chosen index or -1.
  virtual int AskChoice(const std::string& text, const std::vector<std::string>& choices) = 0;
  // A one-line text entry; nullopt when cancelled.
  virtual std::optional<std::string> InputText(const std::string& caption, const std::string& prompt,
                                               const std::string& value) = 0;
  // Runs the form modally until its ModalResult is set; returns it.
  virtual int ShowModal(Form& form) = 0;
  // Shows a form without blocking.
  virtual void ShowForm(Form& form) {}
  // Single-choice list; the bookmark of the chosen row or nullopt.
  virtual std::optional<ClientDataSet::Bookmark> Pesquisar(const PesquisaRequest& request) = 0;
  // Multi-choice list; the chosen keys or nullopt when cancelled.
  virtual std::optional<std::vector<std::string>> PesquisaLista(const PesquisaRequest& request) = 0;
  // The busy animation (kind selects the picture); calls are balanced by BusyAnimation.
  virtual void BusyShow(int kind) = 0;
  virtual void BusyHide() = 0;
  // A short note for the user that needs no answer (a record was saved); by default nowhere.
  virtual void ShowStatus(const std::string& text) {}

  void ShowError(const std::string& text) { MessageDlg(text, MsgDlgType::Error, mbOK); }
  void ShowInfo(const std::string& text) { MessageDlg(text, MsgDlgType::Information, mbOK); }
  void ShowWarning(const std::string& text) { MessageDlg(text, MsgDlgType::Warning, mbOK); }
  // Yes/No confirmation; true for yes.
  bool Ask(const std::string& text) { return MessageDlg(text, MsgDlgType::Confirmation, mbYesNo) == mrYes; }
};

}  // namespace qev::fw
