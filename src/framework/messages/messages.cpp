/*
 * Binds a catalogue by name and looks up its texts, throwing CatalogueError for a missing
 * catalogue or key.
 */
#include "framework/messages/messages.h"

#include "framework/ui/app_context.h"

namespace qev::fw {

void Messages::Load(const std::string& catalogue) {
  auto found = FindCatalogue(catalogue);
  if (!found) throw CatalogueError("message catalogue '" + catalogue + "' does not exist");
  // Assigned only after the lookup succeeds, so a failed Load keeps the catalogue already bound.
  catalogue_ = std::move(found);
}

std::string Messages::CatalogueName() const { return catalogue_ ? catalogue_->Name() : std::string(); }

bool Messages::Has(const std::string& key) const { return catalogue_ && catalogue_->Find(key); }

const std::string& Messages::Msg(const std::string& key) const {
  if (!catalogue_) throw CatalogueError("message key '" + key + "' asked of a catalogue that was never loaded");
  const std::string* text = catalogue_->Find(key);
  if (!text) throw CatalogueError("message key '" + key + "' is not in catalogue '" + catalogue_->Name() + "'");
  // The reference points into the shared catalogue held by catalogue_.
  return *text;
}

int Messages::ShowMsg(const std::string& key, MsgDlgType type, unsigned buttons, int helpContext) const {
  // Msg throws before any dialog opens when the key is missing.
  return CurrentUi().MessageDlg(Msg(key), type, buttons, helpContext);
}

}  // namespace qev::fw
