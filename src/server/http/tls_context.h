#pragma once

#include <memory>
#include <string>

typedef struct ssl_ctx_st SSL_CTX;

namespace qev::server {

// The server's TLS identity: a certificate chain and its private key (PEM
// files), TLS 1.2 or later.
class TlsContext {
 public:
  // Throws std::runtime_error naming the file that cannot be used.
  TlsContext(const std::string& cert_file, const std::string& key_file);
  ~TlsContext();
  TlsContext(const TlsContext&) = delete;
  TlsContext& operator=(const TlsContext&) = delete;

  SSL_CTX* get() const { return ctx_; }

 private:
  SSL_CTX* ctx_ = nullptr;
};

}  // namespace qev::server
