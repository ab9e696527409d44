// Reading and writing the values of the current record, calculated fields.

#include <algorithm>

#include "framework/dataset/client_data_set.h"
#include "framework/dataset/data_set_impl.h"
#include "framework/dataset/value_rules.h"

namespace qev::fw {
namespace {

// Builds error-message text, falling back to the kind name when the value cannot be turned into a
// string.
std::string SafeText(const Variant& v) {
  try {
    return v.AsString();
  } catch (const std::exception&) {
    return v.KindName();
  }
}

}  // namespace

const Row* ClientDataSet::Impl::ReadRow() const {
  // A probe row wins over the edit buffer, which wins over the current record; when none of them
  // is available the caller gets null.
  if (probe != nullptr) return probe;
  if (Editing()) return &editBuf;
  if (state != DataSetState::Inactive && HasCurrent()) return &CurrentRecord().cur;
  return nullptr;
}

Variant ClientDataSet::Impl::DataValue(int column) const {
  const Row* row = ReadRow();
  // A missing row or an out-of-range column yields null instead of failing.
  if (row == nullptr || column < 0 || column >= static_cast<int>(row->size())) return Variant();
  return (*row)[column];
}

Variant ClientDataSet::Impl::CalcValue(int slot) const {
  // While a probe calculated row is set, it is read; otherwise the cached calcRow of the current
  // record is read.
  const Row* calc = probeCalc != nullptr ? probeCalc : &calcRow;
  if (slot < 0 || slot >= static_cast<int>(calc->size())) return Variant();
  return (*calc)[slot];
}

Variant ClientDataSet::Impl::OldValue(int column) const {
  // Records being inserted have no earlier value, so their old value is null.
  if (state == DataSetState::Insert || state == DataSetState::Inactive || !HasCurrent()) return Variant();
  const DataRecord& r = CurrentRecord();
  if (r.inserted) return Variant();
  return r.Original()[column];
}

void ClientDataSet::Impl::SetFieldValue(Field& field, const Variant& value) {
  int slot = SlotOf(field);
  if (slot < 0 || &field.DataSet() != &self)
    Fail("o campo " + field.FieldName() + " não pertence a este conjunto de dados.");
  // Conversion runs before the state checks, so a value of the wrong type fails even for a field
  // that could not be written anyway.
  auto converted = detail::Coerce(value, field.DataType());
  if (!converted) {
    Fail("o valor \"" + SafeText(value) + "\" (" + value.KindName() + ") não serve para o campo " + field.FieldName() +
         " (" + FieldTypeName(field.DataType()) + ").");
  }
  if (field.Calculated()) {
    // Calculated fields accept values only inside OnCalcFields, into the probe's calculated row;
    // nothing is marked modified or notified.
    if (state != DataSetState::CalcFields || probeCalc == nullptr)
      Fail("o campo calculado " + field.FieldName() + " só pode ser atribuído em OnCalcFields.");
    (*probeCalc)[slot] = std::move(*converted);
    return;
  }
  if (probe != nullptr || state == DataSetState::CalcFields)
    Fail("o campo " + field.FieldName() + " não pode ser alterado durante o cálculo de campos ou a filtragem.");
  if (!Editing()) Fail("o registro não está em edição ou inclusão (campo " + field.FieldName() + ").");
  // Length counts UTF-8 characters, not bytes: "ação" is 6 bytes but 4 characters, so it fits a
  // field of size 4.
  if (detail::IsStringType(field.DataType()) && field.Size() > 0 && !converted->IsNull()) {
    size_t length = detail::Utf8Length(converted->AsString());
    if (length > static_cast<size_t>(field.Size())) {
      throw DataSetError("Campo " + field.FieldName() + ": o texto tem " + std::to_string(length) +
                         " caracteres e o tamanho máximo é " + std::to_string(field.Size()) + ".");
    }
  }
  // The old value is kept so that a throwing OnValidate leaves the edit buffer as it was.
  Variant old = std::move(editBuf[slot]);
  editBuf[slot] = std::move(*converted);
  if (field.OnValidate) {
    try {
      field.OnValidate(field);
    } catch (...) {
      editBuf[slot] = std::move(old);
      throw;
    }
  }
  // Reached only after validation passes: the record is marked modified, calculated fields are
  // recomputed, and then OnChange and the listeners run, in that order.
  modified = true;
  RefreshCalc();
  if (field.OnChange) field.OnChange(field);
  Notify(DataEvent::FieldChange, &field);
}

void ClientDataSet::Impl::RunCalc(const Row& row, Row& out) {
  // Out always ends sized to calcFields and starts all null, so any slot the handler does not set
  // stays null.
  out.assign(calcFields.size(), Variant());
  if (calcFields.empty() || !self.OnCalcFields) return;
  // State is restored on both normal and exceptional exit, so a throwing handler does not leave
  // the dataset in CalcFields.
  DataSetState saved = state;
  ProbeScope scope(*this, row, out);
  state = DataSetState::CalcFields;
  try {
    self.OnCalcFields(self);
  } catch (...) {
    state = saved;
    throw;
  }
  state = saved;
}

void ClientDataSet::Impl::RefreshCalc() {
  if (calcFields.empty()) return;
  const Row* row = Editing() ? &editBuf : (HasCurrent() ? &CurrentRecord().cur : nullptr);
  if (row == nullptr) {
    calcRow.assign(calcFields.size(), Variant());
  } else {
    // Results are computed into a temporary, so a throwing handler leaves calcRow unchanged.
    Row fresh;
    RunCalc(*row, fresh);
    calcRow = std::move(fresh);
  }
}

void ClientDataSet::Impl::CheckRequired() {
  for (Field* f : dataFields) {
    if (!f->Required) continue;
    const Variant& v = editBuf[SlotOf(*f)];
    // For string fields an empty string counts as missing, just like null.
    if (v.IsNull() || (detail::IsStringType(f->DataType()) && v.AsString().empty()))
      throw DataSetError("O campo " + f->FieldName() + " deve ser informado.");
  }
}

int ClientDataSet::Impl::PositionOf(uint32_t id) const {
  // Linear search that returns the 0-based position in the view, or -1 when the id is absent.
  auto it = std::find(view.begin(), view.end(), id);
  return it == view.end() ? -1 : static_cast<int>(it - view.begin());
}

uint32_t ClientDataSet::Impl::RowId(int recNo) const {
  if (recNo < 1 || recNo > static_cast<int>(view.size()))
    Fail("registro " + std::to_string(recNo) + " fora do intervalo 1.." + std::to_string(view.size()) + ".");
  // recNo is 1-based: recNo 1 maps to view[0].
  return view[recNo - 1];
}

bool ClientDataSet::Impl::Matches(uint32_t id, const std::vector<Field*>& keys, const std::vector<Variant>& values,
                                  const LocateOptions& options) {
  const Row& row = records[id].cur;
  Row calc;
  bool calcDone = false;
  for (size_t k = 0; k < keys.size(); ++k) {
    const Field& f = *keys[k];
    const Variant* stored;
    if (f.Calculated()) {
      // Calculated values are computed at most once per record, and only if a calculated key is
      // asked for.
      if (!calcDone) {
        RunCalc(row, calc);
        calcDone = true;
      }
      stored = &calc[SlotOf(f)];
    } else {
      stored = &row[SlotOf(f)];
    }
    // Every key must match; the first mismatch ends the check.
    if (!detail::LocateMatch(*stored, values[k], f.DataType(), options.caseInsensitive, options.partialKey))
      return false;
  }
  return true;
}

}  // namespace qev::fw
