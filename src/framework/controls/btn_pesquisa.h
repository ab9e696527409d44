#pragma once

#include <functional>
#include <string>
#include <vector>

#include "framework/controls/button.h"
#include "framework/ui/ui.h"

namespace qev::fw {

// A lookup button tied to an edit (TBtnPesquisa). A click runs OnBeforePesq
// (where the screen loads the list), then shows the list (Pesquisar: an empty
// list shows EmptyText); a choice positions the list dataset on the row,
// writes the row's KeyField (the first, when several) into the edit (as typed, OnChange runs) and runs
// OnAfterPesq (where the screen copies the row). No choice: nothing happens.
// The focus is not moved.
class BtnPesquisa : public SpeedButton {
 public:
  using SpeedButton::SpeedButton;
  const char* KindName() const override { return "BtnPesquisa"; }

  // The list: a dataset, or the dataset of a data source at click time.
  void SetDataSet(ClientDataSet* dataSet) { dataSet_ = dataSet; source_ = nullptr; }
  void SetDataSource(DataSource* source) { source_ = source; dataSet_ = nullptr; }
  ClientDataSet* ListDataSet() const;

  void Click() override;

  Control* AssociatedEdit = nullptr;     // the edit the key goes into
  std::string Title;                     // list title
  std::string EmptyText;                 // shown when the list is empty
  std::string KeyField;                  // field written into the edit
  std::vector<PesquisaColumn> Columns;   // shown columns; the visible fields when empty

  std::function<void(BtnPesquisa& sender)> OnBeforePesq;
  std::function<void(BtnPesquisa& sender)> OnAfterPesq;

 private:
  ClientDataSet* dataSet_ = nullptr;
  DataSource* source_ = nullptr;
};

}  // namespace qev::fw
