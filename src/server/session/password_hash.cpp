/*
 * Hashes and checks passwords with libsodium's Argon2id at the interactive limits, initialising
 * the library on each call.
 */
#include "server/session/password_hash.h"

#include <sodium.h>

#include <stdexcept>

namespace qev::server {

namespace {

void InitSodium() {
  if (sodium_init() < 0) throw std::runtime_error("libsodium could not be initialised");
}

}  // namespace

std::string HashPassword(const std::string& password) {
  InitSodium();
  char out[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str_alg(out, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                            crypto_pwhash_MEMLIMIT_INTERACTIVE, crypto_pwhash_ALG_ARGON2ID13) != 0) {
    throw std::runtime_error("out of memory while hashing a password");
  }
  return out;
}

bool VerifyPassword(const std::string& stored_hash, const std::string& password) {
  InitSodium();
  // A stored text that is not Argon2id, or too long for libsodium's hash-string buffer, gives
  // false before verification runs.
  if (!IsPasswordHash(stored_hash) || stored_hash.size() >= crypto_pwhash_STRBYTES) return false;
  return crypto_pwhash_str_verify(stored_hash.c_str(), password.data(), password.size()) == 0;
}

bool IsPasswordHash(const std::string& text) { return text.rfind("$argon2id$", 0) == 0; }

}  // namespace qev::server
