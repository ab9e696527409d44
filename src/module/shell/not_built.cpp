/*
 * Gives each listed action a hint and a click that show the Nao_Disponivel text filled with the
 * button's caption. A button that already has an OnClick keeps it.
 */
#include "module/shell/not_built.h"

#include "framework/routines/strings.h"
#include "framework/ui/app_context.h"
#include "module/shell/orca_festa_form.h"

namespace qev::module {

void AnnounceNotBuiltActions(TfrmOrcaFesta& f) {
  for (std::string_view name : kNotBuiltActions) {
    fw::Control& button = f.Get<fw::Control>(std::string(name));
    if (button.OnClick) continue;  // built meanwhile
    const std::string text = fw::Format(f.Msg("Nao_Disponivel"), {button.Caption()});
    button.Hint = text;
    button.OnClick = [text](fw::Control&) { fw::CurrentUi().ShowInfo(text); };
  }
}

}  // namespace qev::module
