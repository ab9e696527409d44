/*
 * A dialog that moves a quote from one situation to another through the server module. On show,
 * Carrega fetches the quote, its allowed moves and its history in one call, loads the three
 * datasets, installs display texts and rebuilds the grid columns. The header label and the enabled
 * state of the confirm button follow from the loaded data. ConfirmClick checks the selected move
 * row, asks the user to confirm, sends SetProcOrca with the situation last read, then reloads
 * everything so both grids show the new state.
 */
#include "modules/common/module_connection.h"
#include "modules/qev06400/proc_orca_form.h"

#include "framework/login/login_context.h"
#include "framework/messages/situacao.h"
#include "framework/routines/mens_erro.h"
#include "framework/routines/strings.h"
#include "framework/ui/app_context.h"
#include "framework/ui/busy_animation.h"
#include "framework/ui/ui.h"

namespace qev::modules {

namespace {

// Positions of the three packets in the GetProcOrca result.
enum ProcElement : size_t { kQuoteElement, kMovesElement, kHistoryElement };

constexpr const char* kServerModule = "QEV06400.rdmProcOrca";

// Gives an empty string when the dataset is closed or empty, so it can be called before loading or
// with no rows. Otherwise it reads the current record.
std::string FieldText(fw::ClientDataSet& cds, const char* field) {
  return cds.Active() && !cds.IsEmpty() ? cds.FieldByName(field).AsString() : std::string();
}

}  // namespace

// Stacks the label, moves box and reason box at the top and lets the history box fill the rest.
// Each grid and the memo fill their own group box.
TfrmProcOrca::TfrmProcOrca(ProcOrcaKey key)
    : fw::DialogForm("frmProcOrca", "TfrmProcOrca", "sbtProcessar", "Processar"),
      lblOrcamento(Add<fw::Label>("lblOrcamento")),
      grbMovimentos(Add<fw::GroupBox>("grbMovimentos")),
      dbgMovimentos(Add<fw::DBGrid>("dbgMovimentos", &grbMovimentos)),
      grbMotivo(Add<fw::GroupBox>("grbMotivo")),
      memMotivo(Add<fw::Memo>("memMotivo", &grbMotivo)),
      grbHistorico(Add<fw::GroupBox>("grbHistorico")),
      dbgHistorico(Add<fw::DBGrid>("dbgHistorico", &grbHistorico)),
      key_(std::move(key)) {
  SetCaption(msgPadrao.Msg("CAPTION"));
  sbtCancel.SetCaption(msgPadrao.Msg("FECHAR"));
  sbtCancel.Hint = msgPadrao.Msg("FECHAR");
  Width = 760;
  Height = 560;
  lblOrcamento.Align = fw::TAlign::Top;
  grbMovimentos.Align = fw::TAlign::Top;
  grbMovimentos.Height = 170;
  grbMovimentos.SetCaption(msgPadrao.Msg("MOVIMENTOS"));
  grbMotivo.Align = fw::TAlign::Top;
  grbMotivo.Height = 80;
  grbMotivo.SetCaption(msgPadrao.Msg("MOTIVO"));
  grbHistorico.Align = fw::TAlign::Client;
  grbHistorico.SetCaption(msgPadrao.Msg("HISTORICO"));
  memMotivo.MaxLength = 200;
  for (fw::Control* c : {static_cast<fw::Control*>(&dbgMovimentos), static_cast<fw::Control*>(&memMotivo),
                         static_cast<fw::Control*>(&dbgHistorico)}) {
    c->Align = fw::TAlign::Client;
  }
  // Both grids are read-only, since a move is chosen by selecting its row.
  for (fw::DBGrid* grid : {&dbgMovimentos, &dbgHistorico}) {
    grid->ReadOnly = true;
    grid->EditingEnabled = false;
  }
  dbgMovimentos.SetDataSource(&dtsMovimentos);
  dbgHistorico.SetDataSource(&dtsHistorico);
  // Connected here so the call in Carrega, reached from FormShow, has a server to use.
  Connect(netProcOrca, kServerModule);
}

void TfrmProcOrca::FormShow() {
  fw::DialogForm::FormShow();
  Carrega();
}

// Falls back to the raw code when the catalogue has no name for it.
std::string TfrmProcOrca::SituacaoTexto(const std::string& code) const {
  const std::string text = fw::SituacaoTexto(msgPadrao, code);
  return text.empty() ? code : text;
}

// Empty before the first load or when the quote packet has no row.
std::string TfrmProcOrca::Situacao() { return FieldText(cdsOrcamento, "IDSITUORCEVE"); }

// Only the displayed text changes; AsString still returns the raw code used in checks and calls.
// Carrega installs these handlers after each SetData.
void TfrmProcOrca::ShowSituationNames(fw::ClientDataSet& cds, const char* field) {
  cds.FieldByName(field).OnGetText = [this](fw::Field& f, std::string& text, bool) {
    text = SituacaoTexto(f.AsString());
  };
}

// Removes every column of both grids before adding the fixed list, so repeated loads never
// duplicate columns.
void TfrmProcOrca::MontaColunas() {
  struct Col {
    fw::DBGrid* grid;
    const char* field;
    const char* title;
    int width;
  };
  const Col columns[] = {
      {&dbgMovimentos, "NMMOVIMENTO", "COL_MOVIMENTO", 220}, {&dbgMovimentos, "IDSITUNOVA", "COL_NOVA", 150},
      {&dbgMovimentos, "IDEXIGEMOTIVO", "COL_MOTIVO", 100},  {&dbgMovimentos, "IDPERMITIDO", "COL_PERMITIDO", 90},
      {&dbgHistorico, "DTHISTSITU", "COL_DATA", 140},        {&dbgHistorico, "NMOPERADOR", "COL_OPERADOR", 160},
      {&dbgHistorico, "IDSITUANTERIOR", "COL_DE", 120},      {&dbgHistorico, "IDSITUNOVA", "COL_PARA", 120},
      {&dbgHistorico, "DSMOTIVO", "MOTIVO", 240},
  };
  for (fw::DBGrid* grid : {&dbgMovimentos, &dbgHistorico}) {
    while (grid->ColumnCount() > 0) grid->RemoveColumn(0);
  }
  for (const Col& c : columns) {
    fw::Column& column = c.grid->AddColumn(c.field, msgPadrao.Msg(c.title), c.width);
    column.ReadOnly = true;
  }
}

void TfrmProcOrca::Carrega() {
  fw::BusyAnimation busy;
  // A single call returns all three packets, indexed by ProcElement.
  Variant result = netProcOrca.Call("GetProcOrca", {key_.number, key_.sequence});
  cdsOrcamento.SetData(result[kQuoteElement]);
  cdsMovimentos.SetData(result[kMovesElement]);
  cdsHistorico.SetData(result[kHistoryElement]);
  ShowSituationNames(cdsMovimentos, "IDSITUNOVA");
  ShowSituationNames(cdsHistorico, "IDSITUANTERIOR");
  ShowSituationNames(cdsHistorico, "IDSITUNOVA");
  // S shows as Sim and any other value as Não.
  for (const char* flag : {"IDEXIGEMOTIVO", "IDPERMITIDO"}) {
    cdsMovimentos.FieldByName(flag).OnGetText = [](fw::Field& f, std::string& text, bool) {
      text = f.AsString() == "S" ? "Sim" : "Não";
    };
  }
  MontaColunas();
  // Prefers the client's trade name and falls back to the name stored on the quote.
  std::string client = FieldText(cdsOrcamento, "NMFANTCLIE");
  if (client.empty()) client = FieldText(cdsOrcamento, "NMCLIEORCEVE");
  lblOrcamento.SetCaption(fw::Format(msgPadrao.Msg("ORCAMENTO"), {key_.number, key_.sequence, client,
                                                                 SituacaoTexto(Situacao())}));
  // With no moves, both the confirm button and the reason memo are disabled. Otherwise the first
  // move is selected.
  const bool any = !cdsMovimentos.IsEmpty();
  confirmButton_.SetEnabled(any);
  memMotivo.SetEnabled(any);
  if (any) cdsMovimentos.First();
}

// Checks, in order, that a move exists, that the row carries a move code, that its permission is
// exactly "S", and that a reason is given when the move asks for one. Each failure is reported
// through fw::MensErro before any confirmation is asked.
void TfrmProcOrca::ConfirmClick() {
  if (cdsMovimentos.IsEmpty()) fw::MensErro(msgPadrao.Msg("SEM_MOVIMENTO"), true);
  const std::string move = FieldText(cdsMovimentos, "IDMOVIMENTO");
  const std::string name = FieldText(cdsMovimentos, "NMMOVIMENTO");
  if (move.empty()) fw::MensErro(msgPadrao.Msg("ESCOLHA_MOVIMENTO"), true);
  if (FieldText(cdsMovimentos, "IDPERMITIDO") != "S") fw::MensErro(msgPadrao.Msg("SEM_PERMISSAO"), true);
  // The reason is trimmed, so whitespace alone counts as no reason.
  const std::string reason = fw::Trim(memMotivo.Text());
  if (FieldText(cdsMovimentos, "IDEXIGEMOTIVO") == "S" && reason.empty()) {
    if (memMotivo.CanFocus()) FocusControl(memMotivo);
    fw::MensErro(msgPadrao.Msg("MOTIVO_N_INF"), true);
  }
  if (fw::CurrentUi().MessageDlg(fw::Format(msgPadrao.Msg("CONFIRMA"), {name}), fw::MsgDlgType::Confirmation,
                                 fw::mbYesNo) != fw::mrYes) {
    return;
  }
  // Read before the reload, because Carrega replaces the moves and the closing message must name
  // the chosen target.
  const std::string target = FieldText(cdsMovimentos, "IDSITUNOVA");
  {
    fw::BusyAnimation busy;
    // Sends the situation as last loaded along with the move and the reason. The call's result is
    // not read.
    Variant result = netProcOrca.Call("SetProcOrca", {key_.number, key_.sequence, move, Situacao(), reason});
  }
  // Cleared without a change notification, before the reload.
  memMotivo.SetText("", fw::Notify::No);
  Carrega();
  fw::CurrentUi().ShowInfo(fw::Format(msgPadrao.Msg("FEITO"), {SituacaoTexto(target)}));
}

void ProcessaOrcamento(const ProcOrcaKey& key) {
  auto form = fw::CreateForm<TfrmProcOrca>(key);
  form->ShowModal();
}

}  // namespace qev::modules
