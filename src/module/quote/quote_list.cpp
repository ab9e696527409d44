// The quote list: its load by the filter criteria, the filter button,
// refresh, search and the list's colours.
#include "core/quote_protocol.h"
#include "framework/controls/keys.h"
#include "framework/events/abort.h"
#include "framework/ui/busy_animation.h"
#include "framework/ui/pesquisa.h"
#include "framework/ui/results.h"
#include "module/header/filter_dialog.h"
#include "module/quote/browsing.h"
#include "module/shell/module_globals.h"
#include "module/shell/orca_festa_form.h"

namespace qev::module {

namespace {

// The three key fields, in the order of the values passed to Locate.
const char* const kQuoteKey = "CDFILIAL;NRORCAEVENTO;NRSEQORCAEVE";
// Every situation but Distrato.
const char* const kAllButCancellation = "123456789";

}  // namespace

// Builds the GetOrcamento arguments in the slots of protocol::QuoteListArg and keeps the situation
// codes in stFiltSituacoes.
std::vector<Variant> QuoteBrowsing::GetOrcamentoArgs() {
  using enum protocol::QuoteListArg;
  const FilterCriteria& c = f.criteria;
  stFiltSituacoes = c.SituationCodes();
  std::vector<Variant> args(kQuoteListArgCount);
  args[kBranch] = c.stFiltFilial;
  args[kEventFrom] = c.dtEvenDe;
  args[kEventTo] = c.dtEvenAte;
  // Each "all" slot is bost indexed by a condition: the event and validity ranges count as all
  // when their start is zero, the number range, new client and title when their text is empty, and
  // the lists by their boTodos flags.
  args[kAllEventDates] = bost[c.dtEvenDe.IsZero()];
  args[kValidFrom] = c.dtValiDe;
  args[kValidTo] = c.dtValiAte;
  args[kAllValidDates] = bost[c.dtValiDe.IsZero()];
  args[kNumberFrom] = c.stFiltOrcaDe;
  args[kNumberTo] = c.stFiltOrcaAte;
  args[kAllNumbers] = bost[c.stFiltOrcaDe.empty()];
  args[kSellers] = c.stListaVend;
  args[kAllSellers] = bost[c.boTodosVend];
  args[kClients] = c.stListaClie;
  args[kAllClients] = bost[c.boTodosClie];
  args[kServiceTypes] = c.stListaTpServ;
  args[kAllServiceTypes] = bost[c.boTodosTpServ];
  args[kEventTypes] = c.stListaTpEven;
  args[kAllEventTypes] = bost[c.boTodosTpEven];
  args[kProducts] = c.stListaProd;
  args[kAllProducts] = bost[c.boTodosProd];
  args[kLabour] = c.stListaMaoObra;
  args[kAllLabour] = bost[c.boTodosMaoObra];
  args[kSituations] = stFiltSituacoes;
  // Situations count as all only for exactly "123456789": the default, Pendente alone, gives "1",
  // and Distrato added to the other nine gives "1234567890", and both are sent as a selection.
  args[kAllSituations] = bost[stFiltSituacoes == kAllButCancellation];
  args[kNewClient] = c.stFiltNovoClie;
  args[kAllNewClients] = bost[c.stFiltNovoClie.empty()];
  args[kTitle] = c.stFiltTitulo;
  args[kAllTitles] = bost[c.stFiltTitulo.empty()];
  return args;
}

// Reloads the quotes and parameters, then returns to the given quote; if any part of the key is
// empty, all three are taken from the current row, or left empty when there is none.
void QuoteBrowsing::DadosOrcamento(std::string branch, std::string number, std::string sequence) {
  fw::ClientDataSet& quotes = f.cdsOrcaFesta;
  if (branch.empty() || number.empty() || sequence.empty()) {
    const bool current = quotes.HasRows();
    branch = current ? quotes.FieldByName("CDFILIAL").AsString() : "";
    number = current ? quotes.FieldByName("NRORCAEVENTO").AsString() : "";
    sequence = current ? quotes.FieldByName("NRSEQORCAEVE").AsString() : "";
  }
  Globals().boOrcFilho = true;
  std::vector<Variant> args = GetOrcamentoArgs();
  fw::BusyAnimation busy;
  Variant result = f.netOrcaFesta.Call("GetOrcamento", args);
  TfrmOrcaFesta::LoadElement(f.cdsParamOrca, result[1]);
  TfrmOrcaFesta::LoadElement(quotes, result[0]);

  const bool loaded = quotes.HasRows();
  // GetGeral is asked for the branch typed in medCdFilial and the current loaded quote, and only
  // its elements 6 and 7 are kept.
  Variant general = f.netOrcaFesta.Call(
      "GetGeral", {f.medCdFilial.Text(), loaded ? quotes.FieldByName("NRORCAEVENTO").AsString() : "",
                   loaded ? quotes.FieldByName("NRSEQORCAEVE").AsString() : ""});
  TfrmOrcaFesta::LoadElement(f.cdsEndeNovoClie, general[6]);
  TfrmOrcaFesta::LoadElement(f.cdsInteclieOrev, general[7]);

  // With no number, or an empty list, the cursor stays where the load left it.
  if (!number.empty() && loaded) quotes.Locate(kQuoteKey, {branch, number, sequence});
  fw::TabSheet* page = f.pgcPadrao.ActivePage();
  // On a detail page the navigator moves to the first quote.
  if (page != &f.tshFolhaDados && page != &f.tshFormulario) f.dbnPadraoClick(fw::NavigateBtn::First);
  f.stNrOrcaPai.clear();
  ColoursAfterLoad();
}

void QuoteBrowsing::ColoursAfterLoad() {
  const std::string stage = f.cdsParamOrca.FieldByName("IDETAPENDENTINF").AsString();
  // An empty stage counts like "L": both colour the four address edits InfoBk, and any other stage
  // colours them Window.
  const bool required = stage == "L" || stage.empty();
  for (const char* name : {"dbeEndereco", "dbePaisNorm", "dbeEstado", "dbeCdMuniClie"}) {
    f.Get<fw::DBEdit>(name).Color = required ? fw::TColor::InfoBk : fw::TColor::Window;
  }
  if (f.pgcPadrao.ActivePage() == &f.tshDadosAdic && f.cdsSalaoEven.IsEmpty()) DisableRecordHallButtons();
  const bool approval = f.cdsParamOrca.FieldByName("IDUTAPROVCOMORE").AsString() == "S";
  f.Get<fw::DBEdit>("dbeOrcaAprCOm").SetVisible(approval);
  f.Get<fw::Label>("lblOrcaAprCom").SetVisible(approval);
  const bool current = f.cdsOrcaFesta.HasRows();
  // The name turns blue only for a current quote that ApprovedPending accepts.
  const bool blue = current && ApprovedPending(f.cdsOrcaFesta.FieldByName("IDSITUORCEVE").AsString(),
                                               f.cdsOrcaFesta.FieldByName("CDVENDAPROVCOM").AsString());
  f.dbtNome.FontColor = blue ? fw::TColor::Blue : fw::TColor::WindowText;
}

// On the additional-data page with no halls, the hall grid's focus decides
// whether the record buttons act on the halls.
void QuoteBrowsing::DisableRecordHallButtons() {
  const bool hallFocus = f.ActiveControl() == &f.dbgSalaoOrca;
  for (fw::SpeedButton* button : {&f.sbtAlterar, &f.sbtExcluir, &f.sbtProcurar}) button->SetEnabled(!hallFocus);
}

// True for situation "1" with an approver set, when parameters are loaded and their
// IDUTAPROVCOMORE is "S".
bool QuoteBrowsing::ApprovedPending(const std::string& situation, const std::string& approver) const {
  return situation == "1" && !approver.empty() && f.cdsParamOrca.HasRows() &&
         f.cdsParamOrca.FieldByName("IDUTAPROVCOMORE").AsString() == "S";
}

// Opens the filter dialog on the screen's criteria, with the branch taken from medCdFilial.
void QuoteBrowsing::sbtFiltroClick() {
  f.criteria.stFiltFilial = f.medCdFilial.Text();
  Globals().boFiltro = true;
  f.inResultFiltro = CriaFiltroOrcaFesta(f.criteria, f.criteria.stFiltFilial);
  // A cancelled dialog with no quotes listed focuses the branch and aborts before any reload; with
  // quotes listed, the list is reloaded on the unchanged criteria and boFiltro stays true.
  if (f.inResultFiltro != DialogResult::kOk) {
    if (!f.cdsOrcaFesta.HasRows()) {
      if (f.medCdFilial.CanFocus()) f.FocusControl(f.medCdFilial);
      fw::Abort();
    }
  } else {
    Globals().boFiltro = false;
    f.ShowPage(f.tshFolhaDados);
    if (f.dbgPadrao.CanFocus()) f.FocusControl(f.dbgPadrao);
  }
  DadosOrcamento();
  f.dtsPadraoStateChange();
  f.AttachPanFilialExit();
}

void QuoteBrowsing::sbtVerificarClick() {
  DadosOrcamento();
  // The three payment edits are cleared without firing their change events.
  for (const char* name : {"edtQtParcelas", "edtPrazoDias", "edtDesc"}) f.Get<fw::Edit>(name).Clear(fw::Notify::No);
}

void QuoteBrowsing::sbtProcurarClick() {
  fw::TabSheet* page = f.pgcPadrao.ActivePage();
  if (page == &f.tshItens) {
    if (f.cdsItemOrca.Active()) fw::Procura(f.cdsItemOrca);
  } else if (page == &f.tshMaoObra) {
    if (f.cdsMaoObra.Active()) fw::Procura(f.cdsMaoObra);
  } else if (page == &f.tshDadosAdic) {
    // On the additional-data page the search works only while the hall grid has focus.
    if (f.ActiveControl() == &f.dbgSalaoOrca && f.cdsSalaoEven.Active()) fw::Procura(f.cdsSalaoEven);
  } else {
    f.fw::TfrmPadrao::sbtProcurarClick();
  }
}

// Selected cells use the highlight colours; an empty list, or a record number outside 1 to
// RecordCount, keeps the default colours.
CellColours QuoteBrowsing::QuoteListColours(int recNo, bool selected) const {
  CellColours colours;
  if (selected) {
    colours.brush = fw::TColor::Highlight;
    colours.font = fw::TColor::HighlightText;
    return colours;
  }
  fw::ClientDataSet& quotes = f.cdsOrcaFesta;
  if (!quotes.HasRows() || recNo < 1 || recNo > quotes.RecordCount()) return colours;
  const std::string situation = quotes.RowValue(recNo, quotes.FieldByName("IDSITUORCEVE")).AsString();
  const std::string approver = quotes.RowValue(recNo, quotes.FieldByName("CDVENDAPROVCOM")).AsString();
  const std::string cancellation = quotes.RowValue(recNo, quotes.FieldByName("IDORCAFILHODISTRATO")).AsString();
  // A cancellation child ("IDORCAFILHODISTRATO" "S") is red even when it is also approved pending.
  if (cancellation == "S") {
    colours.font = fw::TColor::Red;
  } else if (ApprovedPending(situation, approver)) {
    colours.font = fw::TColor::Blue;
  }
  return colours;
}

void QuoteBrowsing::dbgPadraoDrawColumnCell(fw::DBGrid&, fw::GridCell& cell) {
  // Cells that carry no record number of their own use the current record.
  const int recNo = cell.recNo > 0 ? cell.recNo : f.cdsOrcaFesta.RecNo();
  const CellColours colours = QuoteListColours(recNo, cell.selected);
  cell.brush = colours.brush;
  cell.font = colours.font;
  cell.alignment = fw::TAlignment::Left;
}

void QuoteBrowsing::TotalsGridKeyDown(int& key, unsigned shift) {
  f.dbgPadraoKeyDown(key, shift);
  // Zeroing the key after the list handler has seen it keeps Delete from reaching the totals grid.
  if (key == fw::VK_DELETE) key = 0;
}

}  // namespace qev::module
