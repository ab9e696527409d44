#pragma once

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <memory>

#include "gui/client_options.h"
#include "gui/client_session.h"

namespace qev::gui {

// The login: server address and port, operator, password and branch. Enter
// logs in; a refusal is shown in the window and the field to correct takes
// the focus, with everything typed kept.
class LoginWindow : public QDialog {
  Q_OBJECT

 public:
  LoginWindow(const ClientOptions& options, QWidget* parent = nullptr);

  // Shows a refusal from an earlier attempt (an automatic login).
  void ShowError(const LoginError& error);
  // The session opened by the login; empty until it succeeds.
  std::unique_ptr<ClientSession> TakeSession() { return std::move(session_); }
  LoginRequest Request() const;

 private:
  void TryLogin();

  bool tls_ = false;
  std::string caFile_;
  QLineEdit* server_;
  QSpinBox* port_;
  QLineEdit* operator_;
  QLineEdit* password_;
  QLineEdit* branch_;
  QLabel* error_;
  std::unique_ptr<ClientSession> session_;
};

}  // namespace qev::gui
