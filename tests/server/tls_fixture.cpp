#include "tls_fixture.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <memory>
#include <stdexcept>

namespace qev::server::testing {

namespace {

using Key = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using Certificate = std::unique_ptr<X509, decltype(&X509_free)>;

// Every key is a new P-256 elliptic-curve key.
Key NewKey() { return Key(EVP_EC_gen("P-256"), &EVP_PKEY_free); }

void AddExtension(X509* cert, X509* issuer, int nid, const char* value) {
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  // The context names issuer and subject so extension values can refer to the signing certificate;
  // no config database is used.
  X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
  X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
  if (extension == nullptr) throw std::runtime_error("certificate extension");
  // X509_add_ext stores a copy, so the local extension is freed right after.
  X509_add_ext(cert, extension, -1);
  X509_EXTENSION_free(extension);
}

// An authority's certificate when issuer is null, else a server's for 127.0.0.1.
Certificate NewCertificate(EVP_PKEY* key, const char* common_name, X509* issuer, EVP_PKEY* issuer_key, long serial) {
  Certificate cert(X509_new(), &X509_free);
  // Version value 2 means an X.509 v3 certificate, which extensions require.
  X509_set_version(cert.get(), 2);
  ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), serial);
  // Valid from an hour ago until 24 hours from now, so small clock differences do not reject it.
  X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
  X509_gmtime_adj(X509_getm_notAfter(cert.get()), 24 * 3600);
  X509_set_pubkey(cert.get(), key);
  X509_NAME* name = X509_get_subject_name(cert.get());
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(common_name), -1, -1,
                             0);
  // With no issuer the certificate signs itself, and its issuer name is its own subject.
  X509* signer = issuer != nullptr ? issuer : cert.get();
  X509_set_issuer_name(cert.get(), X509_get_subject_name(signer));
  if (issuer == nullptr) {
    // An authority needs critical CA:TRUE and the keyCertSign usage to be accepted as an issuer.
    AddExtension(cert.get(), signer, NID_basic_constraints, "critical,CA:TRUE");
    AddExtension(cert.get(), signer, NID_key_usage, "critical,keyCertSign,cRLSign");
  } else {
    AddExtension(cert.get(), signer, NID_basic_constraints, "CA:FALSE");
    AddExtension(cert.get(), signer, NID_subject_alt_name, "IP:127.0.0.1");
    AddExtension(cert.get(), signer, NID_ext_key_usage, "serverAuth");
  }
  if (X509_sign(cert.get(), issuer_key != nullptr ? issuer_key : key, EVP_sha256()) == 0) {
    throw std::runtime_error("certificate signature");
  }
  return cert;
}

void WritePem(const std::filesystem::path& file, X509* cert, EVP_PKEY* key) {
  std::FILE* out = std::fopen(file.c_str(), "w");
  if (out == nullptr) throw std::runtime_error("cannot write " + file.string());
  // A non-null certificate is written as a certificate; otherwise the key is written as an
  // unencrypted private key.
  bool written = cert != nullptr ? PEM_write_X509(out, cert) == 1
                                 : PEM_write_PrivateKey(out, key, nullptr, nullptr, 0, nullptr, nullptr) == 1;
  // The file is closed before the check, so it is closed on failure too.
  std::fclose(out);
  if (!written) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace

TestCertificates MakeTestCertificates(const std::filesystem::path& folder) {
  Key ca_key = NewKey();
  // Serials 1, 2 and 3 keep the three certificates distinct.
  Certificate ca = NewCertificate(ca_key.get(), "qev test authority", nullptr, nullptr, 1);
  Key server_key = NewKey();
  Certificate server = NewCertificate(server_key.get(), "127.0.0.1", ca.get(), ca_key.get(), 2);
  Key other_key = NewKey();
  Certificate other = NewCertificate(other_key.get(), "qev test authority", nullptr, nullptr, 3);

  // The four paths fill TestCertificates in field order: ca_file, cert_file, key_file and
  // other_ca_file.
  TestCertificates files{folder / "ca.pem", folder / "server.pem", folder / "server.key", folder / "other-ca.pem"};
  WritePem(files.ca_file, ca.get(), nullptr);
  WritePem(files.cert_file, server.get(), nullptr);
  WritePem(files.key_file, nullptr, server_key.get());
  WritePem(files.other_ca_file, other.get(), nullptr);
  return files;
}

}  // namespace qev::server::testing
