#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/variant.h"

namespace qev::fw {

// The client's half of the JSON-RPC form (docs/protocol.md).
std::string EncodeRequest(int64_t id, const std::string& method, const std::vector<Variant>& args);

// Reads a response: gives the result value and writes every argument back
// from "refs" (all of them or, when anything is unreadable, none). Throws
// ServerError with the server's text for an error response and TransportError
// for an answer that is not a response to the request.
Variant DecodeResponse(const std::string& text, int64_t id, std::vector<Variant>& args);

}  // namespace qev::fw
