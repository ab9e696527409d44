#pragma once

#include "framework/controls/field_binding.h"
#include "framework/controls/label.h"

namespace qev::fw {

// A label showing a field's display text (dbt); follows its data source.
class DBText : public Label {
 public:
  DBText(Form* owner, std::string name)
      : Label(owner, std::move(name)), binding_([this] { text_ = binding_.FieldDisplayText(); }) {}
  const char* KindName() const override { return "DBText"; }

  void SetDataSource(DataSource* source) { binding_.SetDataSource(source); }
  DataSource* GetDataSource() const { return binding_.Source(); }
  void SetDataField(const std::string& field) { binding_.SetDataField(field); }
  const std::string& DataField() const { return binding_.DataField(); }

 private:
  FieldBinding binding_;
};

}  // namespace qev::fw
