// Delete. Every deletion must reach the server; until deleting is built the
// button refuses, so that nothing vanishes from the screen that is still
// stored (the base screen's default would remove the row locally only).
#include "framework/routines/mens_erro.h"
#include "module/shell/orca_festa_form.h"

namespace qev::module {

void TfrmOrcaFesta::sbtExcluirClick() { fw::MensErro(Msg("EXCLUSAO_INDISP"), true); }

}  // namespace qev::module
