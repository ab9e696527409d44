#pragma once

#include <string>

namespace qev::server::texts {

// Texts of the protocol errors; the client shows them as they are.
std::string MalformedJson(const std::string& detail);
std::string NotARequest();
std::string BatchNotAccepted();
std::string MissingId();
std::string ParamsNotPositional();
std::string UnknownModule(const std::string& module);
std::string UnknownMethod(const std::string& module, const std::string& method);
std::string WrongArity(const std::string& method, size_t expected, size_t received);
std::string WrongArgKind(const std::string& method, size_t index, const std::string& name, const std::string& expected,
                         const std::string& received);
std::string MalformedArg(const std::string& method, size_t index, const std::string& detail);
std::string NoSession();
std::string InternalError(const std::string& method);

}  // namespace qev::server::texts
