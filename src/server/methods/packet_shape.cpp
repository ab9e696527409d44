/*
 * Reshapes a result into a caller-given layout: each source column is resolved by name once, then
 * copied per row, and missing columns become null.
 */
#include "server/methods/packet_shape.h"

namespace qev::server {

DataPacket ShapePacket(const DataPacket& rows, std::vector<FieldDef> fields) {
  std::vector<int> source;
  for (const auto& f : fields) source.push_back(rows.FieldIndex(f.name));
  DataPacket shaped(std::move(fields));
  for (const Row& row : rows.Rows()) {
    Row out;
    out.reserve(source.size());
    for (int index : source) out.push_back(index < 0 ? Variant() : row[index]);
    shaped.AddRow(std::move(out));
  }
  return shaped;
}

}  // namespace qev::server
