// Confirm, first half: completes the quote and its lists and posts them.
#include <algorithm>

#include "core/decimal.h"
#include "framework/controls/check_box.h"
#include "framework/controls/db_edit.h"
#include "framework/controls/edit.h"
#include "framework/controls/number_edit.h"
#include "framework/events/handler_guard.h"
#include "framework/login/login_context.h"
#include "framework/net/check_result_serv.h"
#include "framework/routines/control_routines.h"
#include "framework/routines/mens_erro.h"
#include "framework/routines/strings.h"
#include "framework/routines/utf8.h"
#include "module/halls/halls.h"
#include "module/header/client_address.h"
#include "module/header/header_checks.h"
#include "module/money/labour.h"
#include "module/money/payment_terms.h"
#include "module/quote/browsing.h"
#include "module/quote/confirmation.h"
#include "module/quote/detail_list.h"
#include "module/quote/edit_modes.h"
#include "module/shell/module_globals.h"
#include "module/shell/orca_festa_form.h"

namespace qev::module {

namespace {

// Whether any row of the list has an empty text in the field (the cursor stays).
bool AnyEmpty(fw::ClientDataSet& cds, const std::string& field) {
  fw::Field& f = cds.FieldByName(field);
  for (int recNo = 1; recNo <= cds.RecordCount(); ++recNo) {
    if (fw::EmptyString(cds.RowValue(recNo, f).AsString())) return true;
  }
  return false;
}

}  // namespace

bool Confirmation::CheckAndComplete(Run& run) {
  fw::ClientDataSet& quote = f.cdsOrcaFesta;
  run.novo = quote.State() == fw::DataSetState::Insert ||
             (!quote.IsEmpty() && quote.GetUpdateStatus() == fw::UpdateStatus::Inserted);
  f.boValidaPrazo = false;
  HeaderChecks();
  f.boValidaPrazo = true;
  FixedDayClamps();
  Vd_Geral();
  f.Header().Vd_TpEventoCFixo();
  f.Modes().GeraPrxNrOrca();
  Interest(run);
  LabourQuantity();
  GraduationTitle();
  if (f.Get<fw::RadioButton>("rbtClieJaCad").Checked()) RegisteredClient();
  if (f.Get<fw::RadioButton>("rbtNovoClie").Checked() && !NewClient()) return false;
  if (f.Get<fw::ComboBox>("cbbEndeCliente").ItemIndex() == 2) HallAddress();
  PostPendingRows(run);

  const std::string sequence = quote.FieldByName("NRSEQORCAEVE").AsString();
  if (sequence != "00") f.Browsing().GetVerifDtEvenOrc();
  f.Labour().InsereMaoObra();
  const bool hallsOfNewQuote =
      run.novo && f.cdsParamOrca.FieldByName("IDINCSALAOLANCORCA").AsString() == "S" && sequence == "00";
  const bool hallPosted =
      std::find(run.postedLists.begin(), run.postedLists.end(), &f.cdsSalaoEven) != run.postedLists.end();
  if (hallsOfNewQuote || hallPosted) f.Halls().InsereProdSalao();
  if (f.QuoteEditing()) PostQuote(run);
  return true;
}

// The interest value before the installments are checked without interest.
void Confirmation::Interest(Run& run) {
  fw::Field& interest = f.cdsOrcaFesta.FieldByName("VRJUROSEVENTO");
  const double before = interest.AsFloat();
  if (before != 0) run.jurosEvento = before;
  if (f.cdsPrazoPgto.Active() && !f.cdsPrazoPgto.IsEmpty() && f.drgFormPgto.ItemIndex() == 2) {
    f.PaymentTerms().Vd_VrParcelas("SEM_JUROS");
    if (interest.AsFloat() != before) run.jurosEvento = interest.AsFloat();
  }
}

// The labour quantity still in the grid's cell.
void Confirmation::LabourQuantity() {
  fw::ClientDataSet& labour = f.cdsMaoObra;
  if (!labour.Editing() || labour.IsEmpty()) return;
  fw::Field& quantity = labour.FieldByName("QTPRODMOBRA");
  const std::string text = fw::GridText(f.dbgMaoObra, "QTPRODMOBRA");
  if (!fw::EmptyString(text)) quantity.SetText(text);
  if (quantity.IsNull()) quantity.SetValue(0.0);
}

std::string Confirmation::TituloFormatura(const std::string& formatura, const std::string& curso,
                                          const std::string& faculdade, const std::string& escola) {
  constexpr size_t kTitleSize = 100;  // DSTITUORCEVE
  return fw::Utf8Left(formatura + " " + curso + " " + faculdade + "  " + escola, kTitleSize);
}

void Confirmation::GraduationTitle() {
  if (fw::EmptyString(f.Get<fw::DBEdit>("dbeEscola").Text()) || fw::EmptyString(f.Get<fw::DBEdit>("dbeCurso").Text())) {
    return;
  }
  f.Get<fw::DBEdit>("dbeTitulo").SetText(TituloFormatura(f.Msg("FORMATURA"), f.Get<fw::Edit>("edtCurso").Text(),
                                                         f.Msg("FACULDADE"), f.Get<fw::Edit>("edtEscola").Text()));
}

// The registered client's main address goes back with the reference point typed.
void Confirmation::RegisteredClient() {
  fw::ClientDataSet* client = &f.DataSet("cdsCliente");
  if (!client->Active()) return;
  if (client->Editing()) {
    fw::Field& reference = client->FieldByName("DSPTOREFECLI");
    // The quote keeps the whole reference point; the register keeps what fits.
    reference.SetValue(fw::Utf8Left(f.Get<fw::DBEdit>("dbePontoRef").Text(), reference.Size()));
    client->Post();
  }
  Variant result = f.netOrcaFesta.Call("SetCliente", {client->Data()});
  fw::CheckResultServ(result, true, 0);
}

// The new client's addresses; false when the address is missing (the user is
// sent back to complete it and nothing is saved).
bool Confirmation::NewClient() {
  fw::ClientDataSet& addresses = f.cdsEndeNovoClie;
  PostOrDrop(addresses);
  if (f.cdsParamOrca.FieldByName("IDETAPENDCLIINF").AsString() == "L") {
    bool refused = addresses.Active() && AnyEmpty(addresses, "DSENDECLIORE");
    // The server's copy is read only when the list holds no change of this edit.
    if (!refused && f.cdsOrcaFesta.State() == fw::DataSetState::Edit && !addresses.HasChanges()) {
      fw::ClientDataSet& quote = f.cdsOrcaFesta;
      Variant result = f.netOrcaFesta.Call("VerifEndeNovoClie", {f.medCdFilial.Text(),
                                                                 quote.FieldByName("NRORCAEVENTO").AsString(),
                                                                 quote.FieldByName("NRSEQORCAEVE").AsString()});
      fw::CheckResultServ(result, true, 0);
      TfrmOrcaFesta::LoadElement(addresses, result);
    }
    if (refused || !addresses.Active() || addresses.IsEmpty()) {
      if (!addresses.Active()) addresses.CreateDataSet();
      addresses.EmptyDataSet();
      addresses.Append();
      fw::MensErro(f.Msg("ENDE_CLIE_INFO"), false);
      return false;
    }
  }
  PostOrDrop(f.cdsInteclieOrev);
  return true;
}

// The hall chosen as the delivery address goes back with its address.
void Confirmation::HallAddress() {
  fw::ClientDataSet* hall = &f.DataSet("cdsEndSalao");
  if (!hall->Active()) return;
  if (hall->Editing()) hall->Post();
  Variant result = f.netOrcaFesta.Call("SetEndSalao", {hall->Data()});
  fw::CheckResultServ(result, true, 0);
}

void Confirmation::PostPendingRows(Run& run) {
  for (const auto& list : f.Details().All()) {
    if (list->PostPending()) run.postedLists.push_back(&list->DataSet());
  }
}

// The post of the quote (its before-post completes the record), the
// readjustment by index and the installments after a new hall value.
void Confirmation::PostQuote(Run& run) {
  fw::ClientDataSet& quote = f.cdsOrcaFesta;
  if (f.Get<fw::NumberEdit>("nedPercentJuros").GetNumber() == 0) {
    quote.FieldByName("VRPEJUROSEVENTO").SetValue(-1.0);  // the stored mark for no interest percentage
  }
  quote.FieldByName("VRJUROSEVENTO").SetValue(run.jurosEvento);
  run.salaoAntes = quote.FieldByName("VRSALAORCEVE").AsFloat();
  const std::string parties = f.Get<fw::DBEdit>("dbeContratantes").Text();
  f.Get<fw::Edit>("edtQtContratantes").SetText(fw::EmptyString(parties) ? "0" : parties);
  const std::string sequence = quote.FieldByName("NRSEQORCAEVE").AsString();
  quote.Post();
  run.posted = true;

  AskReadjustment(run);
  if (run.reajustar) ReadjustAll(run);

  // A quote the post moved away from is made current again, without reloading its lists.
  const fw::ClientDataSet::Bookmark itemMark = f.cdsItemOrca.Active() ? f.cdsItemOrca.GetBookmark() : -1;
  const fw::ClientDataSet::Bookmark labourMark = f.cdsMaoObra.Active() ? f.cdsMaoObra.GetBookmark() : -1;
  const std::string number = f.Get<fw::MaskEdit>("medNrOrcamento").Text();
  if (!number.empty() && number != quote.FieldByName("NRORCAEVENTO").AsString()) {
    fw::DetachHandler quiet(quote.AfterScroll);
    quote.Locate("CDFILIAL;NRORCAEVENTO;NRSEQORCAEVE", {f.medCdFilial.Text(), number, sequence});
  }
  RestorePosition(f.cdsItemOrca, itemMark);
  RestorePosition(f.cdsMaoObra, labourMark);
  HallValueChange(run);
}

// The installments follow a hall value the post changed.
void Confirmation::HallValueChange(Run& run) {
  fw::ClientDataSet& quote = f.cdsOrcaFesta;
  if (quote.FieldByName("VRSALAORCEVE").AsFloat() == run.salaoAntes || f.drgFormPgto.ItemIndex() != 2) return;
  stAuxQtParcelas = std::to_string(f.cdsPrazoPgto.Active() ? f.cdsPrazoPgto.RecordCount() : 0);
  if (!f.QuoteEditing()) quote.Edit();
  quote.FieldByName("VRJUROSEVENTO").SetValue(run.jurosEvento);
  quote.Post();
  f.PaymentTerms().Vd_VrParcelas("");
}

}  // namespace qev::module
