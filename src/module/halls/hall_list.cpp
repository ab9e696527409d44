/*
 * Fits the quote screen's hall dataset to DetailList. It names the page and the grid, refuses
 * inclusion and alteration on a closed quote, and cancels or posts pending hall lines while
 * remembering the hall that was current, for the change sets.
 */
#include "module/halls/hall_list.h"

#include "framework/routines/control_routines.h"
#include "framework/routines/strings.h"
#include "module/shell/orca_festa_form.h"

namespace qev::module {

HallList::HallList(TfrmOrcaFesta& screen) : DetailList(screen, screen.cdsSalaoEven) {}

fw::TabSheet* HallList::Page() const { return &f.tshDadosAdic; }
fw::Control* HallList::Editor() const { return &f.dbgSalaoOrca; }

bool HallList::Closed() const {
  fw::ClientDataSet& quote = f.cdsOrcaFesta;
  // A quote is closed only when it has rows and its IDSITUORCEVE is "3".
  return quote.HasRows() && quote.FieldByName("IDSITUORCEVE").AsString() == "3";
}

bool HallList::Include() {
  if (Closed()) return false;
  return DetailList::Include();
}

bool HallList::AlterAllowed() const {
  // On the hall grid, Alter is allowed only while the hall set is browsing with rows.
  return f.ActiveControl() != &f.dbgSalaoOrca || (cds.State() == fw::DataSetState::Browse && cds.HasRows());
}

// Altering the quote on its page puts the current hall into edit on its value.
void HallList::AlterWithQuote() {
  RefuseCancellationQuote(f);
  if (Closed()) return;
  cds.Edit();
  const int value = fw::IndiceCol(f.dbgSalaoOrca, "VRCOBAGENSALAO");
  if (value >= 0) f.dbgSalaoOrca.SetSelectedIndex(value);
  FocusIfPossible(f, f.dbgSalaoOrca);
}

// Cancel drops the hall line only from the hall grid.
bool HallList::CancelsLine() const { return cds.Editing() && f.ActiveControl() == &f.dbgSalaoOrca; }

void HallList::CancelLine() {
  cds.Cancel();
  // If the cancel leaves the set empty while it still holds cached changes, those changes are
  // undone too.
  if (cds.IsEmpty() && cds.HasChanges()) cds.CancelUpdates();
}

// A hall line without hall is dropped.
bool HallList::PostPending() {
  bool posted = false;
  if (cds.Editing()) {
    f.boSalaoEditado = true;
    // A line with an empty CDSALAOEVEN is cancelled instead of posted, and boSalaoEditado is set
    // in both cases.
    if (fw::EmptyString(cds.FieldByName("CDSALAOEVEN").AsString())) {
      cds.Cancel();
    } else {
      cds.Post();
      posted = true;
    }
  }
  // Is -1 when the set is closed; BeforeChangeSets restores this position.
  mark_ = cds.Active() ? cds.GetBookmark() : -1;
  return posted;
}

void HallList::BeforeChangeSets() { RestorePosition(cds, mark_); }

Variant HallList::ChangeSet(const DetailKey&) {
  return fw::EmptyString(Current("CDSALAOEVEN")) ? Variant() : Changes();
}

}  // namespace qev::module
