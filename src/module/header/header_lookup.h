#pragma once

#include <initializer_list>
#include <string>

#include "framework/dataset/field_table.h"

namespace qev::fw {
class BtnPesquisa;
class LookupSource;
class Control;
class TabSheet;
}  // namespace qev::fw

namespace qev::module {
class TfrmOrcaFesta;
}

namespace qev::module::lookup {

// One field of a lookup dataset, shown in its list or hidden.
using FieldSpec = fw::FieldSpec;

inline FieldSpec Shown(const char* name, FieldType type, int size, const char* label = "") {
  return {name, type, size, label, "", true};
}
inline FieldSpec Hidden(const char* name, FieldType type, int size) { return {name, type, size, "", "", false}; }

// Defines the fields of a lookup dataset in the order given.
inline void Define(fw::ClientDataSet& cds, std::initializer_list<FieldSpec> fields) { fw::DefineFields(cds, fields); }

// Writes a column of the current record only when the value differs.
void Put(fw::ClientDataSet& cds, const char* name, const Variant& value);

// The list a lookup button shows and the field it writes into its edit.
void SetList(fw::BtnPesquisa& button, fw::ClientDataSet& list, const char* keyField);

// The rows of a lookup, loaded into its list dataset.
void LoadRows(fw::ClientDataSet& list, fw::LookupSource& lookups, const char* name);

}  // namespace qev::module::lookup
