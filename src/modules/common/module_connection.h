#pragma once

// The server connection of a sibling module: the host's session, transport
// and call log, and the server's address from the login.

#include "framework/login/login_context.h"
#include "framework/net/net_connection.h"
#include "framework/ui/app_context.h"

namespace qev::modules {

inline void Connect(fw::NetConnection& connection, const char* serverModule) {
  const fw::AppContext& context = fw::AppContext::Current();
  connection.SetServerName(serverModule);
  connection.SetToken(context.SessionToken());
  if (context.SharedTransport()) connection.SetTransport(context.SharedTransport());
  if (context.SharedCallLog()) connection.SetCallLog(context.SharedCallLog());
  connection.BeforeConnect = [](fw::NetConnection& c) {
    c.SetHost(fw::Login().WebURL);
    c.SetPort(fw::Login().WebPort);
  };
  connection.SetConnected(true);
}

}  // namespace qev::modules
