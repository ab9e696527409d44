// Enabling of the toolbar by the state of the quote. The record buttons
// follow the base screen's rules and the processing button its own; the
// rules of the other buttons (edit modes) join here.
#include "module/shell/orca_festa_form.h"

namespace qev::module {

void TfrmOrcaFesta::HabilitaBotoes() {
  HabilitaBotoesPadrao();
  HabilitaProcOrca();
}

}  // namespace qev::module
