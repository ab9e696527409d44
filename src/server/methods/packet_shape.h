#pragma once

#include <vector>

#include "core/data_packet.h"

namespace qev::server {

// The rows of a query result in the field layout a screen dataset expects:
// each field is read by name (a field the query lacks stays null), so the
// packet carries the sizes and flags the client relies on.
DataPacket ShapePacket(const DataPacket& rows, std::vector<FieldDef> fields);

}  // namespace qev::server
