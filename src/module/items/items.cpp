// The item list: lookup datasets, numbering, defaults of a new item, the
// checks before an item is posted, the state rule and the page headings.
#include "module/items/items.h"
#include "module/money/payment_terms.h"
#include "module/money/totals.h"

#include <algorithm>

#include "framework/controls/check_box.h"
#include "framework/controls/number_edit.h"
#include "framework/events/abort.h"
#include "framework/routines/mens_erro.h"
#include "framework/routines/strings.h"
#include "module/header/header_lookup.h"
#include "module/quote/hour_text.h"
#include "module/shell/module_globals.h"
#include "module/shell/orca_festa_form.h"

namespace qev::module {

namespace {

using lookup::Hidden;
using lookup::Shown;
// Short names for the field types used in the lookup definitions below.
constexpr FieldType S = FieldType::String;
constexpr FieldType F = FieldType::Float;
constexpr FieldType D = FieldType::DateTime;

// True while the dataset is in edit or insert.
bool Editing(const fw::ClientDataSet& cds) {
  return cds.State() == fw::DataSetState::Edit || cds.State() == fw::DataSetState::Insert;
}

// The largest item number of the list read as an integer; 0 when none.
long long LargestItemNumber(fw::ClientDataSet& items) {
  long long largest = 0;
  fw::Field& number = items.FieldByName("NRITEMORCEVE");
  for (int rec = 1; rec <= items.RecordCount(); ++rec) {
    const std::string text = fw::Trim(items.RowValue(rec, number).AsString());
    // Numbers with characters other than digits are skipped: "  12" counts as 12, while "A3" and
    // blanks are ignored. For 1, 2 and 7 the result is 7.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) continue;
    largest = std::max(largest, std::stoll(text));
  }
  return largest;
}

}  // namespace

// Registers each lookup dataset on the screen and defines its columns; Shown columns appear in the
// search, and Hidden ones are only carried.
Items::Items(TfrmOrcaFesta& screen)
    : cdsPesqProd(screen.AddDataSet("cdsPesqProd")),
      cdsPesqGrupProd(screen.AddDataSet("cdsPesqGrupProd")),
      cdsVerifQtItem(screen.AddDataSet("cdsVerifQtItem")),
      cdsProdutoCompra(screen.AddDataSet("cdsProdutoCompra")),
      cdsVrAcreTpServ(screen.AddDataSet("cdsVrAcreTpServ")),
      cdsPrazoProd(screen.AddDataSet("cdsPrazoProd")),
      cdsProdOrca(screen.AddDataSet("cdsProdOrca")),
      cdsVd_FornecedIt(screen.AddDataSet("cdsVd_FornecedIt")),
      qryFornecedorIt(screen.AddDataSet("qryFornecedorIt")),
      qrySubGrupProd(screen.AddDataSet("qrySubGrupProd")),
      qryPesqTota(screen.AddDataSet("qryPesqTota")),
      f(screen) {
  lookup::Define(cdsPesqProd, {Hidden("CDPRODUTO", S, 10), Shown("CDARVPROD", S, 20, "Código"),
                               Hidden("CDPRODESTO", S, 10), Shown("NMPRODUTO", S, 50, "Nome"),
                               Shown("SGUNIDADE", S, 10, "Un."), Hidden("CDNVPRODUTO", S, 1),
                               Shown("VRITEPREBASE", F, 0, "Preço Unitário"), Hidden("CDGRTOTAPROD", S, 3),
                               Hidden("CDSALAOEVEN", S, 3), Hidden("VRPEDESCPRODORC", F, 0),
                               Shown("NMFANTPRODUTO", S, 50, "Nome Fantasia do Produto"), Hidden("CDDEPTPEDORC", S, 3),
                               Hidden("IDTIPOPRODOREV", S, 1), Hidden("IDPRODCUSFIXO", S, 1)});
  // Formats the base price in the product search with thousands separators and two decimals.
  cdsPesqProd.FieldByName("VRITEPREBASE").DisplayFormat = "#,##0.00";
  lookup::Define(cdsPesqGrupProd, {Shown("CDGRUPPROD", S, 10), Shown("CDSUBGRPROD", S, 10),
                                   Shown("NMSUBGRPROD", S, 40), Shown("CDDEPTPEDORC", S, 3)});
  lookup::Define(cdsVerifQtItem, {Shown("NRITEMORCEVE", S, 10), Shown("QTITEMORCEVE", F, 0), Shown("VRDESCITOREV", F, 0)});
  lookup::Define(cdsProdutoCompra, {Shown("CDPRODUTO", S, 10), Shown("CDPRODESTO", S, 10), Shown("VRFATOCONV", F, 0),
                                    Shown("VRCOMPCUSTO", F, 0), Shown("PRODCOMPRA", S, 1)});
  lookup::Define(cdsVrAcreTpServ, {Shown("VRPELUCROTPSERV", F, 0)});
  lookup::Define(cdsPrazoProd, {Shown("HRLIMPRODORE", S, 5)});
  lookup::Define(cdsProdOrca, {Shown("QTITEMORCEVE", F, 0)});
  lookup::Define(cdsVd_FornecedIt, {Shown("NRORCAEVENTO", S, 10), Shown("DTEVENTO", D, 0), Shown("CDFORNECED", S, 21)});
  lookup::Define(qryFornecedorIt, {Hidden("CDFORNECED", S, 21), Shown("NRINSJURFORN", S, 20, "Inscrição"),
                                   Shown("NMRAZSOCFORN", S, 40, "Fornecedor"), Hidden("IDTPIJURFORN", S, 1)});
  lookup::Define(qrySubGrupProd, {Hidden("CDGRUPPROD", S, 10), Shown("CDSUBGRPROD", S, 10, "Código"),
                                  Shown("NMSUBGRPROD", S, 40, "Nome")});
  lookup::Define(qryPesqTota, {Shown("CDGRTOTAPROD", S, 3, "Código"), Shown("NMGRTOTAPROD", S, 30, "Nome")});
}

// ---- Helpers ----

fw::Field& Items::Item(const char* name) const { return f.cdsItemOrca.FieldByName(name); }
// Gives "" when the parameters are closed or empty, so a test such as != "N" is then true.
std::string Items::Param(const char* name) const {
  return f.cdsParamOrca.Active() && !f.cdsParamOrca.IsEmpty() ? f.cdsParamOrca.FieldByName(name).AsString() : "";
}
// Reads from the quote's current row.
std::string Items::Quote(const char* name) const { return f.cdsOrcaFesta.FieldByName(name).AsString(); }
bool Items::ItemEditing() const { return Editing(f.cdsItemOrca); }
bool Items::ItemInserting() const { return f.cdsItemOrca.State() == fw::DataSetState::Insert; }

// Puts the item into edit only when it is in neither edit nor insert, so a pending insert keeps
// its state.
void Items::EditItem() {
  if (!ItemEditing()) f.cdsItemOrca.Edit();
}

// selectingColumn_ is true only while the grid moves to the column, and it is reset when that move
// throws. The check-column update runs even when the column does not change, and focus is taken
// only when the grid can take it.
void Items::FocusColumn(const char* column) {
  const int index = f.dbgItensOrca.FindColumn(column);
  if (index >= 0 && index != f.dbgItensOrca.SelectedIndex()) {
    selectingColumn_ = true;
    try {
      f.dbgItensOrca.SetSelectedIndex(index);
    } catch (...) {
      selectingColumn_ = false;
      throw;
    }
    selectingColumn_ = false;
  }
  habilitaColCheckGrid();
  if (f.dbgItensOrca.CanFocus() && f.ActiveControl() != &f.dbgItensOrca) f.FocusControl(f.dbgItensOrca);
}

// Shows the error, brings up the item page, focuses the offending column and then aborts, so the
// caller's remaining steps do not run.
void Items::Refuse(const char* column, const std::string& text) {
  fw::MensErro(text, false);
  if (f.pgcPadrao.ActivePage() != &f.tshItens) f.ShowPage(f.tshItens);
  FocusColumn(column);
  fw::Abort();
}

// True only for a quote in situation "1" whose approval parameter is "N", or "S" with no approval
// seller. Any other value, including an empty parameter, gives false.
bool Items::MarcacaoAberta() const {
  if (Quote("IDSITUORCEVE") != "1") return false;
  const std::string approval = Param("IDUTAPROVCOMORE");
  return approval == "N" || (approval == "S" && Quote("CDVENDAPROVCOM").empty());
}

// ---- Dataset events ----

void Items::cdsItemOrcaBeforeInsert() { Globals().stNrItem = fw::Ajusta(std::to_string(LargestItemNumber(f.cdsItemOrca) + 1), 10); }

// A new item has no remembered line, so TotalizaLinha adds its whole total. The quote number falls
// back to the quote's row when the edit is empty. The item number comes from BeforeInsert: for 1,
// 2 and 7 it is 8, adjusted by Ajusta to 10.
void Items::cdsItemOrcaAfterInsert() {
  editedLine_ = {};
  std::string number = f.Get<fw::Edit>("medNrOrcamento").Text();
  if (number.empty()) number = Quote("NRORCAEVENTO");
  Item("CDFILIAL").SetAsString(f.medCdFilial.Text());
  Item("NRORCAEVENTO").SetAsString(number);
  Item("NRSEQORCAEVE").SetValue(f.cdsOrcaFesta.FieldByName("NRSEQORCAEVE").Value());
  Item("NRITEMORCEVE").SetAsString(Globals().stNrItem);
  Item("IDITOREVPROD").SetAsString("N");
  Item("IDFATUITEMOREV").SetAsString("S");
  Item("IDCUSTOFIXO").SetAsString("N");
  Item("IDCHECK").SetAsString("N");
  // Takes the realized total from the screen each time an item starts an insert or an edit.
  Globals().doVrTotaOrca = f.Get<fw::NumberEdit>("nedTotReali").GetNumber();
  // The product column takes focus only when the grid already has it.
  if (f.dbgItensOrca.Focused()) FocusColumn("CDARVPROD");
}

// Remembers the line before the change so that the post can move the totals by the difference.
void Items::cdsItemOrcaAfterEdit() {
  Globals().doVrTotaOrca = f.Get<fw::NumberEdit>("nedTotReali").GetNumber();
  RememberLine();
}

void Items::cdsItemOrcaAfterOpen() { Globals().boCalculaReajuste = false; }

// A new item of a closed quote carries no value, so the quote's value stays.
void Items::vd_InclItemOrcaFechado() {
  // Only an insert into a quote in situation "3" is zeroed; edits and other situations are left
  // alone.
  if (!ItemInserting() || Quote("IDSITUORCEVE") != "3") return;
  for (const char* money : {"VRITEMORCEVE", "VRDESCITOREV", "VRACREITOREV"}) Item(money).SetAsFloat(0);
  Item("IDFATUITEMOREV").SetAsString("N");
}

// The quote number is filled and the closed-quote zeroing is done before the checks run, so the
// checks see the final values. Each check can abort the post.
void Items::cdsItemOrcaBeforePost() {
  fw::ClientDataSet& q = f.cdsOrcaFesta;
  if (q.State() == fw::DataSetState::Edit && Item("NRORCAEVENTO").AsString().empty()) {
    Item("NRORCAEVENTO").SetValue(q.FieldByName("NRORCAEVENTO").Value());
  }
  vd_InclItemOrcaFechado();
  Vd_CdProduto(true);
  Vd_SubGrupo(true);
  Vd_Quantidade(true);
  Vd_GrTotaProd(false);
  Vd_Fornecedor();
  // An item with a hall code puts the quote into edit.
  if (!Item("CDSALAOEVEN").AsString().empty() && !Editing(q)) q.Edit();
  // Null money fields become 0 only on lines with a product or a fantasy name.
  if (!Item("CDPRODUTO").AsString().empty() || !Item("NMFANTPRODOREV").AsString().empty()) {
    for (const char* money : {"QTADICORCEVE", "VRDESCITOREV", "VRACREITOREV", "VRITEMORCEVE", "VRCUSTOTAL"}) {
      if (Item(money).IsNull()) Item(money).SetAsFloat(0);
    }
  }
  // The original price follows the price except during a readjustment; opening the items clears
  // that flag.
  if (!Globals().boCalculaReajuste) Item("VRORIGITEMORCA").SetValue(Item("VRITEMORCEVE").Value());
  // A price of zero or less marks the item as not invoiced, whatever was set before.
  if (Item("VRITEMORCEVE").AsFloat() <= 0) Item("IDFATUITEMOREV").SetAsString("N");
}

// Totals are updated by the line's difference before the labor value is recalculated.
void Items::cdsItemOrcaAfterPost() {
  TotalizaLinha();
  f.Totals().VrTotalMaoObra("");
}

void Items::cdsItemOrcaAfterScroll() {
  // Scrolling while the supplier column is selected runs TrocaFornecedor for the new row.
  if (f.dbgItensOrca.SelectedField() && f.dbgItensOrca.SelectedField()->FieldName() == "NRINSJURFORN") TrocaFornecedor();
}

void Items::dtsItemOrcaStateChange() {
  // An item entering edit or insert puts a browsing quote into edit.
  if (ItemEditing() && f.cdsOrcaFesta.State() == fw::DataSetState::Browse) f.cdsOrcaFesta.Edit();
}

void Items::Cabecalho_Itens() {
  // The client label shows the registered client or the new client name, depending on the radio
  // button.
  const bool registered = f.Get<fw::RadioButton>("rbtClieJaCad").Checked();
  f.Get<fw::Label>("lblCliente")
      .SetCaption(registered ? f.Get<fw::Edit>("edtCliente").Text() : f.Get<fw::Edit>("dbeNovoClie").Text());
  f.Get<fw::Label>("lblTipoEvento").SetCaption(f.Get<fw::Edit>("edtTipoEvento").Text());
  f.Get<fw::Label>("lblNrConvidados").SetCaption(FloatToStr(f.cdsOrcaFesta.FieldByName("QTCONVORCEVE").AsFloat()));
  f.Get<fw::Label>("lblTipoServico").SetCaption(f.Get<fw::Edit>("edtTipoServ").Text());
  const DateTime event = f.cdsOrcaFesta.FieldByName("DTEVENTO").AsDateTime();
  // A zero event date leaves the label blank.
  f.Get<fw::Label>("lblData").SetCaption(event.IsZero() ? "" : event.ToBrDate());
  const std::string hour = f.Get<fw::Edit>("medHora").Text();
  // An hour with four or more characters is shown as its first two, a colon and the next two, so
  // "1930" shows "19:30". A shorter text is shown as it is.
  f.Get<fw::Label>("lblHora").SetCaption(hour.size() < 4 ? hour : hour.substr(0, 2) + ":" + hour.substr(2, 2));
  f.Get<fw::Label>("lblLocal").SetCaption(Quote("NMSALAOEVEN"));
}

// Guest count, price base and department costs belong to the recalculation,
// the price base and the cost check; they pass until those are built.
void Items::Vd_NrConvidados(bool) {}
void Items::Vd_PrecoBase(bool) {}
void Items::Vd_CustoDepto(const Variant&) {}

}  // namespace qev::module
