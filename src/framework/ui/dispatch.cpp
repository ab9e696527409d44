#include "framework/ui/dispatch.h"

#include <exception>

#include "framework/events/abort.h"
#include "framework/messages/framework_messages.h"
#include "framework/ui/app_context.h"
#include "framework/ui/busy_animation.h"
#include "framework/ui/ui.h"

namespace qev::fw {

namespace {

// Hides whatever busy animation the handler left showing.
class BusyDepthRestore {
 public:
  BusyDepthRestore() : depth_(CurrentBusyDepth()) {}
  ~BusyDepthRestore() { RestoreBusyDepth(depth_); }

 private:
  int depth_;
};

}  // namespace

bool Dispatch(const std::function<void()>& handler) {
  BusyDepthRestore restore;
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
