#pragma once

#include <string>

namespace qev::server::texts {

// Texts of the protocol errors; the client shows them as they are. What they
// quote from a request is cut to a short prefix.
inline constexpr size_t kNameBytes = 64;
inline constexpr size_t kDetailBytes = 160;

// The text itself when it is at most max_bytes long, else its first bytes
// (whole UTF-8 characters) and "…".
std::string Excerpt(const std::string& text, size_t max_bytes);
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
std::string NulInText(const std::string& method, size_t index, const std::string& name);
std::string InvalidDate(const std::string& method, size_t index, const std::string& name);
std::string NoSession();
std::string InternalError(const std::string& method);

}  // namespace qev::server::texts
