#include "gui/client_options.h"

#include <QCommandLineParser>

namespace qev::gui {

bool ParseClientOptions(const QStringList& args, ClientOptions& options, std::string& error) {
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("qev-client: lançamento do orçamento de eventos."));
  parser.addHelpOption();
  const QCommandLineOption server(QStringLiteral("server"), QStringLiteral("Endereço do servidor de aplicação."),
                                  QStringLiteral("endereço"), QString::fromStdString(options.server));
  const QCommandLineOption port(QStringLiteral("port"), QStringLiteral("Porta do servidor de aplicação."),
                                QStringLiteral("porta"), QString::number(options.port));
  const QCommandLineOption op(QStringLiteral("operator"), QStringLiteral("Código do operador."),
                              QStringLiteral("código"));
  const QCommandLineOption password(QStringLiteral("password"), QStringLiteral("Senha do operador."),
                                    QStringLiteral("senha"));
  const QCommandLineOption branch(QStringLiteral("branch"), QStringLiteral("Filial de trabalho."),
                                  QStringLiteral("filial"));
  const QCommandLineOption autoLogin(QStringLiteral("auto-login"),
                                     QStringLiteral("Entra sem mostrar a janela de login."));
  const QCommandLineOption screenshot(
      QStringLiteral("screenshot"),
      QStringLiteral("Entra, abre o orçamento de eventos, grava uma imagem PNG de cada página na pasta e sai."),
      QStringLiteral("pasta"));
  parser.addOptions({server, port, op, password, branch, autoLogin, screenshot});
  if (!parser.parse(args)) {
    error = parser.errorText().toStdString();
    return false;
  }
  if (parser.isSet(QStringLiteral("help"))) parser.showHelp(0);
  if (!parser.positionalArguments().isEmpty()) {
    error = "Argumento não reconhecido: " + parser.positionalArguments().front().toStdString();
    return false;
  }
  options.server = parser.value(server).trimmed().toStdString();
  bool ok = false;
  const int number = parser.value(port).toInt(&ok);
  if (!ok || number < 1 || number > 65535) {
    error = "--port deve ser um número de 1 a 65535; recebeu '" + parser.value(port).toStdString() + "'.";
    return false;
  }
  options.port = number;
  options.operatorCode = parser.value(op).trimmed().toStdString();
  options.password = parser.value(password).toStdString();
  options.branch = parser.value(branch).trimmed().toStdString();
  options.autoLogin = parser.isSet(autoLogin);
  options.screenshotDir = parser.value(screenshot).toStdString();
  if (parser.isSet(screenshot) && options.screenshotDir.empty()) {
    error = "--screenshot precisa de uma pasta.";
    return false;
  }
  return true;
}

}  // namespace qev::gui
