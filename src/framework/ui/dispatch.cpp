/*
 * Runs one event handler inside a try that sorts exceptions into silent, shown and rethrown ones.
 * A scope guard returns the busy animation to the depth it had before.
 */
#include "framework/ui/dispatch.h"

#include <exception>

#include "core/scope_exit.h"
#include "framework/events/abort.h"
#include "framework/messages/framework_messages.h"
#include "framework/ui/app_context.h"
#include "framework/ui/busy_animation.h"
#include "framework/ui/ui.h"

namespace qev::fw {

bool Dispatch(const std::function<void()>& handler) {
  // Hides whatever busy animation the handler left showing.
  ScopeExit restore([depth = CurrentBusyDepth()] { RestoreBusyDepth(depth); });
  try {
    handler();
    return true;
  } catch (const EAbort&) {
    return false;
  } catch (const UiScriptError&) {
    throw;
  } catch (const std::exception& e) {
    CurrentUi().ShowError(e.what());
    return false;
  } catch (...) {
    CurrentUi().ShowError(FwMsg("Erro_Desconhecido"));
    return false;
  }
}

}  // namespace qev::fw
