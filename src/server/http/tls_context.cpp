/*
 * Builds an OpenSSL server context from PEM certificate-chain and key files, requiring TLS 1.2 or
 * later, and frees that context in the destructor.
 */
#include "server/http/tls_context.h"

#include <openssl/err.h>
#include <openssl/ssl.h>

#include <stdexcept>

namespace qev::server {

namespace {

std::string LastSslError() {
  char text[256] = {};
  // ERR_get_error takes the earliest queued error; 256 bytes bound its text.
  ERR_error_string_n(ERR_get_error(), text, sizeof text);
  return text;
}

}  // namespace

TlsContext::TlsContext(const std::string& cert_file, const std::string& key_file) {
  ctx_ = SSL_CTX_new(TLS_server_method());
  if (ctx_ == nullptr) throw std::runtime_error("TLS cannot be set up: " + LastSslError());
  SSL_CTX_set_min_proto_version(ctx_, TLS1_2_VERSION);
  SSL_CTX_set_options(ctx_, SSL_OP_NO_COMPRESSION | SSL_OP_NO_RENEGOTIATION);
  // Partial writes let a write return after part of the buffer is sent, and the moving-buffer mode
  // lets a retry pass a different address.
  SSL_CTX_set_mode(ctx_, SSL_MODE_ENABLE_PARTIAL_WRITE | SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);
  if (SSL_CTX_use_certificate_chain_file(ctx_, cert_file.c_str()) != 1) {
    std::string error = LastSslError();
    // The context is freed here because the destructor never runs after a constructor throws.
    SSL_CTX_free(ctx_);
    throw std::runtime_error("cannot use the certificate " + cert_file + ": " + error);
  }
  if (SSL_CTX_use_PrivateKey_file(ctx_, key_file.c_str(), SSL_FILETYPE_PEM) != 1 ||
      SSL_CTX_check_private_key(ctx_) != 1) {
    std::string error = LastSslError();
    SSL_CTX_free(ctx_);
    throw std::runtime_error("cannot use the private key " + key_file + ": " + error);
  }
}

TlsContext::~TlsContext() { SSL_CTX_free(ctx_); }

}  // namespace qev::server
