/*
 * Error and choice boxes, shown through the Ui of the installed context.
 */
#include "framework/routines/mens_erro.h"

#include "framework/events/abort.h"
#include "framework/ui/app_context.h"
#include "framework/ui/ui.h"

namespace qev::fw {

void MensErro(const std::string& text, bool abort) {
  CurrentUi().ShowError(text);
  if (abort) Abort();
}

int AskChoices(const std::string& text, const std::vector<std::string>& captions) {
  const int index = CurrentUi().AskChoice(text, captions);
  // Any index outside the captions, negative included, counts as no choice; the offset of 10 keeps
  // answers apart from the mr* codes 0 to 7.
  if (index < 0 || static_cast<size_t>(index) >= captions.size()) return mrCancel;
  return 10 + index;
}

}  // namespace qev::fw
