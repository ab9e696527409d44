/*
 * A dialog collects server, port, operator, password and branch, seeded from the client options,
 * and on Entrar tries to open a session with them. A LoginError keeps the dialog open, shows its
 * message in red and moves focus to the field it names. Success stores the session and accepts the
 * dialog. The TLS flag and CA file come only from the options and cannot be changed here.
 */
#include "gui/login_window.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace qev::gui {

LoginWindow::LoginWindow(const ClientOptions& options, QWidget* parent)
    : QDialog(parent), tls_(options.tls), caFile_(options.caFile) {
  setWindowTitle(QStringLiteral("qev - Entrar"));
  auto* column = new QVBoxLayout(this);
  auto* title = new QLabel(QStringLiteral("<b>Lançamento do Orçamento de Eventos</b>"), this);
  column->addWidget(title);
  auto* form = new QFormLayout();
  server_ = new QLineEdit(QString::fromStdString(options.server), this);
  port_ = new QSpinBox(this);
  // The spin box clamps an option port outside 1 to 65535 into that range.
  port_->setRange(1, 65535);
  port_->setValue(options.port);
  operator_ = new QLineEdit(QString::fromStdString(options.operatorCode), this);
  password_ = new QLineEdit(QString::fromStdString(options.password), this);
  password_->setEchoMode(QLineEdit::Password);
  branch_ = new QLineEdit(QString::fromStdString(options.branch), this);
  branch_->setMaxLength(4);
  branch_->setPlaceholderText(QStringLiteral("vazia: a filial do operador"));
  form->addRow(QStringLiteral("&Servidor:"), server_);
  form->addRow(QStringLiteral("P&orta:"), port_);
  form->addRow(QStringLiteral("O&perador:"), operator_);
  form->addRow(QStringLiteral("S&enha:"), password_);
  form->addRow(QStringLiteral("&Filial:"), branch_);
  column->addLayout(form);
  error_ = new QLabel(this);
  error_->setWordWrap(true);
  error_->setStyleSheet(QStringLiteral("color: #b00000;"));
  error_->hide();
  column->addWidget(error_);
  auto* buttons = new QDialogButtonBox(this);
  auto* enter = buttons->addButton(QStringLiteral("&Entrar"), QDialogButtonBox::AcceptRole);
  buttons->addButton(QStringLiteral("Sai&r"), QDialogButtonBox::RejectRole);
  enter->setDefault(true);
  connect(buttons, &QDialogButtonBox::accepted, this, &LoginWindow::TryLogin);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  column->addWidget(buttons);
  setMinimumWidth(380);
  // When the operator is already known, the cursor starts in the password field.
  if (options.operatorCode.empty()) {
    operator_->setFocus();
  } else {
    password_->setFocus();
  }
}

LoginRequest LoginWindow::Request() const {
  LoginRequest request;
  request.server = server_->text().trimmed().toStdString();
  request.port = port_->value();
  request.operatorCode = operator_->text().trimmed().toStdString();
  // Unlike the other fields, the password is not trimmed, so leading or trailing spaces stay in
  // it.
  request.password = password_->text().toStdString();
  request.branch = branch_->text().trimmed().toStdString();
  request.tls = tls_;
  request.caFile = caFile_;
  return request;
}

void LoginWindow::ShowError(const LoginError& error) {
  error_->setText(QString::fromUtf8(error.what()));
  error_->show();
  switch (error.Where()) {
    case LoginError::Field::Server: server_->setFocus(); break;
    case LoginError::Field::Operator: operator_->setFocus(); break;
    case LoginError::Field::Branch: branch_->setFocus(); break;
    case LoginError::Field::Password:
      password_->setFocus();
      // A rejected password is selected so that typing replaces it.
      password_->selectAll();
      break;
    case LoginError::Field::None: break;
  }
}

void LoginWindow::TryLogin() {
  error_->hide();
  // The wait cursor covers the call to Open and is restored on both the success path and the
  // LoginError path.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  try {
    // session_ is assigned only when Open returns; after a LoginError it keeps its previous value.
    session_ = ClientSession::Open(Request());
    QApplication::restoreOverrideCursor();
    accept();
  } catch (const LoginError& error) {
    QApplication::restoreOverrideCursor();
    ShowError(error);
  }
}

}  // namespace qev::gui
