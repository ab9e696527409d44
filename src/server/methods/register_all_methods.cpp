/*
 * Builds the server's whole method table: it first declares the seven remote modules, then hands
 * the registry to each area's registration function in turn. The declarations must come first,
 * because MethodRegistry::Register throws std::logic_error for a method whose module is not yet
 * declared, and moving them after any area call would stop start-up.
 */
#include "server/methods/register_methods.h"
#include "server/modules.h"

namespace qev::server {

void RegisterAllMethods(MethodRegistry& registry) {
  registry.DeclareModule(kModuleSession);
  registry.DeclareModule(kModuleOrcaFesta);
  registry.DeclareModule(kModuleProcOrca);
  registry.DeclareModule(kModuleManuKitProdOrca);
  registry.DeclareModule(kModuleLookup);
  registry.DeclareModule(kModuleImpOrca);
  registry.DeclareModule(kModuleCadNovoClie);

  // A module and name pair added twice across these calls also throws std::logic_error, so no two
  // areas may register the same method name on one module.
  RegisterMethods_Session(registry);
  RegisterMethods_ProcOrca(registry);
  RegisterMethods_ProcOrcaMoves(registry);
  RegisterMethods_ImpOrca(registry);
  RegisterMethods_CadNovoClie(registry);
  RegisterMethods_OrcaFestaList(registry);
  RegisterMethods_OrcaFestaLoad(registry);
  RegisterMethods_OrcaFestaNumbers(registry);
  RegisterMethods_OrcaFestaSave(registry);
  RegisterMethods_OrcaFestaFollowUps(registry);
  RegisterMethods_OrcaFestaItemLog(registry);
  RegisterMethods_OrcaFestaDelete(registry);
  RegisterMethods_OrcaFestaInstallments(registry);
  RegisterMethods_OrcaFestaHeader(registry);
  RegisterMethods_ManuKit(registry);
  RegisterMethods_OrcaFestaConfirm(registry);
  RegisterMethods_OrcaFestaClient(registry);
  RegisterMethods_Lookup(registry);
  RegisterMethods_Authorisation(registry);
  RegisterMethods_ItemSearch(registry);
  RegisterMethods_ItemPricing(registry);
  RegisterMethods_ItemQuantities(registry);
  RegisterMethods_ItemSuppliers(registry);
}

}  // namespace qev::server
