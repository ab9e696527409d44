// Confirm, second half: the nine change sets in one SetConfirmar, the calls
// that follow it, the profit-margin verdict, the merges and the reload.
#include "framework/controls/check_box.h"
#include "framework/controls/mask_edit.h"
#include "framework/login/login_context.h"
#include "framework/net/check_result_serv.h"
#include "framework/routines/mens_erro.h"
#include "framework/routines/strings.h"
#include "framework/routines/utf8.h"
#include "framework/ui/app_context.h"
#include "framework/ui/ui.h"
#include "module/quote/browsing.h"
#include "module/quote/confirmation.h"
#include "module/quote/hour_text.h"
#include "module/shell/module_globals.h"
#include "module/shell/orca_festa_form.h"

namespace qev::module {

namespace {

// The change set of a list, or null when it has no changes.
Variant Changes(const fw::ClientDataSet& cds) { return cds.Active() && cds.HasChanges() ? cds.Delta() : Variant(); }

bool Editing(const fw::ClientDataSet& cds) {
  const fw::DataSetState state = cds.State();
  return state == fw::DataSetState::Edit || state == fw::DataSetState::Insert;
}

// The current row's text of a field ("" on an empty or closed list).
std::string Current(fw::ClientDataSet& cds, const std::string& field) {
  return cds.Active() && !cds.IsEmpty() ? cds.FieldByName(field).AsString() : std::string();
}

bool AnyNull(fw::ClientDataSet& cds, const std::string& field) {
  if (!cds.Active()) return false;
  fw::Field& column = cds.FieldByName(field);
  for (int recNo = 1; recNo <= cds.RecordCount(); ++recNo) {
    if (cds.RowValue(recNo, column).IsNull()) return true;
  }
  return false;
}

bool AnyRowWith(fw::ClientDataSet& cds, const std::string& field, const std::string& value) {
  if (!cds.Active() || value.empty()) return false;
  fw::Field& column = cds.FieldByName(field);
  const std::string wanted = fw::UpperCase(value);
  for (int recNo = 1; recNo <= cds.RecordCount(); ++recNo) {
    if (fw::UpperCase(cds.RowValue(recNo, column).AsString()) == wanted) return true;
  }
  return false;
}

// The quote number the server gave a new quote that went without one.
std::string NumberOf(const Variant& quoteChanges) {
  if (!quoteChanges.IsChanges()) return {};
  const ChangeSet& changes = quoteChanges.AsChanges();
  const int number = changes.FieldIndex("NRORCAEVENTO");
  if (number < 0 || changes.Inserted().empty()) return {};
  return changes.Inserted().front()[number].AsString();
}

void Call(fw::NetConnection& connection, const std::string& method, std::vector<Variant> args) {
  Variant result = connection.Call(method, args);
  fw::CheckResultServ(result, true, 0);
}

}  // namespace

void Confirmation::Save(Run& run) {
  fw::ClientDataSet& quote = f.cdsOrcaFesta;
  std::vector<Variant> sets = ChangeSets(run);
  run.branch = quote.FieldByName("CDFILIAL").AsString();
  run.number = quote.FieldByName("NRORCAEVENTO").AsString();
  run.sequence = quote.FieldByName("NRSEQORCAEVE").AsString();
  const bool itemsChanged = (f.cdsItemOrca.Active() && f.cdsItemOrca.HasChanges()) || Editing(f.cdsItemOrca);
  const bool inserting = quote.State() == fw::DataSetState::Insert;

  stOrigGlobal.clear();
  Variant result = f.netOrcaFesta.Call("SetConfirmar", sets);
  fw::CheckResultServ(result, true, 0);
  if (run.number.empty()) run.number = NumberOf(sets[0]);
  const int verdict = result[0].IsNull() ? 0 : static_cast<int>(result[0].AsInteger());
  if (verdict == 3) {
    // Nothing was saved: the quote goes back to the user with every pending
    // change and the state this confirmation found.
    if (!f.QuoteEditing()) quote.Edit();
    fw::MensErro(fw::Format(f.Msg("ERRO_MARLUCRO"), {MarginLevel(result)}), true);
  }
  run.posted = false;
  FollowUps(run);
  if (verdict == 2) {
    fw::CurrentUi().MessageDlg(fw::Format(f.Msg("AVISO_MARLUCRO"), {MarginLevel(result)}),
                               fw::MsgDlgType::Information, fw::mbOK);
  }
  MergeAndReload(run, itemsChanged);
  const std::string saved = run.number + "-" + run.sequence;
  fw::CurrentUi().ShowStatus(inserting ? f.Msg("Orcamento") + " " + saved + "."
                                       : fw::Format(f.Msg("Orca_Gravado"), {saved}));
}

std::string Confirmation::MarginLevel(const Variant& result) {
  return result[1].AsString() + " " + FloatToStr(result[2].AsFloat()) + "%";
}

std::vector<Variant> Confirmation::ChangeSets(Run& run) {
  fw::ClientDataSet& quote = f.cdsOrcaFesta;
  std::vector<Variant> sets(9);
  sets[0] = Changes(quote);
  RestorePosition(f.cdsSalaoEven, run.hallMark);

  const std::string number = f.Get<fw::MaskEdit>("medNrOrcamento").Text();
  const bool mainQuote = quote.FieldByName("NRSEQORCAEVE").AsString() == "00";
  fw::ClientDataSet& addresses = f.cdsEndeNovoClie;
  if (mainQuote && addresses.Active() && addresses.HasChanges()) {
    EachRow(addresses, [&] {
      if (!fw::EmptyString(addresses.FieldByName("NRORCAEVENTO").AsString())) return;
      addresses.Edit();
      addresses.FieldByName("NRORCAEVENTO").SetValue(number);
      addresses.Post();
    });
  }
  fw::ClientDataSet& contacts = f.cdsInteclieOrev;
  if (mainQuote && contacts.Active() && contacts.HasChanges()) {
    const std::pair<const char*, std::string> keys[] = {
        {"NRORCAEVENTO", number}, {"CDFILIAL", f.medCdFilial.Text()}, {"NRSEQORCAEVE", f.Get<fw::Control>("dbeSeq").Text()}};
    EachRow(contacts, [&] {
      contacts.Edit();
      for (const auto& [column, value] : keys) {
        if (fw::EmptyString(contacts.FieldByName(column).AsString())) contacts.FieldByName(column).SetValue(value);
      }
      contacts.Post();
    });
  }
  const bool newClient = f.Get<fw::RadioButton>("rbtNovoClie").Checked() && mainQuote;
  sets[5] = newClient ? Changes(addresses) : Variant();
  sets[6] = newClient ? Changes(contacts) : Variant();
  // A child quote with a line without product sends no item.
  sets[1] = !mainQuote && AnyNull(f.cdsItemOrca, "CDPRODUTO") ? Variant() : Changes(f.cdsItemOrca);
  sets[2] = Changes(f.cdsMaoObra);

  fw::ClientDataSet& installments = f.cdsPrazoPgto;
  if (installments.Active() && installments.HasChanges()) {
    size_t position = 0;
    EachRow(installments, [&] {
      installments.Edit();
      if (fw::EmptyString(installments.FieldByName("NRORCAEVENTO").AsString())) {
        installments.FieldByName("NRORCAEVENTO").SetValue(number);
      }
      // A note kept for the installment's position; none kept leaves its own.
      if (position < vtObsParc.size()) {
        fw::Field& note = installments.FieldByName("DSOBSPARCOREV");
        note.SetValue(fw::Utf8Left(vtObsParc[position], note.Size()));
      }
      installments.Post();
      ++position;
    });
  }
  sets[7] = boOrcFilho ? Changes(installments) : Variant();

  const std::pair<fw::ClientDataSet*, const char*> observations[] = {{&f.cdsObsExt, "TXOBSEXTOREV"},
                                                                      {&f.cdsObsInt, "TXOBSINTOREV"}};
  for (const auto& [list, text] : observations) {
    fw::ClientDataSet& obs = *list;
    if (!obs.Active() || !obs.HasChanges()) continue;
    EachRow(obs, [&] {
      if (!fw::EmptyString(obs.FieldByName("NRORCAEVENTO").AsString())) return;
      obs.Edit();
      obs.FieldByName("NRORCAEVENTO").SetValue(number);
      obs.Post();
    });
  }
  sets[3] = fw::EmptyString(Current(f.cdsObsExt, "TXOBSEXTOREV")) ? Variant() : Changes(f.cdsObsExt);
  sets[4] = fw::EmptyString(Current(f.cdsObsInt, "TXOBSINTOREV")) ? Variant() : Changes(f.cdsObsInt);
  sets[8] = fw::EmptyString(Current(f.cdsSalaoEven, "CDSALAOEVEN")) ? Variant() : Changes(f.cdsSalaoEven);
  return sets;
}

// The calls that depend on what was saved; a failure stops the rest.
void Confirmation::FollowUps(const Run& run) {
  fw::ClientDataSet& quote = f.cdsOrcaFesta;
  const double guests = quote.FieldByName("QTCONVORCEVE").AsFloat();
  if (AnyRowWith(f.cdsItemOrca, "CDPRODUTO", stProdKit)) {
    Call(f.netManuProdKitOrca, "getProdKitOrca",
         {f.medCdFilial.Text(), run.number, run.sequence, stProdKit, quote.FieldByName("CDPRECOBASE").AsString(),
          quote.FieldByName("CDTPSERVEVEN").AsString(), static_cast<int>(guests), "SIS"});
  }
  stProdKit.clear();
  boOrcaPadrao = false;

  if (boIncOrcFilho && f.cdsParamOrca.FieldByName("IDINCSALAORCFILHO").AsString() == "S") {
    std::vector<Variant> args = {f.medCdFilial.Text(), run.number, run.sequence, fw::Login().Operador,
                                 quote.FieldByName("CDPRECOBASE").AsString(), f.doQtConvCalc};
    Variant result = f.netOrcaFesta.Call("SetSalaoFilho", args);
    fw::CheckResultServ(result, true, 0);
    f.doQtConvCalc = args[5].AsFloat();
  }
  boIncOrcFilho = false;

  fw::ClientDataSet& log = f.cdsLogAltIt;
  if (log.Active() && !log.IsEmpty()) {
    Call(f.netOrcaFesta, "SetLogAltIt", {log.Delta()});
    log.EmptyDataSet();  // sent once: the next confirmation logs only its own changes
  }

  f.boSalaoEditado = false;
  boOrcFilho = true;

  if (boInsere && boLancPad) {
    const bool priceTable = f.cdsParamOrca.FieldByName("IDORIGPRUNITORE").AsString() == "P";
    std::vector<Variant> args = {f.medCdFilial.Text(), stOrcLancPad, run.number};
    Variant result = f.netOrcaFesta.Call(priceTable ? "SetParLancPad" : "gravaSalaoOrcPadr", args);
    fw::CheckResultServ(result, true, 0);
    stOrcLancPad = args[1].AsString();
  }
  boInsere = false;
  boLancPad = false;
}

void Confirmation::MergeAndReload(const Run& run, bool itemsChanged) {
  for (fw::ClientDataSet* cds : {&f.cdsOrcaFesta, &f.cdsEndeNovoClie, &f.cdsInteclieOrev}) {
    if (cds->Active() && cds->HasChanges()) cds->MergeChangeLog();
  }
  if (itemsChanged) Vd_CustoDepto(f.cdsItemOrca.Data());
  for (fw::ClientDataSet* cds :
       {&f.cdsItemOrca, &f.cdsMaoObra, &f.cdsSalaoEven, &f.cdsObsExt, &f.cdsObsInt, &f.cdsPrazoPgto}) {
    if (cds->Active() && cds->HasChanges()) cds->MergeChangeLog();
  }
  f.Browsing().DadosOrcamento(run.branch, run.number, run.sequence);
  if (f.pgcPadrao.ActivePage() == &f.tshObservacao) f.pgcObservacao.SetActivePage(&f.tshObsInt);
  Vd_Limite();
  f.stNrOrcaPai.clear();
  f.HabilitaBotoes();
  f.boDescVerificado = false;
  f.lstDiasParcelas.clear();
}

}  // namespace qev::module
