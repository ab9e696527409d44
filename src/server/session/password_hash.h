#pragma once

#include <string>

namespace qev::server {

// Argon2id hash in the self-describing text form ("$argon2id$v=19$m=...").
std::string HashPassword(const std::string& password);
// True when the password matches the stored hash; false for a malformed hash.
bool VerifyPassword(const std::string& stored_hash, const std::string& password);
// True when the text is an Argon2id hash (as opposed to a legacy plain value).
bool IsPasswordHash(const std::string& text);

}  // namespace qev::server
