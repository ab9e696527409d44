#pragma once

#include <string>

#include "module/quote/filter_criteria.h"

namespace qev::module {

// Opens the quote filter modally over the criteria of the main screen and the
// branch being filtered; on confirmation the criteria are rewritten. Gives the
// dialog's modal result (1 confirmed, 2 cancelled).
int CriaFiltroOrcaFesta(FilterCriteria& criteria, const std::string& branch);

// Number of keys in a key list of the filter (keys joined by "_"); 0 for an
// empty list.
int ContaChecked(const std::string& list);

}  // namespace qev::module
