/*
 * Answers the framework's UI calls with Qt dialogs. Each question first re-reads all mirrors, then
 * a WhileAsking guard swaps the wait cursor for an arrow and the busy text for the last note while
 * the user answers, restoring both afterwards. In unattended mode questions are not shown: each
 * returns its escape or cancel answer, and lookups are shown briefly only when OnLookupShown is
 * set. BusyShow and BusyHide nest through a counter, and ShowStatus keeps its note to show once no
 * longer busy.
 */
#include "gui/qt_ui.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <map>

#include "gui/control_binding.h"
#include "gui/form_dialog.h"
#include "gui/lookup_dialog.h"
#include "gui/mirror_set.h"

namespace qev::gui {

namespace {

constexpr const char* kBusyText = "Aguarde, processando...";

QString Title(fw::MsgDlgType type) {
  switch (type) {
    case fw::MsgDlgType::Warning: return QStringLiteral("Atenção");
    case fw::MsgDlgType::Error: return QStringLiteral("Erro");
    case fw::MsgDlgType::Information: return QStringLiteral("Informação");
    case fw::MsgDlgType::Confirmation: return QStringLiteral("Confirmação");
    case fw::MsgDlgType::Custom: break;
  }
  return QStringLiteral("qev");
}

QMessageBox::Icon Icon(fw::MsgDlgType type) {
  switch (type) {
    case fw::MsgDlgType::Warning: return QMessageBox::Warning;
    case fw::MsgDlgType::Error: return QMessageBox::Critical;
    case fw::MsgDlgType::Information: return QMessageBox::Information;
    case fw::MsgDlgType::Confirmation: return QMessageBox::Question;
    case fw::MsgDlgType::Custom: break;
  }
  return QMessageBox::NoIcon;
}

}  // namespace

QtUi::QtUi(MirrorSet& mirrors) : mirrors_(mirrors) {}

// Whether the UI was busy is fixed here, so the destructor undoes exactly what the constructor
// did.
QtUi::WhileAsking::WhileAsking(QtUi& ui) : ui_(ui), busy_(ui.Busy()) {
  if (!busy_) return;
  QApplication::setOverrideCursor(Qt::ArrowCursor);
  ui_.SetStatus(ui_.note_);
}

QtUi::WhileAsking::~WhileAsking() {
  if (!busy_) return;
  QApplication::restoreOverrideCursor();
  ui_.SetStatus(QString::fromUtf8(kBusyText));
}

void QtUi::SetStatus(const QString& text) {
  if (OnStatus) OnStatus(text);
}

QWidget* QtUi::Parent() const {
  // The parent is the active modal dialog, else the main window, else whatever window is active.
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  if (mainWindow_) return mainWindow_;
  return QApplication::activeWindow();
}

int QtUi::MessageDlg(const std::string& text, fw::MsgDlgType type, unsigned buttons, int) {
  mirrors_.RefreshAll();
  WhileAsking asking(*this);
  QMessageBox box(Icon(type), Title(type), ToQ(text), QMessageBox::NoButton, Parent());
  // Framework button bits in the order their buttons are added, each with caption, role and
  // result.
  const struct {
    fw::MsgDlgBtn bit;
    const char* caption;
    QMessageBox::ButtonRole role;
    int result;
  } kinds[] = {
      {fw::mbYes, "&Sim", QMessageBox::YesRole, fw::mrYes},
      {fw::mbNo, "&Não", QMessageBox::NoRole, fw::mrNo},
      {fw::mbOK, "OK", QMessageBox::AcceptRole, fw::mrOk},
      {fw::mbCancel, "Cancelar", QMessageBox::RejectRole, fw::mrCancel},
      {fw::mbAbort, "&Abortar", QMessageBox::RejectRole, fw::mrAbort},
      {fw::mbRetry, "&Repetir", QMessageBox::AcceptRole, fw::mrRetry},
      {fw::mbIgnore, "&Ignorar", QMessageBox::AcceptRole, fw::mrIgnore},
  };
  std::map<QAbstractButton*, int> results;
  QPushButton* first = nullptr;
  QPushButton* escape = nullptr;
  int escapeResult = fw::mrCancel;
  for (const auto& kind : kinds) {
    if (!(buttons & kind.bit)) continue;
    QPushButton* button = box.addButton(QString::fromUtf8(kind.caption), kind.role);
    results[button] = kind.result;
    if (!first) first = button;
    // Cancel or No always becomes the escape; OK only when no escape is set yet. Yes, No and
    // Cancel give Cancel; OK and Cancel give Cancel; Abort, Retry and Ignore alone give no escape
    // button and mrCancel.
    if (kind.bit == fw::mbCancel || kind.bit == fw::mbNo || (kind.bit == fw::mbOK && !escape)) {
      escape = button;
      escapeResult = kind.result;
    }
  }
  // With no known button bit a single OK is shown, and every way out gives mrOk.
  if (!first) {
    first = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    results[first] = fw::mrOk;
    escape = first;
    escapeResult = fw::mrOk;
  }
  QPushButton* defaultButton = first;
  // mbDefaultNo makes the No button the default when one was added.
  if (buttons & fw::mbDefaultNo) {
    for (const auto& [button, result] : results) {
      if (result == fw::mrNo) defaultButton = static_cast<QPushButton*>(button);
    }
  }
  box.setDefaultButton(defaultButton);
  if (escape) box.setEscapeButton(escape);
  // Unattended, the message is logged and the escape answer returned without showing the box.
  if (unattended_) {
    qWarning("qev-client: %s: %s", qUtf8Printable(Title(type)), text.c_str());
    return escapeResult;
  }
  box.exec();
  auto it = results.find(box.clickedButton());
  // Closing without a listed button gives the escape answer.
  return it == results.end() ? escapeResult : it->second;
}

// Returns the chosen index, or -1 for Cancel, for closing the box and when unattended.
int QtUi::AskChoice(const std::string& text, const std::vector<std::string>& choices) {
  mirrors_.RefreshAll();
  WhileAsking asking(*this);
  QMessageBox box(QMessageBox::Question, Title(fw::MsgDlgType::Confirmation), ToQ(text), QMessageBox::NoButton,
                  Parent());
  std::map<QAbstractButton*, int> results;
  for (size_t i = 0; i < choices.size(); ++i) {
    QPushButton* button = box.addButton(ToQ(choices[i]), QMessageBox::AcceptRole);
    results[button] = static_cast<int>(i);
    if (i == 0) box.setDefaultButton(button);
  }
  box.setEscapeButton(box.addButton(QStringLiteral("Cancelar"), QMessageBox::RejectRole));
  if (unattended_) {
    qWarning("qev-client: %s", text.c_str());
    return -1;
  }
  box.exec();
  auto it = results.find(box.clickedButton());
  return it == results.end() ? -1 : it->second;
}

std::optional<std::string> QtUi::InputText(const std::string& caption, const std::string& prompt,
                                           const std::string& value) {
  mirrors_.RefreshAll();
  WhileAsking asking(*this);
  QInputDialog dialog(Parent());
  dialog.setWindowTitle(ToQ(caption));
  dialog.setLabelText(ToQ(prompt));
  dialog.setTextValue(ToQ(value));
  dialog.setOkButtonText(QStringLiteral("OK"));
  dialog.setCancelButtonText(QStringLiteral("Cancelar"));
  // Unattended gives no answer, as does Cancel.
  if (unattended_) return std::nullopt;
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return FromQ(dialog.textValue());
}

int QtUi::ShowModal(fw::Form& form) {
  mirrors_.RefreshAll();
  WhileAsking asking(*this);
  FormDialog dialog(form, mirrors_, Parent());
  // The zero-delay timer fires once the dialog's own event loop runs, so the callback sees the
  // dialog shown.
  if (OnModalShown) QTimer::singleShot(0, &dialog, [this, &dialog] { OnModalShown(dialog); });
  return dialog.Run();
}

void QtUi::ShowForm(fw::Form& form) {
  mirrors_.RefreshAll();
  if (OnShowForm) OnShowForm(form);
}

std::optional<fw::ClientDataSet::Bookmark> QtUi::Pesquisar(const fw::PesquisaRequest& request) {
  mirrors_.RefreshAll();
  WhileAsking asking(*this);
  if (unattended_) {
    ShowUnattended(request, false);
    return std::nullopt;
  }
  LookupDialog dialog(request, false, Parent());
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.ChosenRow();
}

std::optional<std::vector<std::string>> QtUi::PesquisaLista(const fw::PesquisaRequest& request) {
  mirrors_.RefreshAll();
  WhileAsking asking(*this);
  if (unattended_) {
    ShowUnattended(request, true);
    return std::nullopt;
  }
  LookupDialog dialog(request, true, Parent());
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.CheckedKeys();
}

// Unattended lookups are logged; with OnLookupShown set the dialog is shown, handed to it and
// rejected, so no row is ever chosen.
void QtUi::ShowUnattended(const fw::PesquisaRequest& request, bool multi) {
  qWarning("qev-client: %s: %s", multi ? "lista" : "pesquisa", request.title.c_str());
  if (!OnLookupShown) return;
  LookupDialog dialog(request, multi, Parent());
  dialog.show();
  QApplication::processEvents();
  OnLookupShown(dialog);
  dialog.reject();
}

void QtUi::BusyShow(int) {
  // Calls nest: two BusyShow and one BusyHide leave the UI busy; only the outermost call changes
  // the cursor and status.
  if (busy_++ > 0) return;
  mirrors_.RefreshAll();
  // The note is cleared at the start of each outermost busy period.
  note_.clear();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  SetStatus(QString::fromUtf8(kBusyText));
}

void QtUi::BusyHide() {
  // A BusyHide at zero is ignored; the last one restores the cursor and shows the note set
  // meanwhile.
  if (busy_ == 0 || --busy_ > 0) return;
  QApplication::restoreOverrideCursor();
  SetStatus(note_);
}

void QtUi::ShowStatus(const std::string& text) {
  note_ = ToQ(text);
  // While busy the note is only kept, shown when the busy period ends or a question is asked.
  if (!Busy()) SetStatus(note_);
}

}  // namespace qev::gui
