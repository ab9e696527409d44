// The checks of an item's columns: totalization group, supplier, report
// group, quantity with the child quote's balance and the stock of the day.
#include "core/decimal.h"
#include "framework/controls/date_edit_plus.h"
#include "framework/query/query.h"
#include "framework/routines/strings.h"
#include "framework/ui/app_context.h"
#include "framework/ui/busy_animation.h"
#include "module/items/items.h"
#include "module/items/item_lookup_names.h"
#include "module/quote/hour_text.h"
#include "module/shell/module_globals.h"
#include "module/shell/orca_festa_form.h"

namespace qev::module {

namespace {

// Trims the value, so text of blanks alone counts as empty.
std::string Text(const Variant& value) { return fw::Trim(value.AsString()); }

}  // namespace

// An empty group is refused only when comMensagem is set. A typed code is adjusted to width 3 and
// then must exist in the kVdGrTotaProd lookup.
void Items::Vd_GrTotaProd(bool comMensagem) {
  std::string code = Text(Item("CDGRTOTAPROD").Value());
  if (code.empty()) {
    if (comMensagem) Refuse("CDGRTOTAPROD", f.Msg("GRTOTA_N_INF"));
    return;
  }
  code = fw::Ajusta(code, 3);
  // Writes back only when the adjusted code differs, so a field already in that form is not
  // changed again.
  if (Item("CDGRTOTAPROD").AsString() != code) Item("CDGRTOTAPROD").SetAsString(code);
  fw::Query query(f.Lookups(), lookup::kVdGrTotaProd);
  query.ParamByName("P_CDGRTOTAPROD").SetAsString(code);
  query.Open();
  if (query.IsEmpty()) Refuse("CDGRTOTAPROD", f.Msg("GRTOTA_N_CAD"));
}

// The supplier by its registration number; a supplier already booked by
// another quote on the event's day is only noticed.
void Items::Vd_Fornecedor() {
  // An empty number clears CDFORNECED, but only if it is not already null.
  const std::string number = Text(Item("NRINSJURFORN").Value());
  if (number.empty()) {
    if (!Item("CDFORNECED").IsNull()) Item("CDFORNECED").Clear();
    return;
  }
  fw::Query query(f.Lookups(), lookup::kFornecedorIt);
  // The search is by registration number alone: the code parameter is left empty.
  query.ParamByName("P_CDFORNECED").SetAsString("");
  query.ParamByName("P_TCDFORNECED").SetAsString("T");
  query.ParamByName("P_NRINSJURFORN").SetAsString(number);
  query.ParamByName("P_TNRINSJURFORN").SetAsString("");
  query.Open();
  if (query.IsEmpty()) Refuse("NRINSJURFORN", f.Msg("Forn_N_Cad"));
  // Copies the four supplier columns from the lookup, assigning only those that differ from the
  // item.
  for (const char* name : {"NRINSJURFORN", "NMRAZSOCFORN", "CDFORNECED", "IDTPIJURFORN"}) {
    if (Item(name).AsString() != query.FieldByName(name).AsString()) Item(name).SetValue(query.FieldByName(name).Value());
  }
  // A quote without an event date sends null to the server; otherwise only the date part is sent,
  // with the supplier code and the quote number.
  const Variant event = f.cdsOrcaFesta.FieldByName("DTEVENTO").Value();
  {
    fw::BusyAnimation busy;
    Variant result = f.netOrcaFesta.Call(
        "GetVd_FornecedorIt", {event.IsNull() ? Variant() : Variant(event.AsDateTime().DatePart()),
                               query.FieldByName("CDFORNECED").Value(), Quote("NRORCAEVENTO")});
    TfrmOrcaFesta::LoadElement(cdsVd_FornecedIt, result);
  }
  // Any row returned gives only a notice; the item keeps the supplier.
  if (!cdsVd_FornecedIt.IsEmpty()) fw::CurrentUi().ShowInfo(f.Msg("FORN_CAD_ORC"));
}

void Items::Vd_SubGrupo(bool comMensagem) {
  if (!ItemEditing()) return;
  // An empty subgroup takes stGridTextItens from the globals, but only when messages are asked
  // for.
  if (Text(Item("CDSUBGRPRODREL").Value()).empty() && !Globals().stGridTextItens.empty() && comMensagem) {
    Item("CDSUBGRPRODREL").SetAsString(Globals().stGridTextItens);
  }
  std::string code = Text(Item("CDSUBGRPRODREL").Value());
  if (code.empty()) {
    // An empty subgroup is refused only with comMensagem set and the quote being edited.
    if (comMensagem && f.QuoteEditing()) Refuse("CDSUBGRPRODREL", f.Msg("SUBGR_N_INF"));
    return;
  }
  code = fw::Ajusta(code, 10);
  fw::Query query(f.Lookups(), lookup::kVdSubGrupo);
  // The group comes from the CDGRPRODRELORCA parameter, so only subgroups of that group are found.
  query.ParamByName("P_CDGRUPPROD").SetAsString(Param("CDGRPRODRELORCA"));
  query.ParamByName("P_CDSUBGRPROD").SetAsString(code);
  query.Open();
  if (query.IsEmpty()) Refuse("CDSUBGRPRODREL", f.Msg("SUBGR_N_CAD"));
  // Group, subgroup code and name come back from the lookup, so the item keeps the lookup's form
  // of the code.
  Item("CDGRUPPRODREL").SetValue(query.FieldByName("CDGRUPPROD").Value());
  Item("CDSUBGRPRODREL").SetValue(query.FieldByName("CDSUBGRPROD").Value());
  Item("NMSUBGRPROD").SetValue(query.FieldByName("NMSUBGRPROD").Value());
}

// The event moment of the quote; a quote being edited without one takes the
// typed date and hour (midnight as 00:00:01, so that it still carries a time).
Variant Items::EventMoment() {
  fw::Field& event = f.cdsOrcaFesta.FieldByName("DTEVENTO");
  // The stored value is returned, null included, when it is set or when the quote is not being
  // edited.
  if (!event.IsNull() || !f.QuoteEditing()) return event.Value();
  auto& date = f.Get<fw::DateEditPlus>("depData");
  if (date.IsEmpty() || !date.IsDateValid()) return Variant();
  const std::string hour = f.Get<fw::Edit>("medHora").Text();
  // The hour counts only as exactly four digits. "1430" gives 14:30:00 and "0000" gives 00:00:01,
  // while "14" or an empty text fall back to 00:00:00.
  const bool typed = hour.size() == 4 && fw::IsDigits(hour);
  const int hours = typed ? std::stoi(hour.substr(0, 2)) : 0;
  const int minutes = typed ? std::stoi(hour.substr(2, 2)) : 0;
  const DateTime moment = date.GetDate().DatePart().WithTime(hours, minutes, hour == "0000" ? 1 : 0);
  // The moment is written into DTEVENTO, so later calls return the stored value.
  event.SetValue(moment);
  return moment;
}

// A negative quantity is tested against what the quote already holds of the product; a positive
// one is tested against the stock of the event's day.
void Items::Vd_Quantidade(bool comMensagem) {
  if (!ItemEditing()) return;
  fw::Field& quantity = Item("QTITEMORCEVE");
  if (quantity.IsNull()) {
    if (comMensagem && f.QuoteEditing()) Refuse("QTITEMORCEVE", f.Msg("QT_NULO"));
    return;
  }
  const double typed = quantity.AsFloat();
  const std::string product = Item("CDPRODUTO").AsString();
  if (typed < 0) {
    // Negative quantities are refused on the main quote; the grid also blocks the minus key there.
    if (Quote("NRSEQORCAEVE") == "00") Refuse("QTITEMORCEVE", f.Msg("QTITEM"));
    if (product.empty()) return;
    {
      fw::BusyAnimation busy;
      // GetProdOrca loads the quantity already held for this product, for comparison with the
      // typed reduction.
      Variant result = f.netOrcaFesta.Call("GetProdOrca", {Quote("CDFILIAL"), Quote("NRORCAEVENTO"), product,
                                                           Quote("NRSEQORCAEVE"), Item("NRITEMORCEVE").AsString()});
      TfrmOrcaFesta::LoadElement(cdsProdOrca, result);
    }
    const double stored = cdsProdOrca.IsEmpty() ? 0 : cdsProdOrca.FieldByName("QTITEMORCEVE").AsFloat();
    // For example, 10 stored and -12 typed gives -2 and is refused, unless IDORCAFILHODISTRATO is
    // "S"; -8 typed leaves 2 and passes.
    if (stored + typed < 0 && Quote("IDORCAFILHODISTRATO") != "S") {
      Refuse("QTITEMORCEVE", fw::Format(f.Msg("QTITEM_NEGA"), {FloatToStr(stored), quantity.Text()}));
    }
    return;
  }
  // A zero quantity or an item without a product skips the stock check.
  if (typed == 0 || product.empty()) return;
  // Order matters to the server; args[3], the event moment, is reused below for the day in the
  // message.
  std::vector<Variant> args = {Item("CDFILIAL").Value(),       Item("NRORCAEVENTO").Value(),
                               Item("NRSEQORCAEVE").Value(),   EventMoment(),
                               product,                        typed,
                               Item("CDSUBGRPRODREL").Value(), Item("CDGRUPPRODREL").Value(),
                               f.cdsOrcaFesta.FieldByName("CDPAIS").Value(),
                               f.cdsOrcaFesta.FieldByName("SGESTADO").Value(),
                               f.cdsOrcaFesta.FieldByName("CDMUNICIPIO").Value()};
  Variant answer;
  {
    fw::BusyAnimation busy;
    answer = f.netOrcaFesta.Call("GetValidaEstoque", args);
  }
  // answer[0] is a message key and answer[1] a balance; only a negative balance goes on to a
  // message.
  if (answer[0].IsNull() || answer[1].IsNull() || answer[1].AsFloat() >= 0) return;
  const Variant event = args[3];
  const std::string day = event.IsNull() ? "" : event.AsDateTime().ToBrDate();
  // The available amount adds the typed quantity back: a balance of -3 with 5 typed shows 2, with
  // three decimals.
  const std::string available = FormatFloat("#,##0.000", answer[1].AsFloat() + typed);
  // MENS_BLOQ refuses and MENS_AVISO only informs; any other key shows nothing.
  if (answer[0].AsString() == "MENS_BLOQ") Refuse("QTITEMORCEVE", fw::Format(f.Msg("QTITEMINSUBLOQ"), {day, available}));
  if (answer[0].AsString() == "MENS_AVISO") fw::CurrentUi().ShowInfo(fw::Format(f.Msg("QTITEMINSU"), {day, available}));
}

}  // namespace qev::module
