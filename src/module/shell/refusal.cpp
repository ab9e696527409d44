/*
 * Refuse shows the text with MensErro(text, false), switches to the page only when another page is
 * active, focuses the field only when focus is elsewhere, and then calls fw::Abort.
 */
#include "module/shell/refusal.h"

#include "framework/events/abort.h"
#include "framework/routines/mens_erro.h"
#include "module/shell/orca_festa_form.h"

namespace qev::module {

void Refuse(TfrmOrcaFesta& f, fw::Control& field, const std::string& text, fw::TabSheet* page) {
  fw::MensErro(text, false);
  if (page && f.pgcPadrao.ActivePage() != page) f.ShowPage(*page);
  if (field.CanFocus() && f.ActiveControl() != &field) f.FocusControl(field);
  fw::Abort();
}

}  // namespace qev::module
