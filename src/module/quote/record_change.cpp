// The current quote changes: its header on the screen, the detail list of
// the active page, the navigator, an emptied list, the guest entry rule.
#include "framework/events/handler_guard.h"
#include "framework/query/query.h"
#include "framework/routines/mens_erro.h"
#include "module/header/client_address.h"
#include "module/items/items.h"
#include "module/money/payment_terms.h"
#include "module/money/totals.h"
#include "module/quote/browsing.h"
#include "module/quote/hour_text.h"
#include "module/shell/module_globals.h"
#include "module/shell/orca_festa_form.h"

namespace qev::module {

namespace {

constexpr const char* kSqlPreBase = "SELECT CDPRECOBASE, DSPRECOBASE FROM PRECOBASE WHERE CDPRECOBASE = :P_CDPRECOBASE";

// HHMM of a stored number of hours; empty when there is none.
std::string HoursText(const fw::Field& field) { return field.IsNull() ? std::string() : formataHoraMin(field.AsFloat()); }

// "HH:MM" of a mask edit's four digits; the text as it is when empty.
std::string HourCaption(const std::string& digits) {
  // Expects four digits: "1930" gives "19:30".
  if (digits.empty()) return digits;
  return digits.substr(0, 2) + ":" + digits.substr(2, 2);
}

}  // namespace

// Refreshes the screen for the quote the cursor moved to: the name colour, the guest count kept
// before a change, the header edits in browse, the summary labels, the payment page, the toolbar
// and fields, and the detail lists.
void QuoteBrowsing::cdsOrcaFestaAfterScroll() {
  fw::ClientDataSet& q = f.cdsOrcaFesta;
  f.dbtNome.FontColor = ApprovedPending(q.FieldByName("IDSITUORCEVE").AsString(),
                                        q.FieldByName("CDVENDAPROVCOM").AsString())
                            ? fw::TColor::Blue
                            : fw::TColor::WindowText;
  const fw::Field& guests = q.FieldByName("QTCONVORCEVE");
  // boConvVazio records a null guest count, and doConvAnterior then holds 0 instead of the field's
  // value.
  f.boConvVazio = guests.IsNull();
  f.doConvAnterior = f.boConvVazio ? 0 : guests.AsFloat();
  if (q.IsEmpty()) {
    f.HabilitaBotoes();
    return;
  }
  const bool browsing = q.State() == fw::DataSetState::Browse;
  if (browsing) ShowRecord();
  // Comes after ShowRecord because its event-type, service and hour labels copy edtTipoEvento,
  // edtTipoServ and medHora, which ShowRecord fills.
  SummaryLabels();

  if (f.pgcPadrao.ActivePage() == &f.tshFormaPgto) {
    // On the payment page, an edited quote with installments puts its installment row into edit,
    // and the payment mode is shown with its installments loaded.
    if (f.QuoteEditing() && !f.cdsPrazoPgto.IsEmpty()) f.cdsPrazoPgto.Edit();
    MostraFormaPgto(true);
  }
  f.PaymentTerms().AjustaFormPgto();
  f.HabilitaBotoes();
  f.HabilitaCampos();

  // Focus goes to the first focusable of the seller and reception-type edits, and only for a new
  // main quote (sequence "00", no parent number) on the form page.
  if (f.pgcPadrao.ActivePage() == &f.tshFormulario && q.State() == fw::DataSetState::Insert &&
      f.stNrOrcaPai.empty() && q.FieldByName("NRSEQORCAEVE").AsString() == "00") {
    for (const char* name : {"dbeVendedor", "dbeCdTipoRece"}) {
      auto& edit = f.Get<fw::DBEdit>(name);
      if (edit.CanFocus()) {
        f.FocusControl(edit);
        break;
      }
    }
  }
  if (f.pgcPadrao.ActivePage() == &f.tshDadosAdic) GetSalao();
  // The guest total is the unit guest price times the guest count, so 85.5 x 120 gives 10260; it
  // is written without change events.
  f.Get<fw::NumberEdit>("nedTotalConv")
      .SetNumber(q.FieldByName("VRUNITCONVEVE").AsFloat() * q.FieldByName("QTCONVORCEVE").AsFloat(), fw::Notify::No);
  // Items are fetched in browse on every page but the form.
  if (f.pgcPadrao.ActivePage() != &f.tshFormulario && browsing) GetItemProd();
  f.Totals().VrTotalMaoObra("");
  if (browsing && !f.Get<fw::MaskEdit>("medNrOrcamento").Text().empty()) {
    getCustoFixo();
    const std::string fixed = f.cdsCtFixo.IsEmpty() ? "" : f.cdsCtFixo.FieldByName("IDUTILCUSTOFIXOORCA").AsString();
    // Unlike dtsPadraoStateChange, any non-empty fixed-cost value other than "S" opens the labour
    // page, even on the payment page.
    if (!fixed.empty()) f.tshMaoObra.SetEnabled(fixed != "S");
  }
}

// The header of the current quote in the edits that are not bound to it.
void QuoteBrowsing::ShowRecord() {
  // Writes only the header edits not bound to cdsOrcaFesta, each set without triggering its own
  // change handling.
  fw::ClientDataSet& q = f.cdsOrcaFesta;
  {
    auto& validity = f.Get<fw::DateEditPlus>("depDataValidade");
    auto& date = f.Get<fw::DateEditPlus>("depData");
    auto& done = f.Get<fw::DateEditPlus>("depDtConclCurso");
    auto& hour = f.Get<fw::MaskEdit>("medHora");
    auto& duration = f.Get<fw::MaskEdit>("medDuracao");
    auto& start = f.Get<fw::MaskEdit>("medIniServico");
    // The inner block bounds the guards' lifetime, so these six edits are filled with their
    // OnChange handlers detached.
    fw::DetachHandler keepValidity(validity.OnChange);
    fw::DetachHandler keepDate(date.OnChange);
    fw::DetachHandler keepDone(done.OnChange);
    fw::DetachHandler keepHour(hour.OnChange);
    fw::DetachHandler keepDuration(duration.OnChange);
    fw::DetachHandler keepStart(start.OnChange);
    // The date edits take the date part only; the event's time goes to medHora, so an event at
    // 19:30 gives "1930".
    validity.SetDate(q.FieldByName("DTVALIORCEVE").AsDateTime().DatePart());
    const fw::Field& event = q.FieldByName("DTEVENTO");
    date.SetDate(event.AsDateTime().DatePart());
    done.SetDate(q.FieldByName("DTCONCLCURSO").AsDateTime().DatePart());
    hour.SetText(event.IsNull() ? "" : HourDigits(event.AsDateTime()));
    // Duration and start are stored as hours: 2.5 gives "0230", and a null field leaves the edit
    // empty.
    duration.SetText(HoursText(q.FieldByName("QTHREVENTO")));
    start.SetText(HoursText(q.FieldByName("HORAINISERV")));
  }
  if (q.FieldByName("NRSEQORCAEVE").AsString() != "00") GetVerifDtEvenOrc();

  struct Shown {
    const char* edit;
    const char* field;
  };
  const Shown shown[] = {
      {"medNrOrcamento", "NRORCAEVENTO"}, {"edtTipoEvento", "NMTIPOEVENTO"}, {"edtDigitador", "NMOPERADOR"},
      {"edtVendedor", "NMFANVEN"},        {"edtCliente", "NMFANTCLIE"},      {"edtTipoServ", "NMTPSERVEVEN"},
      {"edtNmTipoRece", "NMTPRECEOREV"},  {"edtPrcBase", "DSPRECOBASE"},     {"edtEscola", "NMESCOLA"},
      {"edtCurso", "NMCURSO"},            {"edtNmPais", "NMPAIS"},           {"edtNmMuniClie", "NMMUNICIPIO"},
      {"edtNmTipoCont", "NMTIPOCONT"},    {"edtNmInterlocutor", "NMINTECLIE"},
  };
  for (const Shown& s : shown) f.Get<fw::Control>(s.edit).SetText(q.FieldByName(s.field).AsString(), fw::Notify::No);
  for (auto [edit, field] : {std::pair{"nedVrConvExtAdu", "VRCONVEXTADU"}, std::pair{"nedVrConvExtCri", "VRCONVEXTCRI"},
                             std::pair{"nedPercentJuros", "VRPEJUROSEVENTO"}}) {
    f.Get<fw::NumberEdit>(edit).SetNumber(q.FieldByName(field).AsFloat(), fw::Notify::No);
  }

  // The description comes from the lookup database by the code shown in dbePreBase; an unknown
  // code clears edtPreBase.
  fw::Query preBase(f.LookupDatabase(), kSqlPreBase);
  preBase.ParamByName("P_CDPRECOBASE").SetAsString(f.Get<fw::DBEdit>("dbePreBase").Text());
  preBase.Open();
  f.Get<fw::Edit>("edtPreBase")
      .SetText(preBase.IsEmpty() ? "" : preBase.FieldByName("DSPRECOBASE").AsString(), fw::Notify::No);
  f.Totals().VrTotalMaoObra("");

  auto& client = f.Get<fw::Label>("lblCliente");
  // A registered client ("C") shows its trade name and passes true to ClienteJaCad; any other
  // value shows the new client's name and passes false.
  if (q.FieldByName("IDSITCLIOREV").AsString() == "C") {
    f.Get<fw::Edit>("edtCliente").SetText(q.FieldByName("NMFANTCLIE").AsString(), fw::Notify::No);
    client.SetCaption(q.FieldByName("NMFANTCLIE").AsString());
    f.Address().ClienteJaCad(true);
  } else {
    client.SetCaption(q.FieldByName("NMCLIEORCEVE").AsString());
    f.Address().ClienteJaCad(false);
  }
  const std::string address = q.FieldByName("IDENDENTOREV").AsString();
  // The address combo index: "C" gives 1, "P" gives 2, and any other value, empty included, gives
  // 0.
  inEndeCliente = address == "C" ? 1 : address == "P" ? 2 : 0;
  f.Get<fw::ComboBox>("cbbEndeCliente").SetItemIndex(inEndeCliente);
}

void QuoteBrowsing::SummaryLabels() {
  fw::ClientDataSet& q = f.cdsOrcaFesta;
  f.Get<fw::Label>("lblTipoEvento").SetCaption(f.Get<fw::Edit>("edtTipoEvento").Text());
  f.Get<fw::Label>("lblNrConvidados").SetCaption(FloatToStr(q.FieldByName("QTCONVORCEVE").AsFloat()));
  f.Get<fw::Label>("lblTipoServico").SetCaption(f.Get<fw::Edit>("edtTipoServ").Text());
  const DateTime event = q.FieldByName("DTEVENTO").AsDateTime();
  f.Get<fw::Label>("lblData").SetCaption(event.IsZero() ? "" : event.ToBrDate());
  f.Get<fw::Label>("lblHora").SetCaption(HourCaption(f.Get<fw::MaskEdit>("medHora").Text()));
  f.Get<fw::Label>("lblLocal").SetCaption(q.FieldByName("NMSALAOEVEN").AsString());
}

// Sets the mode group without change events: "F" is item 1 with its day and installment spinners,
// "V" is item 2 with installments fetched only when loadInstallments is true, and "E" or empty is
// item 0; any other code leaves the group as it was.
void QuoteBrowsing::MostraFormaPgto(bool loadInstallments) {
  const std::string mode = f.cdsOrcaFesta.FieldByName("IDTPFORMPGTOREV").AsString();
  if (mode == "F") {
    f.drgFormPgto.SetItemIndex(1, fw::Notify::No);
    f.speDiaFixo.SetValue(static_cast<int>(f.cdsOrcaFesta.FieldByName("NRDIAPGTOREV").AsFloat()), fw::Notify::No);
    f.speParcela.SetValue(static_cast<int>(f.cdsOrcaFesta.FieldByName("QTPARCPGTOREV").AsFloat()), fw::Notify::No);
  } else if (mode == "V") {
    f.drgFormPgto.SetItemIndex(2, fw::Notify::No);
    if (loadInstallments) GetPrazoPgto();
  } else if (mode == "E" || mode.empty()) {
    f.drgFormPgto.SetItemIndex(0, fw::Notify::No);
  }
}

// After a navigator click the address is refreshed in every state; the rest, reloading the active
// page's details, runs only in browse.
void QuoteBrowsing::dbnPadraoClick(fw::NavigateBtn) {
  f.Address().EnderecoDoCliente();
  if (f.cdsOrcaFesta.State() != fw::DataSetState::Browse) return;
  f.Totals().VrTotalMaoObra("");
  fw::TabSheet* page = f.pgcPadrao.ActivePage();
  if (page == &f.tshItens) {
    GetItemProd();
    f.Totals().VrTotalMaoObra("");
    // When the reloaded item list is empty, the items' after-scroll handler is run directly.
    if (f.cdsItemOrca.IsEmpty()) f.Items().cdsItemOrcaAfterScroll();
  } else if (page == &f.tshMaoObra) {
    GetGeralMaoObra();
  } else if (page == &f.tshObservacao) {
    GetGeralObservacoes();
  } else if (page == &f.tshFolhaDados) {
    GetItemProd();
    f.Totals().VrTotalMaoObra("");
  }
  f.HabilitaBotoes();
}

void QuoteBrowsing::dtsPadraoDataChange(fw::Field*) {
  fw::ClientDataSet& q = f.cdsOrcaFesta;
  // Acts only when the list is inactive or empty: it blanks the header edits and returns to the
  // list page.
  if (q.Active() && !q.IsEmpty()) return;
  for (const char* name : {"dbeVendedor", "dbeCliente", "dbeNovoClie", "dbeTipoEvento", "dbeTipoServ"}) {
    f.Get<fw::DBEdit>(name).SetText("", fw::Notify::No);
  }
  for (const char* name : {"depData", "depDataValidade", "depDtConclCurso"}) {
    auto& edit = f.Get<fw::DateEditPlus>(name);
    fw::DetachHandler keep(edit.OnChange);
    edit.SetText("");
  }
  f.ShowPage(f.tshFolhaDados);
  if (q.State() == fw::DataSetState::Browse) {
    // In browse, every page but the list is closed, since there is no quote to show.
    for (fw::TabSheet* page :
         {&f.tshFormulario, &f.tshItens, &f.tshMaoObra, &f.tshDadosAdic, &f.tshObservacao, &f.tshFormaPgto}) {
      page->SetEnabled(false);
    }
    f.tshFolhaDados.SetEnabled(true);
  }
}

void QuoteBrowsing::cdsOrcaFestaQTCONVORCEVESetText(fw::Field& field, const std::string& text) {
  // A "-" typed for a child quote moves focus to the guest edit and shows NrConv_Inf; other text,
  // and "-" on a main quote, go straight to the field.
  if (text == "-" && field.DataSet().FieldByName("NRSEQORCAEVE").AsString() != "00") {
    auto& guests = f.Get<fw::DBEdit>("dbeNrConvidados");
    if (guests.CanFocus()) f.FocusControl(guests);
    fw::MensErro(f.Msg("NrConv_Inf"), true);
  }
  field.SetAsString(text);
}

}  // namespace qev::module
