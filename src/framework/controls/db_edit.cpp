#include "framework/controls/db_edit.h"

#include "framework/forms/form.h"

namespace qev::fw {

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
  if (modified_) UpdateRecord();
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
