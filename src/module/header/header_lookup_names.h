#pragma once

// The header's lookups, by the names the application server registers them
// under (the server holds their SQL). All parameters are strings.
namespace qev::module::lookup {

inline constexpr const char* kFilial = "TfrmOrcaFesta.qryFilial";
inline constexpr const char* kVd_Filial = "TfrmOrcaFesta.qryVd_Filial";

inline constexpr const char* kTipoEvento = "TfrmOrcaFesta.qryTipoEvento";
inline constexpr const char* kVd_TipoEvento = "TfrmOrcaFesta.qryVd_TipoEvento";

inline constexpr const char* kTipoServ = "TfrmOrcaFesta.qryTipoServ";
inline constexpr const char* kVd_TipoServ = "TfrmOrcaFesta.qryVd_TipoServ";

inline constexpr const char* kEscola = "TfrmOrcaFesta.qryEscola";
inline constexpr const char* kVdEscola = "TfrmOrcaFesta.qryVdEscola";

inline constexpr const char* kTipoCont = "TfrmOrcaFesta.qryTipoCont";
inline constexpr const char* kVd_TipoCont = "TfrmOrcaFesta.qryVd_TipoCont";

}  // namespace qev::module::lookup
