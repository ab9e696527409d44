/*
 * Builds the Portuguese texts of the protocol errors, each returned ready to show. Any part copied
 * from a request, such as a parser detail or a module or method name, passes through Excerpt
 * first, so it adds at most kNameBytes or kDetailBytes bytes plus the ellipsis.
 */
#include "server/rpc/rpc_texts.h"

namespace qev::server::texts {

// The result can be up to max_bytes plus the three bytes of the UTF-8 ellipsis.
std::string Excerpt(const std::string& text, size_t max_bytes) {
  if (text.size() <= max_bytes) return text;
  size_t cut = max_bytes;
  // Never end inside a UTF-8 sequence.
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return text.substr(0, cut) + "…";
}

std::string MalformedJson(const std::string& detail) {
  return "Requisição inválida: o corpo não é um JSON válido (" + Excerpt(detail, kDetailBytes) + ").";
}

std::string NotARequest() {
  return "Requisição inválida: esperado um objeto JSON-RPC 2.0 com \"jsonrpc\": \"2.0\", \"id\", \"method\" e "
         "\"params\".";
}

std::string BatchNotAccepted() { return "Requisição inválida: chamadas em lote não são aceitas."; }

std::string MissingId() { return "Requisição inválida: falta o identificador \"id\" da chamada."; }

std::string ParamsNotPositional() { return "Requisição inválida: os parâmetros devem ser uma lista posicional."; }

std::string UnknownModule(const std::string& module) {
  return "Módulo remoto desconhecido: " + Excerpt(module, kNameBytes) + ".";
}

std::string UnknownMethod(const std::string& module, const std::string& method) {
  return "Método desconhecido: " + Excerpt(module, kNameBytes) + "." + Excerpt(method, kNameBytes) + ".";
}

std::string WrongArity(const std::string& method, size_t expected, size_t received) {
  // The counts are printed in decimal as given. The method name is inserted whole, not excerpted.
  return "O método " + method + " espera " + std::to_string(expected) + " argumento(s); recebeu " +
         std::to_string(received) + ".";
}

std::string WrongArgKind(const std::string& method, size_t index, const std::string& name, const std::string& expected,
                         const std::string& received) {
  // index is zero-based here and shown one-based, so index 0 prints as "Argumento 1".
  return "Argumento " + std::to_string(index + 1) + " (" + name + ") do método " + method + " deve ser " + expected +
         "; recebeu " + received + ".";
}

std::string MalformedArg(const std::string& method, size_t index, const std::string& detail) {
  return "Argumento " + std::to_string(index + 1) + " do método " + method + " inválido: " +
         Excerpt(detail, kDetailBytes);
}

std::string NulInText(const std::string& method, size_t index, const std::string& name) {
  return "Argumento " + std::to_string(index + 1) + " (" + name + ") do método " + method +
         " inválido: o texto contém o caractere nulo.";
}

std::string InvalidDate(const std::string& method, size_t index, const std::string& name) {
  return "Argumento " + std::to_string(index + 1) + " (" + name + ") do método " + method +
         " inválido: não é uma data entre 01/01/0001 e 31/12/9999.";
}

std::string NoSession() { return "Sessão inválida ou expirada. Entre novamente no sistema."; }

std::string InternalError(const std::string& method) {
  return "Erro interno do servidor ao executar " + method + ". Tente novamente; se persistir, contate o suporte.";
}

}  // namespace qev::server::texts
