// libFuzzer target: a request body as it reaches the server, through the
// request decoding up to checked arguments and back to JSON. Refusals
// (RpcFault) are the expected outcome of bad input; anything else that
// escapes, or any memory or undefined-behaviour fault, is a finding.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/json_codec.h"
#include "server/rpc/method_registry.h"
#include "server/rpc/request_decoding.h"
#include "server/rpc/rpc_error.h"

namespace {

using qev::Variant;
using qev::VariantError;
using namespace qev::server;

// Any value, then a slot that may be a date as the quote list's filters are,
// alternately, for as many arguments as the request sends.
std::vector<ArgSpec> SpecsFor(const nlohmann::json& request) {
  auto params = request.find("params");
  size_t count = params != request.end() && params->is_array() ? params->size() : 0;
  std::vector<ArgSpec> specs;
  for (size_t i = 0; i < count; ++i) {
    specs.push_back(i % 2 == 0 ? ArgAny("VALOR") : ArgSpec{"DATA", kArgDate | kArgNumber | kArgString | kArgNull});
  }
  return specs;
}

void Use(const Variant& value) {
  (void)qev::ToJson(value).dump();
  try {
    if (value.IsNumber()) (void)value.AsDateTime().Year();
    if (value.IsNumber()) (void)value.AsInteger();
  } catch (const VariantError&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string body(reinterpret_cast<const char*>(data), size);
  try {
    nlohmann::json request = ParseRequest(body);
    RequestId(request);
    std::vector<Variant> args = DecodeArgs(request["method"].get<std::string>(), SpecsFor(request), request);
    for (const Variant& arg : args) Use(arg);
  } catch (const RpcFault&) {
  }
  return 0;
}
