// The entries the host calls: the screen, the dialogs, and the module entry
// of sibling-module loading.
#include "framework/modules/module_entry.h"

#include <memory>

#include "framework/forms/form.h"
#include "framework/ui/app_context.h"
#include "framework/ui/dispatch.h"
#include "module/header/filter_dialog.h"
#include "module/shell/module_globals.h"
#include "module/shell/orca_festa_form.h"
#include "module/shell/screen_owner.h"

#define QEV_EXPORT extern "C" __attribute__((visibility("default")))

namespace qev::module {

namespace {

// Creates the screen once; a screen whose window was freed is made again.
void OpenScreen() {
  if (!Globals().boIdCriado || !frmOrcaFesta || frmOrcaFesta->Released()) {
    ReleaseScreen();
    AdoptScreen(fw::CreateForm<TfrmOrcaFesta>());
    Globals().boIdCriado = true;
  }
  frmOrcaFesta->State = fw::WindowState::Maximized;
  frmOrcaFesta->Show();
}

}  // namespace

}  // namespace qev::module

// Opens the quote screen (or brings it back). Errors are shown, never thrown.
QEV_EXPORT void CriaLancOrcaFesta() {
  try {
    if (!qev::fw::AppContext::Installed()) return;
    qev::fw::Dispatch(qev::module::OpenScreen);
  } catch (...) {
  }
}

QEV_EXPORT void IniProc() { CriaLancOrcaFesta(); }

// The quote filter over the criteria of a quote screen; the dialog's modal
// result as a number (DialogResult: 1 confirmed, 2 cancelled), 0 when it
// could not be shown.
QEV_EXPORT int CriaFiltroOrcaFestaTela(qev::module::TfrmOrcaFesta* tela) {
  int result = 0;
  try {
    if (!tela || !qev::fw::AppContext::Installed()) return 0;
    qev::fw::Dispatch([&] {
      result = static_cast<int>(qev::module::CriaFiltroOrcaFesta(tela->criteria, tela->medCdFilial.Text()));
    });
  } catch (...) {
  }
  return result;
}

// Loading the module as a sibling ("QEV00100") opens the screen.
QEV_EXPORT int qev_module_open(qev::fw::AppContext* context, const char* code, const qev::fw::BplParams* params) {
  return qev::fw::RunModuleEntry(context, code, params,
                                 [](const std::string&, const qev::fw::BplParams&) { qev::module::OpenScreen(); });
}
