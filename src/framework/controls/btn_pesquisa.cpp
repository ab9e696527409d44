/*
 * OnBeforePesq runs before the list is looked up, so it can still set the dataset or data source;
 * a missing list then throws.
 */
#include "framework/controls/btn_pesquisa.h"

#include "framework/ui/pesquisa.h"

namespace qev::fw {

ClientDataSet* BtnPesquisa::ListDataSet() const {
  if (dataSet_) return dataSet_;
  return source_ ? source_->DataSet() : nullptr;
}

void BtnPesquisa::Click() {
  if (OnBeforePesq) OnBeforePesq(*this);
  ClientDataSet* list = ListDataSet();
  if (!list) throw std::logic_error("lookup button '" + Name() + "' has no list to show");
  auto chosen = Pesquisar(*list, Title, EmptyText, KeyField, Columns);
  if (!chosen) return;
  if (AssociatedEdit && !KeyField.empty()) {
    // Only the first field of a ';'-separated KeyField is written: "COD;LOJA" gives "COD", and
    // with no ';' the whole name is kept.
    const std::string keyField = KeyField.substr(0, KeyField.find(';'));
    AssociatedEdit->SetText(list->FieldByName(keyField).AsString());
  }
  if (OnAfterPesq) OnAfterPesq(*this);
}

}  // namespace qev::fw
