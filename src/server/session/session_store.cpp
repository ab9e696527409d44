/*
 * Makes a session token: 32 bytes from libsodium's random source, written as 64 lowercase hex
 * digits.
 */
#include "server/session/session_store.h"

#include <sodium.h>

#include <stdexcept>

namespace qev::server {

std::string NewToken() {
  if (sodium_init() < 0) throw std::runtime_error("libsodium could not be initialised");
  unsigned char bytes[32];
  randombytes_buf(bytes, sizeof bytes);
  char hex[sizeof bytes * 2 + 1];
  sodium_bin2hex(hex, sizeof hex, bytes, sizeof bytes);
  return hex;
}

}  // namespace qev::server
