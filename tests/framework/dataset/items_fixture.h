#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "core/data_packet.h"
#include "framework/dataset/client_data_set.h"

namespace qev::fw::test {

// Four items keyed by CODE, loaded in the order B, A, D, C.
inline DataPacket ItemsPacket() {
  DataPacket p({{"CODE", FieldType::String, 10, kFieldKey},
                {"NAME", FieldType::String, 20, 0},
                {"QTY", FieldType::Float, 0, 0},
                {"DUE", FieldType::DateTime, 0, 0}});
  p.AddRow({"B", "Bolo", 2.0, DateTime::FromDate(2026, 12, 12)});
  p.AddRow({"A", "Arroz", 5.5, DateTime::FromDate(2026, 12, 10)});
  p.AddRow({"D", "Doce", 1.0, Variant()});
  p.AddRow({"C", "Canapé", 30.0, DateTime::FromDate(2026, 12, 11)});
  return p;
}

// CODE of every record in view order (moves the cursor).
inline std::string Codes(ClientDataSet& ds) {
  std::string out;
  for (ds.First(); !ds.Eof(); ds.Next()) out += ds.FieldByName("CODE").AsString();
  return out;
}

inline std::vector<Row> SortedRows(std::vector<Row> rows) {
  std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a[0].AsString() < b[0].AsString(); });
  return rows;
}

}  // namespace qev::fw::test
