#include "server/methods/register_methods.h"
#include "server/modules.h"

namespace qev::server {

void RegisterAllMethods(MethodRegistry& registry) {
  registry.DeclareModule(kModuleSession);
  registry.DeclareModule(kModuleOrcaFesta);
  registry.DeclareModule(kModuleProcOrca);
  registry.DeclareModule(kModuleManuKitProdOrca);

  RegisterMethods_Session(registry);
  RegisterMethods_ProcOrca(registry);
}

}  // namespace qev::server
