// Lookups of the observations and of the automatic-observations dialog.
#include "server/lookups/lookup_registry.h"

namespace qev::server {

namespace {

constexpr const char* kSqlVdDepto = "SELECT CDDEPTO, NMDEPTO FROM DEPARTAMENTO WHERE CDDEPTO = :P_CDDEPTO";
constexpr const char* kSqlDepartamento = "SELECT CDDEPTO, NMDEPTO FROM DEPARTAMENTO ORDER BY CDDEPTO, NMDEPTO";

}  // namespace

void AddLookups_Observations(LookupRegistry& r) {
  r.Add({"TfrmOrcaFesta.qryVdDepto", kSqlVdDepto, {Param("P_CDDEPTO")}});
  r.Add({"TfrmOrcaFesta.qryDepartamento", kSqlDepartamento, {}});
  r.Add({"TfrmCadAutoObs.qryDepartamento", kSqlDepartamento, {}});
}

}  // namespace qev::server
