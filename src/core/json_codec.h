#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "core/data_packet.h"
#include "core/variant.h"

namespace qev {

// The one JSON form of values, packets and change sets (docs/wire-format.md):
//   null, true/false, integers, doubles (always with a fraction or exponent),
//   strings as JSON strings, arrays as JSON arrays, and tagged objects
//   {"$date": "2026-12-12T14:30:00"}, {"$packet": {...}}, {"$changes": {...}}.
// Inside a packet, row values are typed by their field: dates are plain ISO strings.
nlohmann::json ToJson(const Variant& v);
Variant VariantFromJson(const nlohmann::json& j);  // throws VariantError on a malformed value

nlohmann::json PacketToJson(const DataPacket& p);
DataPacket PacketFromJson(const nlohmann::json& j);
nlohmann::json ChangesToJson(const ChangeSet& c);
ChangeSet ChangesFromJson(const nlohmann::json& j);

std::string PacketToText(const DataPacket& p);
DataPacket PacketFromText(const std::string& text);

}  // namespace qev
