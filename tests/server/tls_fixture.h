#pragma once

#include <filesystem>

namespace qev::server::testing {

// PEM files for a TLS test: an authority, a certificate for 127.0.0.1 it
// signed with its key, and another authority that signed nothing here.
struct TestCertificates {
  std::filesystem::path ca_file;
  std::filesystem::path cert_file;
  std::filesystem::path key_file;
  std::filesystem::path other_ca_file;
};

// Writes them into the folder; valid from an hour ago for a day.
TestCertificates MakeTestCertificates(const std::filesystem::path& folder);

}  // namespace qev::server::testing
