#include "module/items/item_list.h"

#include "framework/controls/db_edit.h"
#include "framework/events/handler_guard.h"
#include "framework/routines/control_routines.h"
#include "framework/routines/strings.h"
#include "module/shell/orca_festa_form.h"

namespace qev::module {

namespace {

bool AnyNull(fw::ClientDataSet& cds, const std::string& field) {
  if (!cds.Active()) return false;
  fw::Field& column = cds.FieldByName(field);
  for (int recNo = 1; recNo <= cds.RecordCount(); ++recNo) {
    if (cds.RowValue(recNo, column).IsNull()) return true;
  }
  return false;
}

}  // namespace

ItemList::ItemList(TfrmOrcaFesta& screen) : DetailList(screen, screen.cdsItemOrca) {}

fw::TabSheet* ItemList::Page() const { return &f.tshItens; }
fw::Control* ItemList::Editor() const { return &f.dbgItensOrca; }

// Alter starts on the quantity of the current item.
bool ItemList::Alter() {
  cds.Edit();
  QuoteFollowsDetail(f);
  {
    fw::DetachHandler keep(f.dbgItensOrca.OnColExit);
    const int quantity = fw::IndiceCol(f.dbgItensOrca, "QTITEMORCEVE");
    if (quantity >= 0) f.dbgItensOrca.SetSelectedIndex(quantity);
  }
  FocusIfPossible(f, f.dbgItensOrca);
  f.pgcPadraoChange();
  return true;
}

void ItemList::BeforeCancel() {
  itemQuote_ = Current("NRORCAEVENTO");
  itemNumber_ = Current("NRITEMORCEVE");
}

// The item change log goes with the cancel; the user stays on the item.
void ItemList::AfterQuoteCancel() {
  if (f.cdsLogAltIt.Active()) f.cdsLogAltIt.EmptyDataSet();
  if (cds.State() == fw::DataSetState::Browse && cds.HasRows() &&
      cds.FieldByName("NRORCAEVENTO").AsString() == itemQuote_ && Shown()) {
    cds.Locate("NRITEMORCEVE", {itemNumber_});
  }
}

// A line without product, name or tree code is dropped.
bool ItemList::PostPending() {
  if (!cds.Editing()) return false;
  const bool emptyLine = fw::EmptyString(f.Get<fw::DBEdit>("dbeNmFantProd").Text()) &&
                         fw::EmptyString(cds.FieldByName("NMFANTPRODOREV").AsString()) &&
                         fw::EmptyString(fw::GridText(f.dbgItensOrca, "CDARVPROD"));
  if (emptyLine) {
    cds.Cancel();
    return false;
  }
  cds.Post();
  return true;
}

// A child quote with a line without product sends no item.
Variant ItemList::ChangeSet(const DetailKey& key) {
  return !key.mainQuote && AnyNull(cds, "CDPRODUTO") ? Variant() : Changes();
}

}  // namespace qev::module
