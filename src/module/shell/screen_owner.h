#pragma once

#include <memory>

namespace qev::module {

class TfrmOrcaFesta;

// The module owns its one screen; frmOrcaFesta points at it.
void AdoptScreen(std::unique_ptr<TfrmOrcaFesta> screen);
// Destroys the screen (if any) and clears frmOrcaFesta.
void ReleaseScreen();

}  // namespace qev::module
