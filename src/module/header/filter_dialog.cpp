#include "module/header/filter_dialog.h"

#include <algorithm>
#include <memory>

#include "core/scope_exit.h"
#include "framework/forms/form.h"
#include "module/header/filter_dialog_form.h"

namespace qev::module {

namespace {

// The open dialog; it lives from its creation until it closes.
std::unique_ptr<TfrmFiltroOrcaFesta> frmFiltroOrcaFesta;

}  // namespace

DialogResult CriaFiltroOrcaFesta(FilterCriteria& criteria, const std::string& branch) {
  const bool created = !frmFiltroOrcaFesta;
  if (created) {
    frmFiltroOrcaFesta = fw::CreateForm<TfrmFiltroOrcaFesta>(criteria, branch);
  } else {
    frmFiltroOrcaFesta->SetCriteria(criteria, branch);
  }
  // The dialog this call created goes when the call ends, however it ends.
  ScopeExit release([created] {
    if (created) frmFiltroOrcaFesta.reset();
  });
  return DialogResultOf(frmFiltroOrcaFesta->ShowModal());
}

int ContaChecked(const std::string& list) {
  if (list.empty()) return 0;
  return static_cast<int>(std::count(list.begin(), list.end(), '_')) + 1;
}

}  // namespace qev::module
