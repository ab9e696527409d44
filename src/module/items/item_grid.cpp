// The item grid: column rules, keys, the three check columns (marking,
// billing, fixed cost), the supplier swap of a saved quote and the drawing.
#include <optional>

#include "core/line_total.h"
#include "framework/controls/keys.h"
#include "framework/controls/number_edit.h"
#include "framework/events/abort.h"
#include "framework/events/handler_guard.h"
#include "framework/routines/mens_erro.h"
#include "framework/routines/strings.h"
#include "framework/ui/busy_animation.h"
#include "module/header/header_checks.h"
#include "module/items/items.h"
#include "module/money/payment_terms.h"
#include "module/money/totals.h"
#include "module/shell/module_globals.h"
#include "module/shell/orca_festa_form.h"

namespace qev::module {

namespace {

// The three check columns that clicks and the space key toggle; typing into them is blocked while
// marking is open.
bool IsCheckColumn(const std::string& field) {
  return field == "IDCHECK" || field == "IDFATUITEMOREV" || field == "IDCUSTOFIXO";
}

// These columns get the decimal-comma rule and right alignment.
bool IsNumericColumn(const std::string& field) {
  for (const char* name : {"QTITEMORCEVE", "QTADICORCEVE", "VRITEMORCEVE", "VRDESCITOREV", "VRACREITOREV", "VRCUSTOTAL"})
    if (field == name) return true;
  return false;
}

// Empty when the grid has no selected field, which matches no column rule.
std::string SelectedName(const fw::DBGrid& grid) {
  const fw::Field* field = grid.SelectedField();
  return field ? field->FieldName() : "";
}

// The decimal-comma rule of a numeric cell: one comma, after a digit, and no
// number above 999999999.
void Vd_Virgula(const std::string& cell, char32_t& key) {
  // A comma is dropped in an empty cell or in one that already has a comma: "12" takes it, "1,5"
  // does not.
  if (key == U',') {
    if (cell.empty() || cell.find(',') != std::string::npos) key = 0;
    return;
  }
  if (key < U'0' || key > U'9') return;
  // A digit is tested against the value it would make: "999999999" followed by '9' gives
  // 9999999999 and is dropped. Keys other than digits pass this rule untouched, and so does a text
  // that does not parse.
  const auto value = ParseDecimalComma(cell + static_cast<char>(key));
  if (value && *value > 999999999.0) key = 0;
}

}  // namespace

void Items::habilitaColCheckGrid() {
  if (!MarcacaoAberta()) return;
  // Only while marking is open; otherwise EditingEnabled keeps whatever was last set, for example
  // by TrocaFornecedor.
  f.dbgItensOrca.EditingEnabled = !IsCheckColumn(SelectedName(f.dbgItensOrca));
}

void Items::dbgItensOrcaEnter() { habilitaColCheckGrid(); }

void Items::dbgItensOrcaColEnter() {
  // While selectingColumn_ is set, entering a column triggers no column rules and no server call.
  if (selectingColumn_) return;
  habilitaColCheckGrid();
  // Entering the supplier column asks the server whether the supplier may change.
  if (SelectedName(f.dbgItensOrca) == "NRINSJURFORN") TrocaFornecedor();
}

void Items::dbgItensOrcaColExit() {
  if (selectingColumn_ || !ItemEditing()) return;
  const std::string column = SelectedName(f.dbgItensOrca);
  // After a product chosen by search, produtoValidadoPesquisa_ skips the product check once and is
  // cleared; the restriction check runs in both cases.
  if (column == "CDARVPROD") {
    if (produtoValidadoPesquisa_) {
      produtoValidadoPesquisa_ = false;
    } else {
      Vd_CdProduto(false);
    }
    f.Header().Vd_Restricao();
  } else if (column == "CDSUBGRPRODREL") {
    Vd_SubGrupo(false);
  } else if (column == "QTITEMORCEVE") {
    Vd_Quantidade(false);
  } else if (column == "CDGRTOTAPROD") {
    Vd_GrTotaProd(false);
  } else if (column == "NRINSJURFORN") {
    Vd_Fornecedor();
  }
}

void Items::dbgItensOrcaKeyPress(char32_t& key) {
  const std::string column = SelectedName(f.dbgItensOrca);
  // The comma rule applies only while an item is being edited and the column is numeric.
  if (ItemEditing() && IsNumericColumn(column)) Vd_Virgula(f.dbgItensOrca.Text(), key);
  // The letter e is dropped everywhere except the group code and the remark column.
  if ((key == U'e' || key == U'E') && f.cdsOrcaFesta.Active() && column != "CDGRTOTAPROD" &&
      column != "TXOBSITEMOREV") {
    key = 0;
  }
  if (key == U'+') key = 0;
  // Minus is dropped on the main quote and always in the price column, so only child quotes can
  // type negative quantities.
  if (key == U'-' && (Quote("NRSEQORCAEVE") == "00" || column == "VRITEMORCEVE")) key = 0;
}

void Items::dbgItensOrcaKeyDown(int& key, unsigned shift) {
  // Delete is swallowed, so the grid cannot delete rows with it.
  if (key == fw::VK_DELETE) {
    key = 0;
    return;
  }
  // Space in a check column acts as a click; Ctrl+Space acts as a click on that column's title.
  if (key != fw::VK_SPACE || !IsCheckColumn(SelectedName(f.dbgItensOrca))) return;
  key = 0;
  if (shift & fw::ssCtrl) {
    dbgItensOrcaTitleClick(f.dbgItensOrca.SelectedIndex());
  } else {
    dbgItensOrcaCellClick();
  }
}

// The item change of a saved quote, sent at once in its own confirmation call.
void Items::SendItemChanges() {
  // Only slot 1 of the nine is filled, with the items' delta; the other slots are sent as empty
  // Variants.
  std::vector<Variant> sets(9);
  sets[1] = f.cdsItemOrca.Delta();
  fw::BusyAnimation busy;
  Variant result = f.netOrcaFesta.Call("SetConfirmar", sets);
}

void Items::ClickMark() {
  // Marking toggles only on an item that is not in edit; inContOrcaChecado follows every change,
  // up or down.
  if (ItemEditing()) return;
  fw::ClientDataSet& items = f.cdsItemOrca;
  items.Edit();
  if (Item("IDCHECK").AsString() != "S") {
    Item("IDCHECK").SetAsString("S");
    ++Globals().inContOrcaChecado;
  } else {
    Item("IDCHECK").SetAsString("N");
    --Globals().inContOrcaChecado;
  }
  items.Post();
}

// The billing flag, only while the quote is not being edited: an item that
// stops being billed must not take a discounted quote below zero.
void Items::ClickBilling() {
  // Nothing happens while sbtConfirmar is enabled.
  if (f.sbtConfirmar.Enabled()) return;
  fw::ClientDataSet& items = f.cdsItemOrca;
  // boVerifica records whether the item was already in edit; only when it was not does this method
  // post and send.
  Globals().boVerifica = ItemEditing();
  if (!Globals().boVerifica) items.Edit();
  Vd_SubGrupo(true);
  const double line = f.cdsItemOrca.FieldByName("ValorTotal").AsFloat();
  // The quote total moves by the line's value minus its value at the old quantity. For example,
  // price 10 with the quantity changed from 2 to 3 adds 10.
  const double before = LineTotalValue(Item("VRITEMORCEVE").AsFloat(), Item("QTITEMORCEVE").OldValue().AsFloat(),
                                       Item("VRDESCITOREV").AsFloat(), Item("VRACREITOREV").AsFloat());
  Globals().doVrTotaOrca = RoundDec(Globals().doVrTotaOrca + line - before, 2);
  // Unbilled becomes billed at once. Billed becomes unbilled when the total without the line stays
  // at zero or above, or when the quote has no discount; with a discount, a negative result calls
  // MensErro instead.
  if (Item("IDFATUITEMOREV").AsString() != "S") {
    Item("IDFATUITEMOREV").SetAsString("S");
  } else if (Globals().doVrTotaOrca - line >= 0) {
    Item("IDFATUITEMOREV").SetAsString("N");
  } else if (f.Get<fw::NumberEdit>("nedDesconto").GetNumber() > 0) {
    fw::MensErro(f.Msg("Vr_N_Neg_Item"), true);
  } else {
    Item("IDFATUITEMOREV").SetAsString("N");
  }
  if (!Globals().boVerifica) {
    items.Post();
    // A saved quote sends the change at once; a quote being inserted keeps it for its own
    // confirmation.
    if (f.cdsOrcaFesta.State() != fw::DataSetState::Insert) SendItemChanges();
  }
  f.PaymentTerms().Vd_VrParcelas("");
  f.Totals().VrTotalMaoObra("");
  // Merging the change log after the send keeps these changes out of the next delta.
  items.MergeChangeLog();
  if (f.pgcPadrao.ActivePage() != &f.tshItens) f.ShowPage(f.tshItens);
}

void Items::ClickFixedCost() {
  // Fixed cost toggles only when the quote uses fixed cost and the item's IDTIPOPRODOREV is "S".
  if (Quote("IDUTILCUSTOFIXOORCA") != "S" || Item("IDTIPOPRODOREV").AsString() != "S") return;
  EditItem();
  Item("IDCUSTOFIXO").SetAsString(Item("IDCUSTOFIXO").AsString() == "S" ? "N" : "S");
  if (f.cdsOrcaFesta.State() == fw::DataSetState::Browse) f.cdsOrcaFesta.Edit();
  f.cdsItemOrca.Post();
}

void Items::dbgItensOrcaCellClick() {
  const std::string column = SelectedName(f.dbgItensOrca);
  if (!IsCheckColumn(column)) return;
  fw::ClientDataSet& items = f.cdsItemOrca;
  const bool pending = Quote("IDSITUORCEVE") == "1";
  const bool approvalOpen = Param("IDUTAPROVCOMORE") == "S" && Quote("CDVENDAPROVCOM").empty();
  // Toggles need marking open, rows in the grid, and no item being inserted under an open
  // commercial approval.
  if (MarcacaoAberta() && !(approvalOpen && ItemInserting()) && !items.IsEmpty()) {
    try {
      // The guards detach the four handlers while the toggle posts, so those handlers do not run
      // for it.
      fw::DetachHandler beforePost(items.BeforePost);
      fw::DetachHandler afterPost(items.AfterPost);
      fw::DetachHandler afterScroll(items.AfterScroll);
      fw::DetachHandler stateChange(f.dtsItemOrca.OnStateChange);
      if (column == "IDCHECK") ClickMark();
      if (column == "IDFATUITEMOREV") ClickBilling();
      if (column == "IDCUSTOFIXO") ClickFixedCost();
    } catch (...) {
      dtsItemOrcaStateChange();
      throw;
    }
    return;
  }
  // The one toggle allowed during an insert under open approval: fixed cost on a pending quote
  // that uses it, posted with every handler attached.
  if (pending && approvalOpen && ItemInserting() && column == "IDCUSTOFIXO" && Quote("IDUTILCUSTOFIXOORCA") == "S") {
    Item("IDCUSTOFIXO").SetAsString(Item("IDCUSTOFIXO").AsString() == "S" ? "N" : "S");
    if (f.cdsOrcaFesta.State() == fw::DataSetState::Browse) f.cdsOrcaFesta.Edit();
    items.Post();
  }
}

// Marks or unmarks every item, or bills or unbills every item, by the title
// of the column.
void Items::dbgItensOrcaTitleClick(int column) {
  const fw::Field* field = f.dbgItensOrca.ColumnField(column);
  const std::string name = field ? field->FieldName() : "";
  if (name != "IDCHECK" && name != "IDFATUITEMOREV") return;
  // Only an open quote, not a child cancellation quote, and with no item being inserted.
  if (Quote("IDSITUORCEVE") != "1" || Quote("IDORCAFILHODISTRATO") == "S" || ItemInserting()) return;
  fw::ClientDataSet& items = f.cdsItemOrca;
  if (items.IsEmpty()) return;
  bool anyMarked = false;
  bool anyBilled = false;
  // Reads each row by record number, without moving the cursor.
  for (int rec = 1; rec <= items.RecordCount(); ++rec) {
    anyMarked = anyMarked || items.RowValue(rec, Item("IDCHECK")).AsString() == "S";
    anyBilled = anyBilled || items.RowValue(rec, Item("IDFATUITEMOREV")).AsString() == "S";
  }
  const bool billing = name == "IDFATUITEMOREV";
  // Unbilling every item of a discounted quote calls MensErro before any row changes.
  if (billing && anyBilled && f.Get<fw::NumberEdit>("nedDesconto").GetNumber() > 0) {
    fw::MensErro(f.Msg("Vr_N_Neg_Item"), true);
  }
  const fw::ClientDataSet::Bookmark mark = items.GetBookmark();
  {
    fw::DisableControlsGuard display(items);
    fw::DetachHandler beforePost(items.BeforePost);
    fw::DetachHandler afterPost(items.AfterPost);
    fw::DetachHandler afterScroll(items.AfterScroll);
    fw::DetachHandler stateChange(f.dtsItemOrca.OnStateChange);
    std::optional<fw::BusyAnimation> busy;
    if (billing) busy.emplace(6);
    // Any ticked row makes every row "N"; no ticked row makes every row "S". Three rows with one
    // marked all become "N".
    const std::string value = (billing ? anyBilled : anyMarked) ? "N" : "S";
    for (items.First(); !items.Eof(); items.Next()) {
      items.Edit();
      Item(name.c_str()).SetAsString(value);
      items.Post();
    }
    // The marking counter is reset to every row or to none.
    if (!billing) Globals().inContOrcaChecado = value == "S" ? items.RecordCount() : 0;
    // Billing changes on a saved quote are sent at once and then merged.
    if (billing && items.HasChanges() && f.cdsOrcaFesta.State() != fw::DataSetState::Insert) {
      SendItemChanges();
      items.MergeChangeLog();
    }
    if (billing) f.Totals().VrTotalMaoObra("");
  }
  f.PaymentTerms().Vd_VrParcelas("");
  // Goes back to the starting row, if it still exists.
  if (items.BookmarkValid(mark)) items.GotoBookmark(mark);
}

// On a saved quote the supplier may be changed only where the server allows it.
void Items::TrocaFornecedor() {
  // Only a browsing quote with items asks the server.
  if (f.cdsOrcaFesta.State() != fw::DataSetState::Browse || f.cdsItemOrca.IsEmpty()) return;
  Variant allowed;
  {
    fw::BusyAnimation busy;
    allowed = f.netOrcaFesta.Call("getTrocaForn", {f.medCdFilial.Text(), Quote("NRORCAEVENTO"), Quote("NRSEQORCAEVE"),
                                                   Item("CDFORNECED").Value()});
  }
  // The server's answer switches editing for the whole grid, not for the column alone.
  f.dbgItensOrca.EditingEnabled = allowed.AsBoolean();
}

void Items::dbgItensOrcaDrawColumnCell(fw::DBGrid&, fw::GridCell& cell) {
  fw::ClientDataSet& items = f.cdsItemOrca;
  // Without a field or a real record there is nothing to colour or draw.
  if (!cell.field || cell.recNo < 1) return;
  auto at = [&](const char* name) { return items.RowValue(cell.recNo, items.FieldByName(name)).AsString(); };
  // Selected cells use highlight colours. Otherwise the text is red without a product, green when
  // IDTIPOPRODOREV is not "P", and black for products.
  cell.brush = cell.selected ? fw::TColor::Highlight : fw::TColor::InfoBk;
  if (cell.selected) {
    cell.font = fw::TColor::HighlightText;
  } else if (at("CDPRODUTO").empty()) {
    cell.font = fw::TColor::Red;
  } else if (at("IDTIPOPRODOREV") != "P") {
    cell.font = fw::TColor::Green;
  } else {
    cell.font = fw::TColor::Black;
  }
  const std::string name = cell.field->FieldName();
  if (name == "ValorTotal" || name == "VRCUSTOTAL" || IsNumericColumn(name)) cell.alignment = fw::TAlignment::Right;
  if (!IsCheckColumn(name)) return;
  // The check pictures: ticked or empty, greyed when the column cannot change.
  const bool open = MarcacaoAberta();
  const bool ticked = at(name.c_str()) == "S";
  // Every check column greys when marking is closed; fixed cost also greys, while marking is open,
  // on a quote that does not use fixed cost.
  bool greyed = !open;
  if (name == "IDCHECK" && !open) greyed = true;
  if (name == "IDCUSTOFIXO" && open && Quote("IDUTILCUSTOFIXOORCA") != "S") greyed = true;
  cell.alignment = fw::TAlignment::Center;
  // The marking column is blank while marking is closed; the other two show their box either way.
  cell.text = (name == "IDCHECK" && !open) ? "" : (ticked ? "\u2611" : "\u2610");
  if (greyed && !cell.selected) cell.font = fw::TColor::GrayText;
}

}  // namespace qev::module
