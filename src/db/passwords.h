#pragma once

#include <string>

namespace qev::db {

// Argon2id hash of a password in the self-describing text form (salt and
// limits included), for OPERADOR.DSHASHSENHA.
std::string HashPassword(const std::string& password);
// True when the password matches a hash made by HashPassword.
bool VerifyPassword(const std::string& hash, const std::string& password);

}  // namespace qev::db
