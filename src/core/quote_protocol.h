#pragma once

// Names of the positions and codes the quote screen and the server exchange.
// The wire carries the numbers; both ends and the tests use these names.

#include <cstddef>

#include "core/variant.h"

namespace qev::protocol {

// The 28 arguments of GetOrcamento, all passed by reference and sent back as
// they came. A flag argument holds "T" when its criterion does not restrict.
enum QuoteListArg : std::size_t {
  kBranch,
  kEventFrom,
  kEventTo,
  kAllEventDates,
  kValidFrom,
  kValidTo,
  kNumberFrom,
  kNumberTo,
  kAllNumbers,
  kSellers,
  kAllSellers,
  kClients,
  kAllClients,
  kServiceTypes,
  kAllServiceTypes,
  kEventTypes,
  kAllEventTypes,
  kProducts,
  kAllProducts,
  kLabour,
  kAllLabour,
  kAllValidDates,
  kSituations,
  kAllSituations,
  kNewClient,
  kAllNewClients,
  kTitle,
  kAllTitles,
  kQuoteListArgCount
};

// The nine change sets of SetConfirmar, in the order of its arguments.
enum ConfirmSlot : std::size_t {
  kQuoteSet,
  kItemSet,
  kLabourSet,
  kExternalObsSet,
  kInternalObsSet,
  kAddressSet,
  kInterlocutorSet,
  kInstallmentSet,
  kHallSet,
  kConfirmSlotCount
};

// The arguments of SetDeletar: the kind of deletion and, at its position,
// the change set of each list a kind deletes from.
enum DeleteArg : std::size_t {
  kDeleteQuote,
  kDeleteItems,
  kDeleteKind,
  kDeleteLabour,
  kDeleteInternalObs,
  kDeleteExternalObs,
  kDeleteAddresses,
  kDeleteHalls,
  kDeleteInstallments,
  kDeleteArgCount
};

// The elements of SetConfirmar's result.
enum ConfirmResult : std::size_t {
  kMarginVerdict,    // MarginVerdict, null when the margin passes
  kMarginLevelName,  // the name of the level reached
  kMarginPercent,    // the quote's margin percentage
};

// The server's profit-margin verdict on a saved quote.
enum class MarginVerdict : int {
  kPasses = 0,  // sent as null
  kWarns = 2,   // saved; the user is told
  kBlocks = 3,  // nothing saved; the quote goes back to edit
};

// The verdict of a result element (null or an unknown code passes).
inline MarginVerdict MarginVerdictOf(const Variant& element) {
  if (element.IsNull()) return MarginVerdict::kPasses;
  switch (element.AsInteger()) {
    case static_cast<int>(MarginVerdict::kWarns):
      return MarginVerdict::kWarns;
    case static_cast<int>(MarginVerdict::kBlocks):
      return MarginVerdict::kBlocks;
    default:
      return MarginVerdict::kPasses;
  }
}

// The wire value of a verdict: null when it passes.
inline Variant MarginVerdictValue(MarginVerdict verdict) {
  return verdict == MarginVerdict::kPasses ? Variant() : Variant(static_cast<int64_t>(verdict));
}

}  // namespace qev::protocol
