// Loading "QEV00610": 0 the offending rows (a dataset of the caller), 1 the
// text that heads them.
#include "framework/messages/messages.h"
#include "framework/modules/module_entry.h"
#include "framework/routines/mens_erro.h"
#include "modules/common/module_params.h"
#include "modules/qev00610/prod_insu_form.h"

namespace {

// Parameter 0 must be a dataset, and parameter 1 is the heading text.
void Open(const qev::fw::BplParams& params) {
  const qev::fw::Messages texts("TfrmProdInsu");
  // The empty check keeps params[0] from being read when nothing was passed.
  qev::fw::ClientDataSet* rows = params.empty() ? nullptr : params[0].AsDataSet();
  // A missing or non-dataset first parameter is reported as PARAM_INVALIDO.
  if (!rows) qev::fw::MensErro(texts.Msg("PARAM_INVALIDO"), true);
  qev::modules::MostraProdInsu(*rows, qev::modules::ParamText(params, 1));
}

}  // namespace

QEV_MODULE_EXPORT int qev_module_open(qev::fw::AppContext* context, const char* code,
                                      const qev::fw::BplParams* params) {
  // The module code is ignored, since this entry opens only the product list.
  return qev::fw::RunModuleEntry(context, code, params, [](const std::string&, const qev::fw::BplParams& p) { Open(p); });
}
