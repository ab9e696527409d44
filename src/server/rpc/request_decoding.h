#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/variant.h"
#include "server/rpc/method_registry.h"

namespace qev::server {

// Reading a JSON-RPC request body into checked arguments. Each step throws
// RpcFault with the protocol code and a text for the user; nothing here
// touches a session or the database, so hostile bodies end here.

// The request object; -32700 when the body is not JSON, -32600 when nested too deep.
nlohmann::json ParseRequest(const std::string& body);
// The id of a well-formed request; -32600 for anything that is not one.
nlohmann::json RequestId(const nlohmann::json& request);
// The id when the request has a usable one, else null (for error answers).
nlohmann::json IdOrNull(const nlohmann::json& request);
// The arguments decoded and checked against the method's declaration: their
// number and kinds, no NUL character in any text, a number given as a date
// within 0001..9999.
// -32602 otherwise.
std::vector<Variant> DecodeArgs(const std::string& method, const std::vector<ArgSpec>& specs,
                                const nlohmann::json& request);

}  // namespace qev::server
