#pragma once

#include <initializer_list>
#include <span>

#include "framework/dataset/client_data_set.h"

namespace qev::fw {

// One row of a dataset's field table: name, type, size, the label and display
// format a grid shows, and whether grids show the field.
struct FieldSpec {
  const char* name;
  FieldType type;
  int size = 0;
  const char* label = "";
  const char* format = "";
  bool visible = true;
};

// Defines the fields of a dataset from a table, in its order.
inline void DefineFields(ClientDataSet& cds, std::span<const FieldSpec> fields) {
  for (const FieldSpec& spec : fields) {
    Field& field = cds.AddField(spec.name, spec.type, spec.size);
    field.DisplayLabel = spec.label;
    field.DisplayFormat = spec.format;
    field.Visible = spec.visible;
  }
}
inline void DefineFields(ClientDataSet& cds, std::initializer_list<FieldSpec> fields) {
  DefineFields(cds, std::span<const FieldSpec>(fields.begin(), fields.size()));
}

}  // namespace qev::fw
