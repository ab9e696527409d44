/*
 * Implements the observation detail lists. The shared base puts both on the observation page and
 * counts a list as shown only while its own tab is active in pgcObservacao. It stamps unnumbered
 * rows with the quote number and sends no changes when textField_ is empty. The internal and
 * external lists differ in their editors and in when include and alter are allowed. Both act on a
 * single row, editing it or inserting it when the list is empty.
 */
#include "module/observations/observation_lists.h"

#include "framework/controls/memo.h"
#include "framework/routines/strings.h"
#include "module/shell/orca_festa_form.h"

namespace qev::module {

ObservationList::ObservationList(TfrmOrcaFesta& screen, fw::ClientDataSet& dataSet, fw::TabSheet& tab,
                                 const char* textField)
    : DetailList(screen, dataSet), tab_(tab), textField_(textField) {}

fw::TabSheet* ObservationList::Page() const { return &f.tshObservacao; }

bool ObservationList::Shown() const { return DetailList::Shown() && f.pgcObservacao.ActivePage() == &tab_; }

void ObservationList::StampKeys(const DetailKey& key) {
  if (!cds.Active() || !cds.HasChanges()) return;
  EachRow(cds, [&] {
    // Rows that already carry a quote number keep it; only unnumbered rows are edited and posted.
    if (!fw::EmptyString(cds.FieldByName("NRORCAEVENTO").AsString())) return;
    cds.Edit();
    cds.FieldByName("NRORCAEVENTO").SetValue(key.number);
    cds.Post();
  });
}

Variant ObservationList::ChangeSet(const DetailKey&) {
  // An empty text in textField_ sends no changes for this list at all.
  return fw::EmptyString(Current(textField_)) ? Variant() : Changes();
}

void ObservationList::EditOrInsert() {
  if (cds.IsEmpty()) {
    cds.Insert();
  } else {
    cds.Edit();
  }
}

InternalObsList::InternalObsList(TfrmOrcaFesta& screen)
    : ObservationList(screen, screen.cdsObsInt, screen.tshObsInt, "TXOBSINTOREV") {}

fw::Control* InternalObsList::Editor() const { return &f.dbgObsInt; }

bool InternalObsList::AlterAllowed() const {
  // Altering needs text in memObsInt and the list not already in edit.
  return !f.Get<fw::RichEdit>("memObsInt").Text().empty() && !cds.Editing();
}

bool InternalObsList::Alter() {
  EditOrInsert();
  QuoteFollowsDetail(f);
  FocusIfPossible(f, f.Get<fw::Control>("memObsInt"));
  return true;
}

ExternalObsList::ExternalObsList(TfrmOrcaFesta& screen)
    : ObservationList(screen, screen.cdsObsExt, screen.tshObsExt, "TXOBSEXTOREV") {}

fw::Control* ExternalObsList::Editor() const { return &f.Get<fw::Control>("memObsExt"); }

bool ExternalObsList::IncludeAllowed(const QuoteConditions& quote) const { return quote.actionable && !HasText(); }

bool ExternalObsList::AlterAllowed() const { return HasText() && cds.HasRows() && !cds.Editing(); }

// One external observation per quote.
bool ExternalObsList::Include() {
  // With a row already present this edits it rather than appending, so the list never holds a
  // second external observation.
  EditOrInsert();
  return true;
}

bool ExternalObsList::Alter() {
  EditOrInsert();
  QuoteFollowsDetail(f);
  return true;
}

}  // namespace qev::module
