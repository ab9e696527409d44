#pragma once

#include <string>

#include "framework/controls/db_grid.h"
#include "framework/controls/label.h"
#include "framework/dataset/client_data_set.h"
#include "framework/forms/dialog_form.h"

namespace qev::modules {

// The offending products: a read-only list of the caller's rows under the
// heading that says what is wrong with them ("Produtos sem preço", ...).
class TfrmProdInsu : public fw::DialogForm {
 public:
  TfrmProdInsu(fw::ClientDataSet& rows, const std::string& heading);

  fw::Label& lblTitulo;
  fw::DBGrid& dbgProdInsu;
  fw::DataSource dtsProdInsu;
};

// Shows the list modally; nothing in the rows changes.
void MostraProdInsu(fw::ClientDataSet& rows, const std::string& heading);

}  // namespace qev::modules
