#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

#include "framework/ui/ui.h"

namespace qev::gui {

class FormDialog;
class LookupDialog;
class MirrorSet;

// The framework's Ui with widgets: message boxes with Portuguese buttons,
// questions, modal dialog forms (mirrored like screens), lookup lists and
// the busy cursor. Every call first re-reads the mirrored forms, so the
// screen behind a box shows what the handler has done so far.
class QtUi : public fw::Ui {
 public:
  explicit QtUi(MirrorSet& mirrors);

  // The window boxes belong to when no dialog is open.
  void SetMainWindow(QWidget* window) { mainWindow_ = window; }
  // Shows a form without blocking (a screen: the main window opens it).
  std::function<void(fw::Form&)> OnShowForm;
  // Shows a text in the status bar (empty clears it).
  std::function<void(const QString&)> OnStatus;

  int MessageDlg(const std::string& text, fw::MsgDlgType type, unsigned buttons, int helpContext = 0) override;
  int AskChoice(const std::string& text, const std::vector<std::string>& choices) override;
  std::optional<std::string> InputText(const std::string& caption, const std::string& prompt,
                                       const std::string& value) override;
  int ShowModal(fw::Form& form) override;
  void ShowForm(fw::Form& form) override;
  std::optional<fw::ClientDataSet::Bookmark> Pesquisar(const fw::PesquisaRequest& request) override;
  std::optional<std::vector<std::string>> PesquisaLista(const fw::PesquisaRequest& request) override;
  void BusyShow(int kind) override;
  void BusyHide() override;
  // The note stays in the status bar until the next busy work starts.
  void ShowStatus(const std::string& text) override;

  bool Busy() const { return busy_ > 0; }

  // Unattended (pictures taken with no one at the screen): boxes are written
  // to stderr and answered with their escape button (No, Cancel or OK), and
  // lookup lists choose nothing.
  void SetUnattended(bool on) { unattended_ = on; }
  // Runs once a modal dialog is up, inside its event loop.
  std::function<void(FormDialog&)> OnModalShown;
  // Unattended, a lookup list is shown and given to this before it chooses nothing.
  std::function<void(LookupDialog&)> OnLookupShown;

 private:
  // While a box waits for the user in the middle of busy work: the normal
  // arrow, and the status bar without the busy text.
  class WhileAsking {
   public:
    explicit WhileAsking(QtUi& ui);
    ~WhileAsking();
    WhileAsking(const WhileAsking&) = delete;
    WhileAsking& operator=(const WhileAsking&) = delete;

   private:
    QtUi& ui_;
    bool busy_;
  };

  QWidget* Parent() const;
  // Unattended: shows the list to OnLookupShown and closes it.
  void ShowUnattended(const fw::PesquisaRequest& request, bool multi);
  void SetStatus(const QString& text);

  MirrorSet& mirrors_;
  QPointer<QWidget> mainWindow_;
  int busy_ = 0;
  QString note_;  // the last note, shown when busy work ends
  bool unattended_ = false;
};

}  // namespace qev::gui
