#pragma once

// The server's registered lookups of the item list and its product entry.
// All parameters are strings.
namespace qev::module::lookup {

inline constexpr const char* kVdGrTotaProd = "TfrmOrcaFesta.qryVdGrTotaProd";
inline constexpr const char* kPesqTota = "TfrmOrcaFesta.qryPesqTota";
// Both "T" parameters set list every supplier; empty ones select by code or tax number.
inline constexpr const char* kFornecedorIt = "TfrmOrcaFesta.qryFornecedorIt";
inline constexpr const char* kVdSubGrupo = "TfrmOrcaFesta.qryVdSubGrupo";
inline constexpr const char* kSubGrupProd = "TfrmOrcaFesta.qrySubGrupProd";

}  // namespace qev::module::lookup
