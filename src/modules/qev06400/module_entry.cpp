// Loading "QEV06400": 0 the situation, 1 CDFILIAL, 2 NRORCAEVENTO,
// 3 NRSEQORCAEVE, 4 the operator, 5 the calling module. The server makes
// every move with the session's operator and branch, so a quote of another
// branch than the login's is refused here with a clear text.
#include "framework/login/login_context.h"
#include "framework/messages/messages.h"
#include "framework/modules/module_entry.h"
#include "framework/routines/strings.h"
#include "modules/common/module_params.h"
#include "modules/qev06400/proc_orca_form.h"

namespace {

using qev::modules::ParamText;

void Open(const qev::fw::BplParams& params) {
  const qev::fw::Messages texts("TfrmProcOrca");
  qev::modules::RequireParams(params, 4, texts.Msg("PARAM_INVALIDO"));
  const qev::modules::ProcOrcaKey key{ParamText(params, 1), ParamText(params, 2), ParamText(params, 3)};
  if (key.number.empty()) qev::fw::MensErro(texts.Msg("PARAM_INVALIDO"), true);
  const std::string loginBranch = qev::fw::Login().FiliProc;
  if (!loginBranch.empty() && key.branch != loginBranch) {
    qev::fw::MensErro(qev::fw::Format(texts.Msg("OUTRA_FILIAL"), {key.branch, loginBranch}), true);
  }
  qev::modules::ProcessaOrcamento(key);
}

}  // namespace

QEV_MODULE_EXPORT int qev_module_open(qev::fw::AppContext* context, const char* code,
                                      const qev::fw::BplParams* params) {
  return qev::fw::RunModuleEntry(context, code, params, [](const std::string&, const qev::fw::BplParams& p) { Open(p); });
}
