/*
 * Turns the qev-client command line into ClientOptions with a QCommandLineParser. It starts from
 * the values already in the struct and returns false with a text for the user at the first wrong
 * value. The options are registered, parsed and then read one by one into the struct. The password
 * is the only field with three sources, read in a fixed order so that the later one wins.
 */
#include "gui/client_options.h"

#include <QCommandLineParser>
#include <cstdlib>
#include <fstream>

namespace qev::gui {

namespace {

// The first line of the file, without its line end.
bool ReadPasswordFile(const std::string& path, std::string& password, std::string& error) {
  // Only the first line is read. A file that opens but is empty leaves the password empty and
  // still counts as success.
  std::ifstream in(path);
  if (!in) {
    error = "--password-file: não foi possível ler " + path + ".";
    return false;
  }
  std::getline(in, password);
  // Drops the carriage return a CRLF file leaves, so "abc\r\n" gives "abc".
  if (!password.empty() && password.back() == '\r') password.pop_back();
  return true;
}

}  // namespace

bool ParseClientOptions(const QStringList& args, ClientOptions& options, std::string& error) {
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("qev-client: lançamento do orçamento de eventos."));
  parser.addHelpOption();
  // The defaults shown here are the current options.server and options.port, so a caller can
  // preset them before parsing.
  const QCommandLineOption server(QStringLiteral("server"), QStringLiteral("Endereço do servidor de aplicação."),
                                  QStringLiteral("endereço"), QString::fromStdString(options.server));
  const QCommandLineOption port(QStringLiteral("port"), QStringLiteral("Porta do servidor de aplicação."),
                                QStringLiteral("porta"), QString::number(options.port));
  const QCommandLineOption op(QStringLiteral("operator"), QStringLiteral("Código do operador."),
                              QStringLiteral("código"));
  const QCommandLineOption password(QStringLiteral("password"), QStringLiteral("Senha do operador."),
                                    QStringLiteral("senha"));
  const QCommandLineOption passwordFile(QStringLiteral("password-file"),
                                        QStringLiteral("Arquivo com a senha do operador (primeira linha)."),
                                        QStringLiteral("arquivo"));
  const QCommandLineOption tls(QStringLiteral("tls"), QStringLiteral("Conecta ao servidor por HTTPS."));
  const QCommandLineOption caFile(
      QStringLiteral("ca-file"),
      QStringLiteral("Autoridade certificadora em que confiar (arquivo PEM); implica --tls."),
      QStringLiteral("arquivo"));
  const QCommandLineOption branch(QStringLiteral("branch"), QStringLiteral("Filial de trabalho."),
                                  QStringLiteral("filial"));
  const QCommandLineOption autoLogin(QStringLiteral("auto-login"),
                                     QStringLiteral("Entra sem mostrar a janela de login."));
  const QCommandLineOption screenshot(
      QStringLiteral("screenshot"),
      QStringLiteral("Entra, abre o orçamento de eventos, grava uma imagem PNG de cada página na pasta e sai."),
      QStringLiteral("pasta"));
  parser.addOptions({server, port, op, password, passwordFile, tls, caFile, branch, autoLogin, screenshot});
  if (!parser.parse(args)) {
    error = parser.errorText().toStdString();
    return false;
  }
  // showHelp prints the usage and ends the process, so nothing after it runs when --help is given.
  if (parser.isSet(QStringLiteral("help"))) parser.showHelp(0);
  if (!parser.positionalArguments().isEmpty()) {
    error = "Argumento não reconhecido: " + parser.positionalArguments().front().toStdString();
    return false;
  }
  options.server = parser.value(server).trimmed().toStdString();
  bool ok = false;
  // The port text is taken whole. "abc" fails toInt, and "0" or "70000" fall outside 1 to 65535;
  // in each case the raw text goes into the message.
  const int number = parser.value(port).toInt(&ok);
  if (!ok || number < 1 || number > 65535) {
    error = "--port deve ser um número de 1 a 65535; recebeu '" + parser.value(port).toStdString() + "'.";
    return false;
  }
  options.port = number;
  options.operatorCode = parser.value(op).trimmed().toStdString();
  // The password is read lowest first: QEV_PASSWORD, then the file, then --password. When all
  // three are given, --password is the one kept.
  if (const char* fromEnvironment = std::getenv("QEV_PASSWORD"); fromEnvironment != nullptr) {
    options.password = fromEnvironment;
  }
  // A file that cannot be opened stops parsing with the error that ReadPasswordFile wrote.
  if (parser.isSet(passwordFile) && !ReadPasswordFile(parser.value(passwordFile).toStdString(), options.password,
                                                      error)) {
    return false;
  }
  if (parser.isSet(password)) options.password = parser.value(password).toStdString();
  options.caFile = parser.value(caFile).toStdString();
  // A --ca-file value turns TLS on even without --tls.
  options.tls = parser.isSet(tls) || !options.caFile.empty();
  options.branch = parser.value(branch).trimmed().toStdString();
  options.autoLogin = parser.isSet(autoLogin);
  options.screenshotDir = parser.value(screenshot).toStdString();
  // A --screenshot with an empty folder, such as --screenshot=, is refused. When the option is
  // left out, screenshotDir stays empty.
  if (parser.isSet(screenshot) && options.screenshotDir.empty()) {
    error = "--screenshot precisa de uma pasta.";
    return false;
  }
  return true;
}

}  // namespace qev::gui
