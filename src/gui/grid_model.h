#pragma once

#include <QAbstractTableModel>
#include <string>
#include <vector>

#include "framework/controls/db_grid.h"

namespace qev::gui {

// The rows of a DBGrid's dataset as a table, read on demand: a cell is the
// field's display text of that row (RowDisplayText, the dataset does not
// move). The current record's cells are drawn by the grid itself
// (DrawCell), so its OnDrawColumnCell colours, texts and alignment show.
// While inserting, the new record is a row of its own at its position.
class GridModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  GridModel(fw::DBGrid& grid, QObject* parent);

  // Re-reads the grid: a new shape (rows, columns) resets the model; else
  // every cell is marked changed (the view re-reads only what it shows).
  // Gives true when the shape changed.
  bool Sync();

  // The grid column of a view column and back; -1 when none.
  int GridColumn(int viewColumn) const;
  int ViewColumn(int gridColumn) const;
  // The row of the current record; -1 when there is none.
  int CurrentRow() const { return current_; }
  // The dataset's record number of a row (what SetRecNo takes).
  int RecNo(int row) const;
  int ColumnWidth(int viewColumn) const;
  bool Writable(int viewColumn) const;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

 private:
  struct ColumnInfo {
    int index = -1;
    std::string field;
    std::string title;
    int width = 64;
    fw::TAlignment alignment = fw::TAlignment::Left;
    fw::TColor color = fw::TColor::Default;
    bool check = false;  // a centred one-letter S/N column: a check box
    bool operator==(const ColumnInfo&) const = default;
  };
  std::vector<ColumnInfo> ReadColumns() const;
  std::string Text(int row, const ColumnInfo& column) const;
  Qt::Alignment Alignment(fw::TAlignment alignment, const fw::Field* field) const;

  fw::DBGrid& grid_;
  std::vector<ColumnInfo> columns_;
  int rows_ = 0;
  int current_ = -1;
  bool inserting_ = false;
  std::vector<fw::GridCell> currentCells_;
};

}  // namespace qev::gui
