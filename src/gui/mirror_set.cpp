#include "gui/mirror_set.h"

#include <QPointer>
#include <algorithm>

#include "gui/form_mirror.h"

namespace qev::gui {

void MirrorSet::Add(FormMirror* mirror) {
  if (std::find(mirrors_.begin(), mirrors_.end(), mirror) == mirrors_.end()) mirrors_.push_back(mirror);
}

void MirrorSet::Remove(FormMirror* mirror) { std::erase(mirrors_, mirror); }

FormMirror* MirrorSet::Find(const fw::Form& form) const {
  for (FormMirror* mirror : mirrors_) {
    if (&mirror->Form() == &form) return mirror;
  }
  return nullptr;
}

void MirrorSet::RefreshAll() {
  // A refresh may close a dialog (its modal result is set), which removes its mirror.
  std::vector<QPointer<FormMirror>> mirrors(mirrors_.begin(), mirrors_.end());
  for (const auto& mirror : mirrors) {
    if (mirror) mirror->Refresh();
  }
}

}  // namespace qev::gui
