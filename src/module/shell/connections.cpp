// The three connections of the screen to the application server.
#include "framework/login/login_context.h"
#include "framework/ui/app_context.h"
#include "module/shell/orca_festa_form.h"

namespace qev::module {

namespace {

// Module, token, shared transport and call log of the installed context.
void Prepare(fw::NetConnection& connection, const char* serverName) {
  const fw::AppContext& context = fw::AppContext::Current();
  connection.SetServerName(serverName);
  connection.SetToken(context.SessionToken());
  if (context.SharedTransport()) connection.SetTransport(context.SharedTransport());
  if (context.SharedCallLog()) connection.SetCallLog(context.SharedCallLog());
  connection.BeforeConnect = &TfrmOrcaFesta::netBeforeConnect;
}

}  // namespace

// The design-time host is a placeholder: host and port always come from the login.
void TfrmOrcaFesta::netBeforeConnect(fw::NetConnection& connection) {
  const fw::LoginContext& login = fw::Login();
  connection.SetHost(login.WebURL);
  connection.SetPort(login.WebPort);
}

void TfrmOrcaFesta::AbreConexoes() {
  Prepare(netOrcaFesta, "QEV00100.rdmOrcaFesta");
  Prepare(netProcOrca, "QEV06400.rdmProcOrca");
  Prepare(netManuProdKitOrca, "QEV12300.rdmManuKitProdOrca");
  for (fw::NetConnection* connection : {&netOrcaFesta, &netProcOrca, &netManuProdKitOrca}) {
    connection->SetConnected(true);
  }
}

void TfrmOrcaFesta::FechaConexoes() {
  for (fw::NetConnection* connection : {&netOrcaFesta, &netProcOrca, &netManuProdKitOrca}) {
    connection->SetConnected(false);
  }
}

}  // namespace qev::module
