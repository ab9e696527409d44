/*
 * Hashes and checks passwords with libsodium's crypto_pwhash string functions, initialising the
 * library once per process before either call.
 */
#include "db/passwords.h"

#include <sodium.h>

#include <cctype>
#include <mutex>
#include <stdexcept>

namespace qev::db {

namespace {

void InitSodium() {
  // call_once runs sodium_init a single time even with concurrent callers; if the lambda throws,
  // the flag stays unset and the next call tries again.
  static std::once_flag once;
  std::call_once(once, [] {
    if (sodium_init() < 0) throw std::runtime_error("libsodium cannot be initialised");
  });
}

}  // namespace

std::string HashPassword(const std::string& password) {
  InitSodium();
  char out[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str(out, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                        crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0) {
    throw std::runtime_error("out of memory while hashing a password");
  }
  // The NUL-terminated text in the buffer becomes the returned string.
  return out;
}

bool VerifyPassword(const std::string& hash, const std::string& password) {
  InitSodium();
  return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

}  // namespace qev::db
