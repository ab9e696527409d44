/*
 * Connects a control to one named field through a DataLink, whose events go to OnData and, after
 * filtering, to the control's onChange callback. Each read looks the field up by name again, so an
 * inactive dataset or an empty name yields no field and empty text. Write raises writing_ for the
 * span of Field::SetText, so the events that write causes do not come back to the control.
 */
#include "framework/controls/field_binding.h"

#include <strings.h>

#include "core/scope_exit.h"

namespace qev::fw {

FieldBinding::FieldBinding(std::function<void()> onChange)
    : onChange_(std::move(onChange)), link_([this](DataEvent event, Field* field) { OnData(event, field); }) {}

void FieldBinding::SetDataSource(DataSource* source) {
  link_.SetDataSource(source);
  if (onChange_) onChange_();
}

void FieldBinding::SetDataField(const std::string& field) {
  field_ = field;
  if (onChange_) onChange_();
}

Field* FieldBinding::GetField() const {
  ClientDataSet* dataSet = link_.DataSet();
  // A closed dataset or an empty field name yields nullptr, so every reader below gives empty text
  // or false.
  if (!dataSet || !dataSet->Active() || field_.empty()) return nullptr;
  return dataSet->FindField(field_);
}

std::string FieldBinding::FieldText() const {
  Field* field = GetField();
  // A browsing dataset with no records has no current row to read, so the text is empty; in Insert
  // state an empty dataset still shows the new row's value.
  if (!field || (field->DataSet().IsEmpty() && field->DataSet().State() == DataSetState::Browse)) return {};
  return field->Text();
}

std::string FieldBinding::FieldDisplayText() const {
  Field* field = GetField();
  if (!field || (field->DataSet().IsEmpty() && field->DataSet().State() == DataSetState::Browse)) return {};
  return field->DisplayText();
}

bool FieldBinding::CanModify() const {
  Field* field = GetField();
  return field && !field->ReadOnly && !field->Calculated();
}

bool FieldBinding::Editing() const {
  ClientDataSet* dataSet = link_.DataSet();
  return dataSet && (dataSet->State() == DataSetState::Edit || dataSet->State() == DataSetState::Insert);
}

void FieldBinding::BeginEdit() {
  ClientDataSet* dataSet = link_.DataSet();
  if (dataSet && dataSet->State() == DataSetState::Browse) dataSet->Edit();
}

void FieldBinding::Write(const std::string& text) {
  Field* field = GetField();
  if (!field) return;
  writing_ = true;
  // ScopeExit clears the flag even when SetText throws, so a failed write does not silence later
  // events.
  ScopeExit written([this] { writing_ = false; });
  field->SetText(text);
}

void FieldBinding::OnData(DataEvent event, Field* field) {
  if (writing_) return;
  // Only FieldChange events are filtered, by a case-insensitive name match; a FieldChange with a
  // null field, and every other event, reaches onChange.
  if (event == DataEvent::FieldChange && field && strcasecmp(field->FieldName().c_str(), field_.c_str()) != 0) return;
  if (onChange_) onChange_();
}

}  // namespace qev::fw
