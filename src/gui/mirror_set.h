#pragma once

#include <vector>

namespace qev::fw {
class Form;
}

namespace qev::gui {

class FormMirror;

// The forms mirrored on screen now. The controls send no notifications, so
// after every gesture and before every question to the user the host
// re-reads all of them: a gesture on a dialog may change the screen behind it.
class MirrorSet {
 public:
  void Add(FormMirror* mirror);
  void Remove(FormMirror* mirror);
  FormMirror* Find(const fw::Form& form) const;
  void RefreshAll();

 private:
  std::vector<FormMirror*> mirrors_;
};

}  // namespace qev::gui
