// Loading "QEV00105": 0 the origin ("Orcamento" from the new-client exit),
// 1 CDFILIAL, 2 NRORCAEVENTO, 3 NRSEQORCAEVE, 4 True from the "Cadastrar
// Cliente" button (the quote is browsed and the dialog saves), 5 the data
// source of the new client's addresses, 6 that of its interlocutors.
#include "framework/messages/messages.h"
#include "framework/modules/module_entry.h"
#include "framework/routines/mens_erro.h"
#include "modules/common/module_params.h"
#include "modules/qev00105/cad_novo_clie_form.h"

namespace {

using qev::modules::ParamText;

void Open(const qev::fw::BplParams& params) {
  const qev::fw::Messages texts("TfrmCadNovoClie");
  qev::modules::RequireParams(params, 7, texts.Msg("PARAM_INVALIDO"));
  qev::modules::CadNovoClieParams p;
  p.origin = ParamText(params, 0);
  p.branch = ParamText(params, 1);
  p.number = ParamText(params, 2);
  p.sequence = ParamText(params, 3);
  p.savesItself = qev::modules::ParamBool(params, 4);
  p.addresses = params[5].AsDataSource();
  p.interlocutors = params[6].AsDataSource();
  if (!p.addresses || !p.interlocutors || !p.addresses->DataSet() || !p.interlocutors->DataSet()) {
    qev::fw::MensErro(texts.Msg("PARAM_INVALIDO"), true);
  }
  qev::modules::CadastraNovoCliente(p);
}

}  // namespace

QEV_MODULE_EXPORT int qev_module_open(qev::fw::AppContext* context, const char* code,
                                      const qev::fw::BplParams* params) {
  return qev::fw::RunModuleEntry(context, code, params, [](const std::string&, const qev::fw::BplParams& p) { Open(p); });
}
