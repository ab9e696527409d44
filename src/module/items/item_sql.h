/*
 * Holds the SQL text of the item lookups, under the same constant names as the registered lookup
 * names; each parameter is bound as a string.
 */
#pragma once

// The lookups of the item list and its product entry. All parameters are strings.
namespace qev::module::sql {

inline constexpr const char* kVdGrTotaProd =
    "SELECT  CDGRTOTAPROD FROM   GRUPTOTAPROD WHERE  CDGRTOTAPROD = :P_CDGRTOTAPROD";
inline constexpr const char* kPesqTota = "SELECT CDGRTOTAPROD, NMGRTOTAPROD FROM GRUPTOTAPROD ORDER BY CDGRTOTAPROD";
// Passing "T" for a flag parameter makes its condition true whatever the code value is.
inline constexpr const char* kFornecedorIt =
    "SELECT CDFORNECED, NRINSJURFORN, NMRAZSOCFORN, IDTPIJURFORN FROM FORNECEDOR "
    "WHERE ((CDFORNECED = :P_CDFORNECED) OR (:P_TCDFORNECED = 'T')) "
    "AND ((NRINSJURFORN = :P_NRINSJURFORN) OR (:P_TNRINSJURFORN = 'T'))";
inline constexpr const char* kVdSubGrupo =
    "SELECT CDGRUPPROD, CDSUBGRPROD, NMSUBGRPROD FROM SUBGRUPPROD WHERE CDGRUPPROD = :P_CDGRUPPROD "
    "AND CDSUBGRPROD = :P_CDSUBGRPROD";
inline constexpr const char* kSubGrupProd =
    "SELECT CDGRUPPROD, CDSUBGRPROD, NMSUBGRPROD FROM SUBGRUPPROD WHERE CDGRUPPROD = :P_CDGRUPPROD "
    "ORDER BY CDSUBGRPROD";

}  // namespace qev::module::sql
