#pragma once

#include <string>

#include "framework/controls/edit.h"
#include "framework/controls/field_binding.h"

namespace qev::fw {

// An edit bound to a field (dbe). It shows the field's edit text and follows
// the data source: a record move, a state change or a change of the field
// reloads the text and fires OnChange when the text differs (as typing does).
// Typing puts a browsing dataset into edit and writes the text into the field
// at once (Field::SetText), so a save started from a toolbar button never
// misses it. A text the field refuses stays in the edit, the error is shown,
// and leaving the edit retries the write and keeps the focus while it fails.
// Programmatic SetText writes the field too while the dataset is in edit or
// insert; while browsing it only changes what is shown. Unbound, it is a plain
// edit.
class DBEdit : public Edit {
 public:
  DBEdit(Form* owner, std::string name);
  const char* KindName() const override { return "DBEdit"; }

  void SetDataSource(DataSource* source) { binding_.SetDataSource(source); }
  DataSource* GetDataSource() const { return binding_.Source(); }
  void SetDataField(const std::string& field) { binding_.SetDataField(field); }
  const std::string& DataField() const { return binding_.DataField(); }
  Field* GetField() const { return binding_.GetField(); }
  bool Bound() const { return binding_.Bound(); }

  // The text differs from the field (a write that failed).
  bool Modified() const { return modified_; }
  // Writes a pending text into the field; errors travel on.
  void UpdateRecord();

  void SetText(const std::string& text, Notify notify = Notify::Yes) override;
  bool AcceptsInput() const override;
  void UserInput(const std::string& text) override;
  void ValidateExit() override;
  // A numeric field refuses a character no number holds.
  char32_t FilterKey(char32_t key) const override;

 protected:
  int EffectiveMaxLength() const;

 private:
  void DataChanged();

  FieldBinding binding_;
  bool modified_ = false;
};

}  // namespace qev::fw
