// The handlers of the item list, its grid, its fields and the screen's item hooks.
#include "core/line_total.h"
#include "module/items/items.h"
#include "module/shell/orca_festa_form.h"

namespace qev::module {

namespace {

// Fills the auxiliary dataset's calculated ValorTotal from the row's price, quantity, discount and
// surcharge.
void CalcAuxLine(fw::ClientDataSet& cds) {
  cds.FieldByName("ValorTotal")
      .SetAsFloat(LineTotalValue(cds.FieldByName("VRITEMORCEVE").AsFloat(), cds.FieldByName("QTITEMORCEVE").AsFloat(),
                                 cds.FieldByName("VRDESCITOREV").AsFloat(), cds.FieldByName("VRACREITOREV").AsFloat()));
}

// The group column shows the group's name (its code when the item has no
// name) but while its code is edited; an item without registered product
// shows "Produto não cadastrado".
void FieldTexts(TfrmOrcaFesta& f, fw::ClientDataSet& items) {
  // The name replaces the code only for display text. Editing text gives the stored code, so the
  // user types a code.
  items.FieldByName("CDSUBGRPRODREL").OnGetText = [](fw::Field& field, std::string& text, bool display) {
    const std::string name = field.DataSet().FieldByName("NMSUBGRPROD").AsString();
    text = display && !name.empty() ? name : field.AsString();
  };
  // A registered product shows its stored name. A line with only a fantasy name shows the
  // not-registered message, and a line with neither shows nothing.
  items.FieldByName("NMPRODUTO").OnGetText = [&f](fw::Field& field, std::string& text, bool) {
    fw::ClientDataSet& row = field.DataSet();
    const bool registered = !row.FieldByName("CDPRODUTO").AsString().empty();
    const bool fantasy = !row.FieldByName("NMFANTPRODOREV").AsString().empty();
    text = registered ? field.AsString() : fantasy ? f.Msg("Prod_N_Cad") : "";
  };
}

}  // namespace

// Binds the dataset, data-source and grid events to Items. The lambdas hold Items and the grid by
// reference, so both must outlive the screen's handlers.
void WireItems(TfrmOrcaFesta& f, Items& items) {
  fw::ClientDataSet& cds = f.cdsItemOrca;
  cds.BeforeInsert = [&items](fw::ClientDataSet&) { items.cdsItemOrcaBeforeInsert(); };
  cds.AfterInsert = [&items](fw::ClientDataSet&) { items.cdsItemOrcaAfterInsert(); };
  cds.AfterEdit = [&items](fw::ClientDataSet&) { items.cdsItemOrcaAfterEdit(); };
  cds.AfterOpen = [&items](fw::ClientDataSet&) { items.cdsItemOrcaAfterOpen(); };
  cds.BeforePost = [&items](fw::ClientDataSet&) { items.cdsItemOrcaBeforePost(); };
  cds.AfterPost = [&items](fw::ClientDataSet&) { items.cdsItemOrcaAfterPost(); };
  cds.AfterScroll = [&items](fw::ClientDataSet&) { items.cdsItemOrcaAfterScroll(); };
  // A change of the item's data-source state can put a browsing quote into edit, through
  // dtsItemOrcaStateChange.
  f.dtsItemOrca.OnStateChange = [&items](fw::DataSource&) { items.dtsItemOrcaStateChange(); };
  f.cdsItemOrcaAux.OnCalcFields = CalcAuxLine;
  FieldTexts(f, cds);

  fw::DBGrid& grid = f.dbgItensOrca;
  grid.OnEnter = [&items](fw::Control&) { items.dbgItensOrcaEnter(); };
  grid.OnColEnter = [&items](fw::Control&) { items.dbgItensOrcaColEnter(); };
  grid.OnColExit = [&items](fw::Control&) { items.dbgItensOrcaColExit(); };
  grid.OnKeyPress = [&items](fw::Control&, char32_t& key) { items.dbgItensOrcaKeyPress(key); };
  grid.OnKeyDown = [&items](fw::Control&, int& key, unsigned shift) { items.dbgItensOrcaKeyDown(key, shift); };
  grid.OnCellClick = [&items](fw::Control&) { items.dbgItensOrcaCellClick(); };
  // The title click passes the grid's selected index as it is at the moment of the click.
  grid.OnTitleClick = [&items, &grid](fw::Control&) { items.dbgItensOrcaTitleClick(grid.SelectedIndex()); };
  grid.OnEditButtonClick = [&items](fw::Control&) { items.dbgItensOrcaEditButtonClick(); };
  grid.OnDrawColumnCell = [&items](fw::DBGrid& sender, fw::GridCell& cell) {
    items.dbgItensOrcaDrawColumnCell(sender, cell);
  };
}

}  // namespace qev::module
