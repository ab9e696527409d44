#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/data_packet.h"
#include "core/variant.h"

namespace qev::fw {

// Named values of a lookup's parameters ("P_CDFILIAL" → "0001").
using LookupParams = std::vector<std::pair<std::string, Variant>>;

// Where a Query's rows come from. The desktop holds no database: the rows of
// a lookup are read by the application server, which runs only the lookups it
// has registered under their names.
class LookupSource {
 public:
  virtual ~LookupSource() = default;
  // The rows of the lookup registered under `name`; throws ServerError when
  // the server refuses it and TransportError when it cannot be reached.
  virtual DataPacket Open(const std::string& name, const LookupParams& params) = 0;
};

}  // namespace qev::fw
