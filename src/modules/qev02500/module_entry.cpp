// Loading "QEV02500": 0 NRORCAEVENTO, 1 the situation, 2 the branch, 3 its
// name, 4 NRSEQORCAEVE, 5 the integer 0. The server reads the quote of the
// session's branch, so a quote of another branch is refused here.
#include "framework/login/login_context.h"
#include "framework/messages/messages.h"
#include "framework/modules/module_entry.h"
#include "framework/routines/strings.h"
#include "modules/common/module_params.h"
#include "modules/qev02500/print_proposal.h"

namespace {

using qev::modules::ParamText;

void Open(const qev::fw::BplParams& params) {
  const qev::fw::Messages texts("TfrmImpOrca");
  qev::modules::RequireParams(params, 5, texts.Msg("PARAM_INVALIDO"));
  const qev::modules::ImpOrcaKey key{ParamText(params, 2), ParamText(params, 0), ParamText(params, 4)};
  if (key.number.empty()) qev::fw::MensErro(texts.Msg("PARAM_INVALIDO"), true);
  const std::string loginBranch = qev::fw::Login().FiliProc;
  if (!loginBranch.empty() && key.branch != loginBranch) {
    qev::fw::MensErro(qev::fw::Format(texts.Msg("OUTRA_FILIAL"), {key.branch, loginBranch}), true);
  }
  qev::modules::ImprimeProposta(key);
}

}  // namespace

QEV_MODULE_EXPORT int qev_module_open(qev::fw::AppContext* context, const char* code,
                                      const qev::fw::BplParams* params) {
  return qev::fw::RunModuleEntry(context, code, params, [](const std::string&, const qev::fw::BplParams& p) { Open(p); });
}
