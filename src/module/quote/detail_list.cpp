// The detail-list seam: the defaults of a list and the registry that edit
// modes, enabling, the confirmation and the cancel go through.
#include "module/quote/detail_list.h"

#include "framework/controls/control.h"
#include "framework/routines/mens_erro.h"
#include "module/shell/orca_festa_form.h"

namespace qev::module {

// Gives a detail list its default behaviour and walks the registry of lists. A list counts as
// shown only when it has a page and that page is the active one in pgcPadrao. DetailLists::Active
// returns the first registered list that takes the record buttons and is shown, so registration
// order settles a tie. The free helpers work on any ClientDataSet: they post or drop a pending
// row, visit every row, and put the cursor back where it was.
bool DetailList::Shown() const {
  fw::TabSheet* page = Page();
  return page != nullptr && f.pgcPadrao.ActivePage() == page;
}

bool DetailList::Include() {
  cds.Insert();
  return true;
}

// Cancel drops the line being edited, then CancelUpdates drops the logged changes. A closed
// dataset is left alone.
void DetailList::Discard() {
  if (!cds.Active()) return;
  cds.Cancel();
  cds.CancelUpdates();
}

bool DetailList::PostPending() { return PostOrDrop(cds); }

Variant DetailList::ChangeSet(const DetailKey&) { return Changes(); }

void DetailList::Merge() {
  if (cds.Active() && cds.HasChanges()) cds.MergeChangeLog();
}

void QuoteFollowsDetail(TfrmOrcaFesta& f) {
  // The quote is put into edit only from Browse and only when it has rows. A quote already in edit
  // or insert, or an empty one, is left as it is.
  if (f.cdsOrcaFesta.State() == fw::DataSetState::Browse && !f.cdsOrcaFesta.IsEmpty()) f.cdsOrcaFesta.Edit();
}

void FocusIfPossible(TfrmOrcaFesta& f, fw::Control& control) {
  if (f.ActiveControl() != &control && control.CanFocus()) f.FocusControl(control);
}

void RefuseCancellationQuote(TfrmOrcaFesta& f) {
  fw::ClientDataSet& quote = f.cdsOrcaFesta;
  // The IDORCAFILHODISTRATO flag is read only when the quote has rows.
  if (quote.HasRows() && quote.FieldByName("IDORCAFILHODISTRATO").AsString() == "S") {
    fw::MensErro(f.Msg("ORCA_N_MODIF"), true);
  }
}

Variant DetailList::Changes() const { return cds.Active() && cds.HasChanges() ? cds.Delta() : Variant(); }

std::string DetailList::Current(const char* field) const {
  return cds.HasRows() ? cds.FieldByName(field).AsString() : std::string();
}

// Returns false when not editing. A new row that nothing modified is cancelled rather than posted,
// but an existing row in edit is posted even when unchanged.
bool PostOrDrop(fw::ClientDataSet& cds) {
  if (!cds.Editing()) return false;
  if (cds.State() == fw::DataSetState::Insert && !cds.Modified()) {
    cds.Cancel();
    return false;
  }
  cds.Post();
  return true;
}

void EachRow(fw::ClientDataSet& cds, const std::function<void()>& write) {
  if (!cds.HasRows()) return;
  const fw::ClientDataSet::Bookmark mark = cds.GetBookmark();
  // Bookmarks stay valid when a written row moves in the view.
  std::vector<fw::ClientDataSet::Bookmark> rows;
  // All bookmarks are collected before any write runs, so a write that reorders the view cannot
  // make a row be skipped or visited twice.
  for (cds.First(); !cds.Eof(); cds.Next()) rows.push_back(cds.GetBookmark());
  for (fw::ClientDataSet::Bookmark row : rows) {
    cds.GotoBookmark(row);
    write();
  }
  RestorePosition(cds, mark);
}

void RestorePosition(fw::ClientDataSet& cds, fw::ClientDataSet::Bookmark mark) {
  // A negative mark means no row was remembered. The cursor moves only when the mark is still
  // valid and differs from the current row.
  if (mark >= 0 && cds.Active() && cds.BookmarkValid(mark) && cds.GetBookmark() != mark) cds.GotoBookmark(mark);
}

// The registry takes ownership. The returned reference stays valid as long as the registry holds
// the list.
DetailList& DetailLists::Add(std::unique_ptr<DetailList> list) {
  lists_.push_back(std::move(list));
  return *lists_.back();
}

DetailList* DetailLists::Active() const {
  for (const auto& list : lists_) {
    if (list->TakesRecordButtons() && list->Shown()) return list.get();
  }
  return nullptr;
}

bool DetailLists::AnyEditing() const {
  for (const auto& list : lists_) {
    // Lists without a page of their own are ignored, even when their dataset is in edit.
    if (list->Page() != nullptr && list->DataSet().Editing()) return true;
  }
  return false;
}

}  // namespace qev::module
