#include "server/rpc/rpc_texts.h"

namespace qev::server::texts {

std::string MalformedJson(const std::string& detail) {
  return "Requisição inválida: o corpo não é um JSON válido (" + detail + ").";
}

std::string NotARequest() {
  return "Requisição inválida: esperado um objeto JSON-RPC 2.0 com \"jsonrpc\": \"2.0\", \"id\", \"method\" e "
         "\"params\".";
}

std::string BatchNotAccepted() { return "Requisição inválida: chamadas em lote não são aceitas."; }

std::string MissingId() { return "Requisição inválida: falta o identificador \"id\" da chamada."; }

std::string ParamsNotPositional() { return "Requisição inválida: os parâmetros devem ser uma lista posicional."; }

std::string UnknownModule(const std::string& module) { return "Módulo remoto desconhecido: " + module + "."; }

std::string UnknownMethod(const std::string& module, const std::string& method) {
  return "Método desconhecido: " + module + "." + method + ".";
}

std::string WrongArity(const std::string& method, size_t expected, size_t received) {
  return "O método " + method + " espera " + std::to_string(expected) + " argumento(s); recebeu " +
         std::to_string(received) + ".";
}

std::string WrongArgKind(const std::string& method, size_t index, const std::string& name, const std::string& expected,
                         const std::string& received) {
  return "Argumento " + std::to_string(index + 1) + " (" + name + ") do método " + method + " deve ser " + expected +
         "; recebeu " + received + ".";
}

std::string MalformedArg(const std::string& method, size_t index, const std::string& detail) {
  return "Argumento " + std::to_string(index + 1) + " do método " + method + " inválido: " + detail;
}

std::string NoSession() { return "Sessão inválida ou expirada. Entre novamente no sistema."; }

std::string InternalError(const std::string& method) {
  return "Erro interno do servidor ao executar " + method + ". Tente novamente; se persistir, contate o suporte.";
}

}  // namespace qev::server::texts
