#pragma once

#include <functional>
#include <string>

#include "framework/modules/bpl_params.h"

namespace qev::fw {

class AppContext;

// The entry every module library exports under the name kModuleEntrySymbol:
//   extern "C" int qev_module_open(qev::fw::AppContext* context, const char* code,
//                                  const qev::fw::BplParams* params);
// It installs the host's context in the library's copy of the framework, opens
// the module and returns 0, or non-zero when the module failed (after showing
// why). It never throws.
using ModuleOpenFn = int (*)(AppContext* context, const char* code, const BplParams* params);
inline constexpr const char* kModuleEntrySymbol = "qev_module_open";

// The body of a module entry: installs the context and runs open under the
// dispatcher's rules (a silent abort or an error shown as a message box give
// a non-zero result).
int RunModuleEntry(AppContext* context, const char* code, const BplParams* params,
                   const std::function<void(const std::string& code, const BplParams& params)>& open);

}  // namespace qev::fw
