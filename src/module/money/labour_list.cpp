#include "module/money/labour_list.h"

#include "module/money/totals.h"
#include "module/shell/orca_festa_form.h"

namespace qev::module {

LabourList::LabourList(TfrmOrcaFesta& screen) : DetailList(screen, screen.cdsMaoObra) {}

fw::TabSheet* LabourList::Page() const { return &f.tshMaoObra; }
fw::Control* LabourList::Editor() const { return &f.dbgMaoObra; }

// The totals are brought up to date before a new line.
bool LabourList::Include() {
  f.Totals().VrTotalMaoObra("");
  return DetailList::Include();
}

}  // namespace qev::module
