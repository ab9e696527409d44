#pragma once

#include <string>

#include "core/dialog_result.h"
#include "module/quote/filter_criteria.h"

namespace qev::module {

// Opens the quote filter modally over the criteria of the main screen and the
// branch being filtered; on confirmation the criteria are rewritten. Gives
// how the dialog closed (confirmed: kOk, cancelled: kCancel).
DialogResult CriaFiltroOrcaFesta(FilterCriteria& criteria, const std::string& branch);

// Number of keys in a key list of the filter (keys joined by "_"); 0 for an
// empty list.
int ContaChecked(const std::string& list);

}  // namespace qev::module
