/*
 * A modal dialog in which an operator of a group authorises an operation with a password. The
 * constructor builds the controls and connects the lookup button to an in-memory operator list,
 * which is filled from the group's server query before each lookup. Leaving the operator edit, or
 * confirming, runs Vd_Operador, which checks that the typed code belongs to the group. Confirming
 * then has the server check the password and stores the authorised operator. CriaConfirSenha shows
 * the dialog modally and returns that operator, or an empty string when it is cancelled.
 */
#include "module/money/confere_senha_dialog.h"

#include <memory>

#include "framework/events/abort.h"
#include "framework/query/query.h"
#include "framework/routines/mens_erro.h"
#include "framework/routines/strings.h"
#include "framework/routines/utf8.h"
#include "framework/ui/app_context.h"
#include "framework/ui/busy_animation.h"
#include "framework/ui/results.h"
#include "module/header/header_lookup.h"
#include "module/money/operator_authorisation.h"

namespace qev::module {

namespace {

// The server's lookups of a group's operators, and of one of them.
constexpr const char* kPesqOper = "TfrmConfereSenha.qryPesqOper";
constexpr const char* kOperador = "TfrmConfereSenha.qryOperador";

// Both named queries run through the current application context's lookup source.
fw::LookupSource& Lookups() { return fw::AppContext::Current().Lookups(); }

}  // namespace

TfrmConfereSenha::TfrmConfereSenha(fw::NetConnection& server, std::string group, const std::string& title,
                                   const std::string& label)
    : TfrmRotiGeral("frmConfereSenha", "TfrmConfereSenha"),
      lblOperador(Add<fw::Label>("lblOperador")),
      edtOperador(Add<fw::Edit>("edtOperador")),
      edtNmOperador(Add<fw::Edit>("edtNmOperador")),
      edtSenha(Add<fw::Edit>("edtSenha")),
      sbtOperador(Add<fw::BtnPesquisa>("sbtOperador")),
      qryPesqOper(operators_),
      server_(server),
      group_(std::move(group)) {
  SetCaption(title);
  // An empty label falls back to "Comprador".
  lblOperador.SetCaption(label.empty() ? "Comprador" : label);
  // Twelve is the width Vd_Operador adjusts the code to before querying.
  edtOperador.MaxLength = 12;
  edtNmOperador.ReadOnly = true;
  edtNmOperador.TabStop = false;
  lookup::Define(operators_, {lookup::Shown("CDOPERADOR", FieldType::String, 12, "Código"),
                              lookup::Shown("NMOPERADOR", FieldType::String, 40, "Nome")});
  sbtOperador.AssociatedEdit = &edtOperador;
  sbtOperador.Title = "Operador";
  sbtOperador.EmptyText = "Não há operador cadastrado para o grupo parametrizado.";
  sbtOperador.KeyField = "CDOPERADOR";
  sbtOperador.SetDataSet(&operators_);
  sbtOperador.OnBeforePesq = [this](fw::BtnPesquisa&) { sbtOperadorBeforePesq(); };
  sbtOperador.OnAfterPesq = [this](fw::BtnPesquisa&) { sbtOperadorAfterPesq(); };
  edtOperador.OnExit = [this](fw::Control&) { edtOperadorExit(); };
}

// Shows the keyed message, focuses the field when it can take focus, then aborts so that the
// calling event stops here.
void TfrmConfereSenha::Refuse(fw::Edit& field, const std::string& key) {
  fw::MensErro(msgPadrao.Msg(key), false);
  if (field.CanFocus()) FocusControl(field);
  fw::Abort();
}

void TfrmConfereSenha::Vd_Operador() {
  const std::string typed = fw::Trim(edtOperador.Text());
  if (typed.empty()) Refuse(edtOperador, "OPER_N_INF");
  // The query matches the code adjusted to 12 characters, so the typed text is adjusted first and
  // written back below.
  const std::string code = fw::Ajusta(typed, 12);
  fw::Query query(Lookups(), kOperador);
  query.ParamByName("P_CDOPERADOR").SetAsString(code);
  query.ParamByName("P_CDGRUPOPER").SetAsString(group_);
  query.Open();
  if (query.IsEmpty()) Refuse(edtOperador, "OPER_N_CAD");
  // Notify::No writes back the adjusted code and name without firing the edits' change handlers.
  edtOperador.SetText(code, fw::Notify::No);
  edtNmOperador.SetText(query.FieldByName("NMOPERADOR").AsString(), fw::Notify::No);
}

void TfrmConfereSenha::edtOperadorExit() {
  // A cancelled dialog skips the check, so pressing Cancel does not refuse an empty operator.
  if (ModalResult() == fw::mrCancel) return;
  Vd_Operador();
}

void TfrmConfereSenha::sbtOperadorBeforePesq() {
  fw::Query query(Lookups(), kPesqOper);
  query.ParamByName("P_CDGRUPOPER").SetAsString(group_);
  query.Open();
  // The list is read again on every lookup, so it shows the group's operators as they are at that
  // moment.
  operators_.SetData(query.ToPacket());
}

void TfrmConfereSenha::sbtOperadorAfterPesq() {
  edtNmOperador.SetText(operators_.FieldByName("NMOPERADOR").AsString(), fw::Notify::No);
}

// The server answers whether the operator belongs to the group, is active
// and typed the password (as typed, as at login); a refusal shows its text.
void TfrmConfereSenha::sbtConfirmaClick() {
  // The check runs again here because Confirm can be clicked without the operator edit ever being
  // left.
  Vd_Operador();
  OperatorAuthorisation answer;
  {
    fw::BusyAnimation busy;
    answer = ConfereSenha(server_, group_, edtOperador.Text(), edtSenha.Text());
  }
  if (!answer.authorised) {
    fw::MensErro(answer.refusal.empty() ? msgPadrao.Msg("Sen_Inv") : answer.refusal, false);
    FocusControl(edtSenha);
    fw::Abort();
  }
  // The stored code comes from the server's answer, not from the typed text, and is set before the
  // base confirmation runs.
  operator_ = answer.operatorCode;
  TfrmRotiGeral::sbtConfirmaClick();
}

std::string CriaConfirSenha(fw::NetConnection& server, const std::string& group, const std::string& title,
                            const std::string& label) {
  auto dialog = fw::CreateForm<TfrmConfereSenha>(server, group, title, label);
  // Any result other than OK gives an empty string, which callers treat as no authorisation.
  if (dialog->ShowModal() != fw::mrOk) return "";
  return dialog->Operador();
}

}  // namespace qev::module
