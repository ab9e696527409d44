#pragma once

// Names of the positions and codes the quote screen and the server exchange.
// The wire carries the numbers; both ends and the tests use these names.

#include <cstddef>

namespace qev::protocol {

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

}  // namespace qev::protocol
