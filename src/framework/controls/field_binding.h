#pragma once

#include <functional>
#include <string>

#include "framework/controls/data_link.h"

namespace qev::fw {

// The tie of a data-aware control to one field of a data source: reads the
// field's text, puts the dataset into edit and writes typed text. onChange
// runs when the shown value may have changed (record moved, dataset opened or
// closed, state changed, the bound field changed), but not for the binding's
// own writes.
class FieldBinding {
 public:
  explicit FieldBinding(std::function<void()> onChange);

  void SetDataSource(DataSource* source);
  DataSource* Source() const { return link_.Source(); }
  void SetDataField(const std::string& field);
  const std::string& DataField() const { return field_; }
  bool Bound() const { return Source() && !field_.empty(); }

  ClientDataSet* DataSet() const { return link_.DataSet(); }
  // The bound field of an open dataset; nullptr otherwise.
  Field* GetField() const;
  // The field's edit text; empty without a field or on an empty dataset.
  std::string FieldText() const;
  std::string FieldDisplayText() const;
  // The field exists and is not read-only.
  bool CanModify() const;
  // Puts a browsing dataset into edit (its handlers may abort).
  void BeginEdit();
  // Writes the text into the field (Field::SetText); errors travel on.
  void Write(const std::string& text);
  bool Editing() const;

 private:
  void OnData(DataEvent event, Field* field);

  std::function<void()> onChange_;
  DataLink link_;
  std::string field_;
  bool writing_ = false;
};

}  // namespace qev::fw
