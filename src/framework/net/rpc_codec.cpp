/*
 * Builds JSON-RPC 2.0 request text and checks a response against the request it answers. An error
 * object becomes ServerError. Malformed or mismatched text becomes TransportError. A good result
 * gives the payload and replaces the arguments with the written-back values.
 */
#include "framework/net/rpc_codec.h"

#include <nlohmann/json.hpp>

#include "core/json_codec.h"
#include "framework/net/server_error.h"

namespace qev::fw {

namespace {

using nlohmann::json;

[[noreturn]] void Unreadable(const std::string& detail) {
  throw TransportError("Resposta inválida do servidor de aplicação: " + detail + ".");
}

json Parse(const std::string& text) {
  try {
    return json::parse(text);
  } catch (const json::parse_error& e) {
    // Unreadable never returns, so control cannot fall off the end of this function.
    Unreadable(e.what());
  }
}

void ThrowServerError(const json& error) {
  auto code = error.find("code");
  auto message = error.find("message");
  if (code == error.end() || !code->is_number_integer() || message == error.end() || !message->is_string()) {
    Unreadable("erro sem código ou mensagem");
  }
  throw ServerError(code->get<int>(), message->get<std::string>());
}

}  // namespace

std::string EncodeRequest(int64_t id, const std::string& method, const std::vector<Variant>& args) {
  json params = json::array();
  for (const Variant& arg : args) params.push_back(ToJson(arg));
  json request = {{"jsonrpc", "2.0"}, {"id", id}, {"method", method}, {"params", std::move(params)}};
  return request.dump();
}

Variant DecodeResponse(const std::string& text, int64_t id, std::vector<Variant>& args) {
  json response = Parse(text);
  if (!response.is_object()) Unreadable("não é um objeto JSON-RPC");
  auto error = response.find("error");
  // The error object is raised before the id is compared, so an error answer with a missing or
  // different id still reaches the user as ServerError.
  if (error != response.end() && error->is_object()) ThrowServerError(*error);
  auto answered = response.find("id");
  if (answered == response.end() || *answered != json(id)) Unreadable("identificador de chamada diferente");
  auto result = response.find("result");
  if (result == response.end() || !result->is_object()) Unreadable("sem resultado");
  auto value = result->find("value");
  auto refs = result->find("refs");
  // refs must hold exactly one entry per argument sent; for a call with two arguments, a refs
  // array of three is rejected.
  if (value == result->end() || refs == result->end() || !refs->is_array() || refs->size() != args.size()) {
    Unreadable("resultado sem valor ou sem os argumentos da chamada");
  }
  try {
    Variant payload = VariantFromJson(*value);
    std::vector<Variant> written;
    written.reserve(args.size());
    for (const auto& ref : *refs) written.push_back(VariantFromJson(ref));
    // Every ref is converted into a separate vector first, so a failed conversion leaves the
    // caller's args as they were.
    args = std::move(written);
    return payload;
  } catch (const VariantError& e) {
    Unreadable(e.what());
  }
}

}  // namespace qev::fw
