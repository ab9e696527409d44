/*
 * Keeps the module's shared state: one ModuleState returned by Globals, and the single quote
 * screen held by a function-local unique_ptr with frmOrcaFesta as its plain pointer. AdoptScreen
 * and ReleaseScreen set both together, so frmOrcaFesta points to the owned screen or is null.
 */
#include "module/shell/module_globals.h"

#include <memory>

#include "module/shell/orca_festa_form.h"
#include "module/shell/screen_owner.h"

namespace qev::module {

TfrmOrcaFesta* frmOrcaFesta = nullptr;

ModuleState& Globals() {
  static ModuleState state;
  return state;
}

const std::string bost[2] = {"", "T"};

namespace {

std::unique_ptr<TfrmOrcaFesta>& Owner() {
  static std::unique_ptr<TfrmOrcaFesta> owner;
  return owner;
}

}  // namespace

void AdoptScreen(std::unique_ptr<TfrmOrcaFesta> screen) {
  Owner() = std::move(screen);
  frmOrcaFesta = Owner().get();
}

void ReleaseScreen() {
  // The pointer goes first: the screen's destruction must not find itself.
  std::unique_ptr<TfrmOrcaFesta> old = std::move(Owner());
  frmOrcaFesta = nullptr;
  old.reset();
}

void ResetModuleForTesting() {
  ReleaseScreen();
  // Assigning a default-constructed value puts every field back to its initializer.
  Globals() = ModuleState{};
}

}  // namespace qev::module
