// Totals per totalization group (cdsTotalizacao) and per option (cdsOpcao):
// each option counts its own items plus every item common to all options.
#include <map>

#include "core/line_total.h"
#include "framework/routines/strings.h"
#include "module/items/items.h"
#include "module/shell/module_globals.h"
#include "module/shell/orca_festa_form.h"

namespace qev::module {

namespace {

// Computes a row's line total by record number through LineTotal of price, quantity, discount and
// surcharge, without moving the cursor.
Decimal LineOf(fw::ClientDataSet& items, int rec) {
  auto value = [&](const char* name) { return items.RowValue(rec, items.FieldByName(name)).AsFloat(); };
  return LineTotal(value("VRITEMORCEVE"), value("QTITEMORCEVE"), value("VRDESCITOREV"), value("VRACREITOREV"));
}

// The key is trimmed, so " 1" and "1" fall into the same group or option.
std::string Text(fw::ClientDataSet& items, int rec, const char* name) {
  return fw::Trim(items.RowValue(rec, items.FieldByName(name)).AsString());
}

// Clears the totals, then appends one row per key in the map's ascending string order. The key
// goes into the first field, so that field must be the key column of the totals dataset.
void Fill(fw::ClientDataSet& totals, const std::map<std::string, Decimal>& values) {
  totals.EmptyDataSet();
  for (const auto& [key, total] : values) {
    totals.Append();
    totals.Fields()[0]->SetAsString(key);
    totals.FieldByName("VRTOTAL").SetAsFloat(total.ToDouble());
    totals.Post();
  }
}

}  // namespace

// Rebuilds both totals in one pass. Items without a group sum under the empty key. Common lines
// are added to every option: option "1" with 100 plus 30 in common shows 130. An option with no
// items of its own gets no row.
void Items::Totaliza() {
  Globals().doVrTotaOrca = 0;
  fw::ClientDataSet& items = f.cdsItemOrca;
  std::map<std::string, Decimal> groups, options;
  Decimal common;
  for (int rec = 1; rec <= items.RecordCount(); ++rec) {
    const Decimal line = LineOf(items, rec);
    groups[Text(items, rec, "CDGRTOTAPROD")] += line;
    const std::string option = Text(items, rec, "NROPCAITOREV");
    if (option.empty()) {
      common += line;
    } else {
      options[option] += line;
    }
  }
  for (auto& [option, total] : options) total += common;
  {
    // Both guards last until the refill ends, so the bound controls are not refreshed for each
    // appended row.
    fw::DisableControlsGuard groupsDisplay(f.cdsTotalizacao);
    fw::DisableControlsGuard optionsDisplay(f.cdsOpcao);
    Fill(f.cdsTotalizacao, groups);
    Fill(f.cdsOpcao, options);
  }
  // The unfiltered auxiliary copy receives the full item packet; its ValorTotal comes from
  // CalcAuxLine.
  f.cdsItemOrcaAux.SetFiltered(false);
  f.cdsItemOrcaAux.SetData(items.DataPacketValue());
}

// Saves the current line's group, option and total as the before-values that TotalizaLinha
// compares against after the post.
void Items::RememberLine() {
  fw::ClientDataSet& items = f.cdsItemOrca;
  editedLine_ = {true, fw::Trim(Item("CDGRTOTAPROD").AsString()), fw::Trim(Item("NROPCAITOREV").AsString()),
                 LineOf(items, items.RecNo())};
}

Decimal Items::CommonItemsTotal() {
  fw::ClientDataSet& items = f.cdsItemOrca;
  Decimal common;
  for (int rec = 1; rec <= items.RecordCount(); ++rec) {
    if (Text(items, rec, "NROPCAITOREV").empty()) common += LineOf(items, rec);
  }
  return common;
}

// A key missing from the totals is appended with 0 before the amount is added, so the first line
// of a new group starts its total.
void Items::AddToTotal(fw::ClientDataSet& totals, const char* keyField, const std::string& key, Decimal amount) {
  if (!totals.Locate(keyField, {key}, fw::LocateOptions{true})) {
    totals.Append();
    totals.FieldByName(keyField).SetAsString(key);
    totals.FieldByName("VRTOTAL").SetAsFloat(0);
  } else {
    totals.Edit();
  }
  const Decimal sum = Decimal::FromDouble(totals.FieldByName("VRTOTAL").AsFloat()) + amount;
  totals.FieldByName("VRTOTAL").SetAsFloat(sum.ToDouble());
  totals.Post();
}

// A line that keeps its group and option moves the totals by its difference;
// anything else rebuilds them from the list.
void Items::TotalizaLinha() {
  // The stored line is cleared at once, so the next post compares against a fresh RememberLine or
  // against none.
  const Line before = editedLine_;
  editedLine_ = {};
  fw::ClientDataSet& items = f.cdsItemOrca;
  const std::string group = fw::Trim(Item("CDGRTOTAPROD").AsString());
  const std::string option = fw::Trim(Item("NROPCAITOREV").AsString());
  // The group must already have a total row, and a non-empty option must too; otherwise everything
  // is rebuilt.
  const bool known = f.cdsTotalizacao.Locate("CDGRTOTAPROD", {group}, fw::LocateOptions{true}) &&
                     (option.empty() || f.cdsOpcao.Locate("NROPCAITOREV", {option}, fw::LocateOptions{true}));
  if (!known || (before.stored && (before.group != group || before.option != option))) {
    Totaliza();
    return;
  }
  Globals().doVrTotaOrca = 0;
  // Without a stored line the whole line counts as new. A line edited from 50 to 80 moves its
  // totals by +30.
  const Decimal delta = LineOf(items, items.RecNo()) - (before.stored ? before.total : Decimal());
  if (delta == Decimal()) return;
  fw::DisableControlsGuard groupsDisplay(f.cdsTotalizacao);
  fw::DisableControlsGuard optionsDisplay(f.cdsOpcao);
  AddToTotal(f.cdsTotalizacao, "CDGRTOTAPROD", group, delta);
  if (!option.empty()) {
    AddToTotal(f.cdsOpcao, "NROPCAITOREV", option, delta);
    return;
  }
  // A common line belongs to every option, so its difference is added to each option row.
  for (f.cdsOpcao.First(); !f.cdsOpcao.Eof(); f.cdsOpcao.Next()) {
    f.cdsOpcao.Edit();
    const Decimal sum = Decimal::FromDouble(f.cdsOpcao.FieldByName("VRTOTAL").AsFloat()) + delta;
    f.cdsOpcao.FieldByName("VRTOTAL").SetAsFloat(sum.ToDouble());
    f.cdsOpcao.Post();
  }
}

}  // namespace qev::module
