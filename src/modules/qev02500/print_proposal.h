#pragma once

#include <string>

#include "modules/qev02500/proposal.h"

namespace qev::modules {

// The quote printed: its key as the caller hands it over.
struct ImpOrcaKey {
  std::string branch;
  std::string number;
  std::string sequence;
};

// Reads the quote's proposal from the server (the session's branch).
Proposal LoadProposal(const ImpOrcaKey& key);

// Prints a quote: reads it, asks where to save the PDF, writes it and opens
// it in the system's viewer.
void ImprimeProposta(const ImpOrcaKey& key);

}  // namespace qev::modules
