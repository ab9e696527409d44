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
#include "module/items/items.h"
#include "module/money/discount.h"
#include "module/quote/browsing.h"
#include "module/quote/confirmation.h"
#include "module/quote/detail_list.h"
#include "module/quote/hour_text.h"
#include "module/shell/module_globals.h"
#include "module/shell/orca_festa_form.h"

namespace qev::module {

namespace {

// The change set of a list, or null when it has no changes.
Variant Changes(const fw::ClientDataSet& cds) { return cds.Active() && cds.HasChanges() ? cds.Delta() : Variant(); }

// Compares case-insensitively: the wanted value and each row's text are both upper-cased, so
// "kit01" matches a row holding "KIT01". An inactive list or an empty value gives false, so an
// empty stProdKit never matches any row.
bool AnyRowWith(fw::ClientDataSet& cds, const std::string& field, const std::string& value) {
  if (!cds.Active() || value.empty()) return false;
  fw::Field& column = cds.FieldByName(field);
  const std::string wanted = fw::UpperCase(value);
  // Record numbers run from 1 to RecordCount, and each row is read through RowValue by its number.
  for (int recNo = 1; recNo <= cds.RecordCount(); ++recNo) {
    if (fw::UpperCase(cds.RowValue(recNo, column).AsString()) == wanted) return true;
  }
  return false;
}

// The quote number the server gave a new quote that went without one.
std::string NumberOf(const Variant& quoteChanges) {
  // Gives an empty string when the slot holds no change set, when the set has no NRORCAEVENTO
  // column, or when it has no inserted row; otherwise it takes the number from the first inserted
  // row.
  if (!quoteChanges.IsChanges()) return {};
  const ChangeSet& changes = quoteChanges.AsChanges();
  const int number = changes.FieldIndex("NRORCAEVENTO");
  if (number < 0 || changes.Inserted().empty()) return {};
  return changes.Inserted().front()[number].AsString();
}

// Used for follow-up calls whose result is only checked; CheckResultServ is given the same
// arguments as after SetConfirmar.
void Call(fw::NetConnection& connection, const std::string& method, std::vector<Variant> args) {
  Variant result = connection.Call(method, args);
  fw::CheckResultServ(result, true, 0);
}

}  // namespace

// The change sets, the key of the run and itemsChanged are all taken before SetConfirmar.
// MergeAndReload later decides from itemsChanged whether to recompute the department costs.
void Confirmation::Save(Run& run) {
  fw::ClientDataSet& quote = f.cdsOrcaFesta;
  std::vector<Variant> sets = ChangeSets();
  run.branch = quote.FieldByName("CDFILIAL").AsString();
  run.number = quote.FieldByName("NRORCAEVENTO").AsString();
  run.sequence = quote.FieldByName("NRSEQORCAEVE").AsString();
  const bool itemsChanged = (f.cdsItemOrca.Active() && f.cdsItemOrca.HasChanges()) || f.cdsItemOrca.Editing();

  stOrigGlobal.clear();
  Variant result = f.netOrcaFesta.Call("SetConfirmar", sets);
  fw::CheckResultServ(result, true, 0);
  // A new quote has no number on the screen, so the number comes from its inserted row in the
  // quote slot; the follow-ups and the reload then address the saved quote.
  if (run.number.empty()) run.number = NumberOf(sets[protocol::kQuoteSet]);
  // A null first element counts as 0. Verdict 3 takes the margin error path and verdict 2 shows a
  // warning once the follow-ups have run; any other value shows no margin message.
  const int verdict = result[0].IsNull() ? 0 : static_cast<int>(result[0].AsInteger());
  if (verdict == 3) {
    // Nothing was saved: the quote goes back to the user with every pending
    // change and the state this confirmation found.
    if (!f.QuoteEditing()) quote.Edit();
    fw::MensErro(fw::Format(f.Msg("ERRO_MARLUCRO"), {MarginLevel(result)}), true);
  }
  run.posted = false;
  FollowUps(run);
  // The warning is shown after FollowUps and before the merge and the reload.
  if (verdict == 2) {
    fw::CurrentUi().MessageDlg(fw::Format(f.Msg("AVISO_MARLUCRO"), {MarginLevel(result)}),
                               fw::MsgDlgType::Information, fw::mbOK);
  }
  MergeAndReload(run, itemsChanged);
}

// Joins the level text in result[1], a space, the figure in result[2] and a percent sign.
std::string Confirmation::MarginLevel(const Variant& result) {
  return result[1].AsString() + " " + FloatToStr(result[2].AsFloat()) + "%";
}

// The vector has one element per confirm slot, and a slot that no list fills stays a null Variant.
// The quote's own set is taken before the lists' BeforeChangeSets hooks run, and every list gets
// that hook, even one without a slot.
std::vector<Variant> Confirmation::ChangeSets() {
  fw::ClientDataSet& quote = f.cdsOrcaFesta;
  std::vector<Variant> sets(protocol::kConfirmSlotCount);
  sets[protocol::kQuoteSet] = Changes(quote);
  const auto& lists = f.Details().All();
  for (const auto& list : lists) list->BeforeChangeSets();

  // The key takes branch, number and sequence from the screen controls, plus a flag that is true
  // when the record's sequence is "00".
  const DetailKey key{f.medCdFilial.Text(), f.Get<fw::MaskEdit>("medNrOrcamento").Text(),
                      f.Get<fw::Control>("dbeSeq").Text(), quote.FieldByName("NRSEQORCAEVE").AsString() == "00"};
  for (const auto& list : lists) {
    const std::optional<protocol::ConfirmSlot> slot = list->Slot();
    if (!slot) continue;
    // Keys are stamped before the list's change set is taken, so the stamped values become part of
    // that set.
    list->StampKeys(key);
    sets[*slot] = list->ChangeSet(key);
  }
  return sets;
}

// The calls that depend on what was saved; a failure stops the rest.
void Confirmation::FollowUps(const Run& run) {
  fw::ClientDataSet& quote = f.cdsOrcaFesta;
  // For the kit call the guest count is cut to an int, so 120.7 guests are sent as 120.
  const double guests = quote.FieldByName("QTCONVORCEVE").AsFloat();
  if (AnyRowWith(f.cdsItemOrca, "CDPRODUTO", stProdKit)) {
    Call(f.netManuProdKitOrca, "getProdKitOrca",
         {f.medCdFilial.Text(), run.number, run.sequence, stProdKit, quote.FieldByName("CDPRECOBASE").AsString(),
          quote.FieldByName("CDTPSERVEVEN").AsString(), static_cast<int>(guests), "SIS"});
  }
  // These are reset whether or not the kit call ran.
  stProdKit.clear();
  boOrcaPadrao = false;

  // Runs only when boIncOrcFilho is set and the parameter IDINCSALAORCFILHO is "S". Afterwards
  // doQtConvCalc is reassigned from the sixth argument, so it keeps the sent value unless the call
  // updates args.
  if (boIncOrcFilho && f.cdsParamOrca.FieldByName("IDINCSALAORCFILHO").AsString() == "S") {
    std::vector<Variant> args = {f.medCdFilial.Text(), run.number, run.sequence, fw::Login().Operador,
                                 quote.FieldByName("CDPRECOBASE").AsString(), f.doQtConvCalc};
    Variant result = f.netOrcaFesta.Call("SetSalaoFilho", args);
    fw::CheckResultServ(result, true, 0);
    f.doQtConvCalc = args[5].AsFloat();
  }
  boIncOrcFilho = false;

  fw::ClientDataSet& log = f.cdsLogAltIt;
  // The change log is sent only when it is active and holds rows.
  if (log.Active() && !log.IsEmpty()) {
    Call(f.netOrcaFesta, "SetLogAltIt", {log.Delta()});
    log.EmptyDataSet();  // sent once: the next confirmation logs only its own changes
  }

  f.boSalaoEditado = false;
  boOrcFilho = true;

  // A parameter of "P" picks SetParLancPad and any other value picks gravaSalaoOrcPadr. Both get
  // the same three arguments, and stOrcLancPad is then reassigned from the second.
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

// The quote's change log is merged first, then each detail list merges its own. After that the
// quote is reloaded by the branch, number and sequence of the run. Last come the discount limits,
// the buttons, and the resets of the parent number, the discount check and the installment days.
void Confirmation::MergeAndReload(const Run& run, bool itemsChanged) {
  fw::ClientDataSet& quote = f.cdsOrcaFesta;
  if (quote.Active() && quote.HasChanges()) quote.MergeChangeLog();
  if (itemsChanged) f.Items().Vd_CustoDepto(f.cdsItemOrca.Data());
  for (const auto& list : f.Details().All()) list->Merge();
  f.Browsing().DadosOrcamento(run.branch, run.number, run.sequence);
  // When the observation page is showing, it switches to its internal-observation tab after the
  // reload.
  if (f.pgcPadrao.ActivePage() == &f.tshObservacao) f.pgcObservacao.SetActivePage(&f.tshObsInt);
  f.Discount().Vd_Limite();
  f.stNrOrcaPai.clear();
  f.HabilitaBotoes();
  f.boDescVerificado = false;
  f.lstDiasParcelas.clear();
}

}  // namespace qev::module
