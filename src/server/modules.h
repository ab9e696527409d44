#pragma once

namespace qev::server {

// Remote data modules: one HTTP endpoint each, /rpc/<name>.
inline constexpr const char* kModuleOrcaFesta = "QEV00100.rdmOrcaFesta";
inline constexpr const char* kModuleProcOrca = "QEV06400.rdmProcOrca";
inline constexpr const char* kModuleManuKitProdOrca = "QEV12300.rdmManuKitProdOrca";
// The registered lookups of the screens.
inline constexpr const char* kModuleLookup = "lookup";
inline constexpr const char* kModuleImpOrca = "QEV02500.rdmImpOrca";
inline constexpr const char* kModuleCadNovoClie = "QEV00105.rdmCadNovoClie";
// Login and logout.
inline constexpr const char* kModuleSession = "session";

}  // namespace qev::server
