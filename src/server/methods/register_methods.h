#pragma once

#include "server/rpc/method_registry.h"

namespace qev::server {

// Every module and method of the server.
void RegisterAllMethods(MethodRegistry& registry);

// One function per area, each in its own file.
void RegisterMethods_Session(MethodRegistry& registry);   // session_methods.cpp
void RegisterMethods_ProcOrca(MethodRegistry& registry);  // proc_orca_methods.cpp

}  // namespace qev::server
