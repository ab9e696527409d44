#pragma once

#include <string>

namespace qev::db {

// Argon2id hash of a password in the self-describing text form (salt and
// limits included), for OPERADOR.DSHASHSENHA.
std::string HashPassword(const std::string& password);
// True when the password matches a hash made by HashPassword.
bool VerifyPassword(const std::string& hash, const std::string& password);

// The 10-character form kept in OPERADOR.CDSENHOPER, which the operator
// authorisation dialog compares: the first ten hex digits of SHA-256 over
// "qev-senha:" and the password in upper case. Never the password itself.
std::string OperatorPasswordDigest(const std::string& password);

}  // namespace qev::db
