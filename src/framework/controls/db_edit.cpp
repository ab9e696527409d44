#include "framework/controls/db_edit.h"

#include "framework/dataset/value_rules.h"
#include "framework/forms/form.h"

namespace qev::fw {

namespace {

bool IsNumeric(FieldType type) { return type == FieldType::Float || type == FieldType::Integer; }

// The characters a number typed into a field of the type may hold.
bool NumberChar(char32_t key, FieldType type) {
  if ((key >= U'0' && key <= U'9') || key == U'-' || key == U'+') return true;
  return type == FieldType::Float && (key == U',' || key == U'.');
}

}  // namespace

DBEdit::DBEdit(Form* owner, std::string name)
    : Edit(owner, std::move(name)), binding_([this] { DataChanged(); }) {}

void DBEdit::DataChanged() {
  if (!binding_.Bound()) return;
  modified_ = false;
  const std::string text = binding_.FieldText();
  if (text == text_) return;
  text_ = text;
  FireChange();
}

int DBEdit::EffectiveMaxLength() const {
  if (MaxLength > 0) return MaxLength;
  Field* field = binding_.GetField();
  if (field && (field->DataType() == FieldType::String) && field->Size() > 0) return field->Size();
  return 0;
}

bool DBEdit::AcceptsInput() const {
  if (ReadOnly) return false;
  return !binding_.Bound() || binding_.CanModify();
}

void DBEdit::UserInput(const std::string& text) {
  if (!binding_.Bound()) {
    Edit::UserInput(text);
    return;
  }
  if (!binding_.CanModify()) return;
  const std::string typed = Normalise(text, EffectiveMaxLength());
  binding_.BeginEdit();
  const bool changed = typed != text_;
  text_ = typed;
  modified_ = true;
  if (changed) FireChange();
  // A number still being typed ("-", "1,") is written when it is one; the
  // exit writes what is left and names the field when it is not. A field
  // with its own entry handler sees every text.
  const Field* field = binding_.GetField();
  if (field && !field->OnSetText && !detail::IsStringType(field->DataType()) &&
      !detail::ParseText(text_, field->DataType())) {
    return;
  }
  if (modified_) UpdateRecord();
}

char32_t DBEdit::FilterKey(char32_t key) const {
  const Field* field = binding_.GetField();
  if (field && IsNumeric(field->DataType()) && !NumberChar(key, field->DataType())) return 0;
  return Edit::FilterKey(key);
}

void DBEdit::SetText(const std::string& text, Notify notify) {
  if (!binding_.Bound()) {
    Edit::SetText(text, notify);
    return;
  }
  const bool changed = text != text_;
  text_ = text;
  if (binding_.Editing() && binding_.CanModify()) {
    modified_ = true;
    if (changed && notify == Notify::Yes) FireChange();
    if (modified_) UpdateRecord();
  } else if (changed && notify == Notify::Yes) {
    FireChange();
  }
}

void DBEdit::UpdateRecord() {
  if (!modified_) return;
  if (!binding_.Editing()) {
    modified_ = false;
    return;
  }
  binding_.Write(text_);
  modified_ = false;
}

void DBEdit::ValidateExit() { UpdateRecord(); }

}  // namespace qev::fw
