#pragma once

#include <functional>
#include <string>

#include "framework/dataset/client_data_set.h"

namespace qev::module {

// Texts the record's display handlers need from outside: the catalogue text
// of a situation code and the tax-number mask of a kind of person.
struct QuoteRecordTexts {
  std::function<std::string(const std::string& situation)> situationText;
  std::function<std::string(const std::string& kind, const std::string& digits)> maskedTaxNumber;
};

// Defines every field of the quote record cdsOrcaFesta (stored and calculated)
// and wires its calculated fields and display handlers.
void DefineOrcaFestaFields(fw::ClientDataSet& cds, const QuoteRecordTexts& texts);

// Defines every field of the quote parameters cdsParamOrca.
void DefineParamOrcaFields(fw::ClientDataSet& cds);

// The display number of a quote: "0000000012" or "0000000012/02", then " - " and the client.
std::string QuoteDisplayName(const std::string& number, const std::string& sequence, const std::string& client);

// The client shown for a quote: the registered client's trade name, or the new client's name.
std::string QuoteClientName(const std::string& idSitClient, const std::string& tradeName,
                            const std::string& newClientName);

}  // namespace qev::module
