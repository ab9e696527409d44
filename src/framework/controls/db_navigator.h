#pragma once

#include <functional>

#include "framework/controls/control.h"
#include "framework/controls/data_link.h"

namespace qev::fw {

enum class NavigateBtn { First, Prior, Next, Last, Insert, Delete, Edit, Post, Cancel, Refresh };

// Record navigation buttons on a data source (dbn). BtnClick moves the
// dataset (Delete asks the framework's standard question "Excl" first), then
// runs OnBtnClick with the button.
class DBNavigator : public Control {
 public:
  DBNavigator(Form* owner, std::string name) : Control(owner, std::move(name)), link_(nullptr) {}
  const char* KindName() const override { return "DBNavigator"; }

  void SetDataSource(DataSource* source) { link_.SetDataSource(source); }
  DataSource* GetDataSource() const { return link_.Source(); }

  void BtnClick(NavigateBtn button);
  // Whether the button would do something now (the host greys the others).
  bool ButtonEnabled(NavigateBtn button) const;

  std::function<void(DBNavigator& sender, NavigateBtn button)> OnBtnClick;

 private:
  DataLink link_;
};

}  // namespace qev::fw
