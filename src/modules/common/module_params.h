#pragma once

// What the sibling modules share: reading the parameter array LoadBPL hands
// over, and the export of the module entry.

#include <string>

#include "framework/modules/bpl_params.h"
#include "framework/routines/mens_erro.h"

#define QEV_MODULE_EXPORT extern "C" __attribute__((visibility("default")))

namespace qev::modules {

// A parameter array that lacks what a module needs: the caller's fault, shown
// to the user as the module's own text.
inline void RequireParams(const fw::BplParams& params, size_t count, const std::string& text) {
  if (params.size() < count) fw::MensErro(text, true);
}

inline std::string ParamText(const fw::BplParams& params, size_t index) {
  return index < params.size() && !params[index].IsObject() ? params[index].Value().AsString() : std::string();
}

inline bool ParamBool(const fw::BplParams& params, size_t index) {
  return index < params.size() && !params[index].IsObject() && !params[index].Value().IsNull() &&
         params[index].Value().AsBoolean();
}

}  // namespace qev::modules
