/*
 * Wraps a module library's exported entry: it installs the host context, opens the module under
 * Dispatch and turns every outcome into 0 or 1.
 */
#include "framework/modules/module_entry.h"

#include "framework/ui/app_context.h"
#include "framework/ui/dispatch.h"

namespace qev::fw {

int RunModuleEntry(AppContext* context, const char* code, const BplParams* params,
                   const std::function<void(const std::string& code, const BplParams& params)>& open) {
  try {
    if (!context) return 1;
    AppContext::Install(context);
    static const BplParams kNoParams;
    const std::string moduleCode = code ? code : "";
    return Dispatch([&] { open(moduleCode, params ? *params : kNoParams); }) ? 0 : 1;
  } catch (...) {
    return 1;
  }
}

}  // namespace qev::fw
