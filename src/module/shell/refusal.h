#pragma once

#include <string>

namespace qev::fw {
class Control;
class TabSheet;
}  // namespace qev::fw

namespace qev::module {

class TfrmOrcaFesta;

// Refuses what the user typed: shows the text as an error, makes the page
// active (when given), focuses the field when it can take the focus, and
// aborts the running operation.
[[noreturn]] void Refuse(TfrmOrcaFesta& f, fw::Control& field, const std::string& text, fw::TabSheet* page);

}  // namespace qev::module
