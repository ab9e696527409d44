#pragma once

#include <string>

namespace qev::fw {

// Who is logged in and where the application server is; filled by the host at
// login and read-only to the modules (through Login()).
struct LoginContext {
  std::string Operador;      // user code
  std::string NomeOperador;  // user name
  std::string FiliProc;      // branch of the login
  std::string NomeFiliProc;  // its name
  bool ModuFili = false;     // the module is bound to the login branch
  std::string WebURL;        // application server host
  int WebPort = 0;           // and port
};

// The login of the installed application context.
const LoginContext& Login();

}  // namespace qev::fw
