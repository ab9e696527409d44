/*
 * Gives a Field its value, old value and text by reading and writing its owning dataset's
 * implementation through the field's slot; a negative slot marks a field that is not bound to a
 * dataset. It also converts between typed values and text for display and editing. Output text
 * comes from DefaultText and then passes through the optional OnGetText hook. Input text goes to
 * OnSetText if set, otherwise to SetAsString's type-based parsing, and then on to SetValue.
 */
#include "core/decimal.h"
#include "framework/dataset/client_data_set.h"
#include "framework/dataset/data_set_impl.h"
#include "framework/dataset/value_rules.h"

namespace qev::fw {

Field::Field(ClientDataSet& owner, FieldDef def, bool calculated)
    : Required((def.flags & kFieldRequired) != 0), owner_(owner), def_(std::move(def)), calculated_(calculated) {}

Variant Field::Value() const {
  if (slot_ < 0) return Variant();
  const auto& d = *owner_.impl_;
  // Calculated fields read the computed row; data fields read whichever row the dataset is
  // currently reading.
  return calculated_ ? d.CalcValue(slot_) : d.DataValue(slot_);
}

void Field::SetValue(const Variant& v) {
  if (slot_ < 0) throw DataSetError("Campo " + FieldName() + " não pertence a um conjunto de dados.");
  owner_.impl_->SetFieldValue(*this, v);
}

Variant Field::OldValue() const {
  if (slot_ < 0 || calculated_) return Variant();
  return owner_.impl_->OldValue(slot_);
}

void Field::SetAsString(const std::string& v) {
  if (detail::IsStringType(DataType())) {
    SetValue(Variant(v));
    return;
  }
  // Blank or whitespace-only text parses to null, so typing nothing clears a non-string field.
  auto parsed = detail::ParseText(v, DataType());
  if (!parsed) {
    const char* what = DataType() == FieldType::DateTime  ? "uma data válida (DD/MM/AAAA)"
                       : DataType() == FieldType::Boolean ? "um valor lógico válido (S/N)"
                       : DataType() == FieldType::Integer ? "um número inteiro válido"
                                                          : "um número válido";
    throw DataSetError("\"" + v + "\" não é " + what + " para o campo " +
                       (DisplayLabel.empty() ? FieldName() : DisplayLabel) + ".");
  }
  SetValue(*parsed);
}

std::string Field::DefaultText(bool display) const {
  Variant v = Value();
  if (v.IsNull()) return {};
  // Edit text ignores DisplayFormat, so a Float 10.5 edits as "10,5" even when it is displayed
  // with a format.
  const std::string& format = display ? DisplayFormat : std::string();
  switch (DataType()) {
    case FieldType::Float:
      return format.empty() ? detail::FloatEditText(v.AsFloat()) : FormatFloat(format, v.AsFloat());
    case FieldType::Integer:
      return format.empty() ? std::to_string(v.AsInteger()) : FormatFloat(format, static_cast<double>(v.AsInteger()));
    case FieldType::DateTime: {
      DateTime t = v.AsDateTime();
      // A zero date counts as empty.
      if (t.IsZero()) return {};
      return format.empty() ? t.ToBr() : detail::FormatDateTime(format, t);
    }
    case FieldType::Boolean:
      return v.AsBoolean() ? "True" : "False";
    default:
      return v.AsString();
  }
}

std::string Field::GetText(bool display) const {
  std::string text = DefaultText(display);
  // The const_cast lets the hook receive a mutable field from a const getter.
  if (OnGetText) OnGetText(const_cast<Field&>(*this), text, display);
  return text;
}

std::string Field::DisplayText() const { return GetText(true); }

std::string Field::Text() const { return GetText(false); }

void Field::SetText(const std::string& text) {
  if (ReadOnly) throw DataSetError("O campo " + FieldName() + " não pode ser alterado.");
  // A custom OnSetText replaces the default parsing, and nothing is stored unless the hook stores
  // it.
  if (OnSetText) {
    OnSetText(*this, text);
  } else {
    SetAsString(text);
  }
}

}  // namespace qev::fw
