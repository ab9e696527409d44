#pragma once

#include <QDialog>
#include <QLineEdit>
#include <QTableWidget>
#include <optional>
#include <string>
#include <vector>

#include "framework/ui/ui.h"

namespace qev::gui {

// A lookup list: a filter line over a table of the request's rows. Single
// choice (Pesquisar) gives the chosen row's bookmark; multi choice
// (PesquisaLista) marks rows with check boxes and gives their keys.
class LookupDialog : public QDialog {
  Q_OBJECT

 public:
  LookupDialog(const fw::PesquisaRequest& request, bool multi, QWidget* parent);

  std::optional<fw::ClientDataSet::Bookmark> ChosenRow() const;
  std::vector<std::string> CheckedKeys() const;
  QLineEdit* FilterEdit() const { return filter_; }
  QTableWidget* Table() const { return table_; }
  // Shows only the rows with a cell containing the text (case and accents ignored).
  void ApplyFilter(const QString& text);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The request's columns, the key fields' first.
  static std::vector<size_t> KeyColumnsFirst(const fw::PesquisaRequest& request);
  void FitColumns();
  void SetAllChecked(bool on);

  const fw::PesquisaRequest& request_;
  bool multi_;
  QLineEdit* filter_;
  QTableWidget* table_;
};

}  // namespace qev::gui
