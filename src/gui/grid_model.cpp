/*
 * Presents the grid's visible columns and its dataset's rows to Qt. Sync takes a snapshot of the
 * shape (row count and visible columns) and of the current record's cells as drawn by the grid,
 * then either resets the model or marks every cell changed. data answers the current row from that
 * snapshot and asks the dataset for other rows by record number. GridColumn, ViewColumn and RecNo
 * translate view positions using the last Sync, so they go stale until Sync runs again after the
 * grid changes.
 */
#include "gui/grid_model.h"

#include <QBrush>

#include "gui/colours.h"
#include "gui/control_binding.h"

namespace qev::gui {

namespace {

// Float and Integer fields count as numeric; a null field does not.
bool Numeric(const fw::Field* field) {
  if (!field) return false;
  const auto type = field->DataType();
  return type == qev::FieldType::Float || type == qev::FieldType::Integer;
}

}  // namespace

GridModel::GridModel(fw::DBGrid& grid, QObject* parent) : QAbstractTableModel(parent), grid_(grid) {}

std::vector<GridModel::ColumnInfo> GridModel::ReadColumns() const {
  std::vector<ColumnInfo> columns;
  for (int i = 0; i < grid_.ColumnCount(); ++i) {
    const fw::Column& c = grid_.Columns(i);
    if (!c.Visible) continue;
    std::string title = c.Title;
    // An empty column title falls back to the field's display label, then to the field name.
    if (title.empty()) {
      const fw::Field* field = grid_.ColumnField(i);
      title = field && !field->DisplayLabel.empty() ? field->DisplayLabel : c.FieldName;
    }
    const fw::Field* field = grid_.ColumnField(i);
    // Only a centred string field of size 1 becomes a check column; it shows a box only when its
    // text is S or N.
    const bool check = field && field->DataType() == qev::FieldType::String && field->Size() == 1 &&
                       c.Alignment == fw::TAlignment::Center;
    columns.push_back({i, c.FieldName, title, c.Width, c.Alignment, c.Color, check});
  }
  return columns;
}

bool GridModel::Sync() {
  fw::ClientDataSet* dataSet = grid_.DataSet();
  const bool active = dataSet && dataSet->Active();
  const bool inserting = active && dataSet->State() == fw::DataSetState::Insert;
  // An insert adds a row for the new record, so 10 stored records during an insert give 11 rows.
  const int rows = active ? dataSet->RecordCount() + (inserting ? 1 : 0) : 0;
  // RecNo is 1-based, so record 3 is row 2; no rows or an inactive dataset give -1.
  const int current = active && rows > 0 ? dataSet->RecNo() - 1 : -1;
  std::vector<ColumnInfo> columns = ReadColumns();

  std::vector<fw::GridCell> cells;
  if (current >= 0) {
    const bool focused = grid_.Focused();
    for (const ColumnInfo& column : columns) {
      fw::GridCell cell;
      // If the grid's drawing throws, the cell stays default-constructed except for the grid's
      // plain cell text.
      try {
        cell = grid_.DrawCell(column.index, false, focused);
      } catch (...) {
        cell.text = grid_.CellText(column.index);
      }
      cells.push_back(std::move(cell));
    }
  }

  // ColumnInfo compares every member, so a changed title, width, alignment, colour or field also
  // counts as a reshape and resets the model.
  const bool reshaped = rows != rows_ || columns != columns_;
  // Qt requires beginResetModel before the members change and endResetModel after, so views never
  // read a half-updated shape.
  if (reshaped) beginResetModel();
  rows_ = rows;
  current_ = current;
  inserting_ = inserting;
  columns_ = std::move(columns);
  currentCells_ = std::move(cells);
  if (reshaped) {
    endResetModel();
  } else if (rows_ > 0 && !columns_.empty()) {
    // With the same shape every cell is announced as changed, since the current record or any
    // row's text may change without the counts changing.
    emit dataChanged(index(0, 0), index(rows_ - 1, static_cast<int>(columns_.size()) - 1));
  }
  return reshaped;
}

int GridModel::GridColumn(int viewColumn) const {
  return viewColumn >= 0 && viewColumn < static_cast<int>(columns_.size()) ? columns_[viewColumn].index : -1;
}

int GridModel::ViewColumn(int gridColumn) const {
  for (size_t i = 0; i < columns_.size(); ++i) {
    if (columns_[i].index == gridColumn) return static_cast<int>(i);
  }
  return -1;
}

int GridModel::RecNo(int row) const {
  // With an insert at row 2, that row is record 3 and rows 3 and 5 are records 3 and 5, because
  // the new record pushes the stored ones down one row.
  if (inserting_ && row > current_) return row;  // stored rows after the new one
  return row + 1;
}

// There is no range check here, so viewColumn must be below columnCount().
int GridModel::ColumnWidth(int viewColumn) const { return columns_[static_cast<size_t>(viewColumn)].width; }

bool GridModel::Writable(int viewColumn) const {
  const int column = GridColumn(viewColumn);
  if (column < 0 || grid_.ReadOnly || !grid_.EditingEnabled || grid_.Columns(column).ReadOnly) return false;
  const fw::Field* field = grid_.ColumnField(column);
  return field && !field->ReadOnly && !field->Calculated();
}

int GridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int GridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

std::string GridModel::Text(int row, const ColumnInfo& column) const {
  fw::ClientDataSet* dataSet = grid_.DataSet();
  fw::Field* field = grid_.ColumnField(column.index);
  if (!dataSet || !field) return {};
  try {
    // The row's text is read by record number without moving the dataset; any exception shows an
    // empty cell.
    return dataSet->RowDisplayText(RecNo(row), *field);
  } catch (...) {
    return {};
  }
}

Qt::Alignment GridModel::Alignment(fw::TAlignment alignment, const fw::Field* field) const {
  switch (alignment) {
    case fw::TAlignment::Right: return Qt::AlignRight | Qt::AlignVCenter;
    case fw::TAlignment::Center: return Qt::AlignHCenter | Qt::AlignVCenter;
    case fw::TAlignment::Left: break;
  }
  // Numbers line up on the right unless the column says otherwise.
  return (Numeric(field) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
  // Indexes beyond the shape of the last Sync give no data.
  if (!index.isValid() || index.row() >= rows_ || index.column() >= static_cast<int>(columns_.size())) return {};
  const ColumnInfo& column = columns_[static_cast<size_t>(index.column())];
  // Only the current row uses the cells the grid drew in Sync.
  const bool current = index.row() == current_ && static_cast<size_t>(index.column()) < currentCells_.size();
  const fw::GridCell* cell = current ? &currentCells_[static_cast<size_t>(index.column())] : nullptr;
  // Other rows take their colours from the grid's drawing handler too.
  fw::GridCell rowCell;
  // For other rows the drawing handler is asked only for the two colour roles and only when one is
  // assigned; if it throws, the plain colours apply.
  if (!cell && (role == Qt::BackgroundRole || role == Qt::ForegroundRole) && grid_.OnDrawColumnCell) {
    try {
      rowCell = grid_.DrawRowCell(RecNo(index.row()), column.index);
      cell = &rowCell;
    } catch (...) {
      cell = nullptr;
    }
  }
  switch (role) {
    case Qt::DisplayRole: {
      const std::string text = cell ? cell->text : Text(index.row(), column);
      // In a check column, S and N show no text, only the box from CheckStateRole; any other text
      // shows as text with no box.
      if (column.check && (text == "S" || text == "N")) return {};
      return ToQ(text);
    }
    case Qt::CheckStateRole: {
      if (!column.check) return {};
      const std::string text = cell ? cell->text : Text(index.row(), column);
      if (text != "S" && text != "N") return {};
      return text == "S" ? Qt::Checked : Qt::Unchecked;
    }
    case Qt::BackgroundRole: {
      // Without a drawn cell, the column's own colour wins over the grid's. Window and Default
      // give no brush, so the view's base colour shows.
      fw::TColor colour = cell ? cell->brush : column.color != fw::TColor::Default ? column.color : grid_.Color;
      if (colour == fw::TColor::Window || colour == fw::TColor::Default) return {};
      return QBrush(ToQColor(colour));
    }
    case Qt::ForegroundRole: {
      fw::TColor colour = cell ? cell->font : grid_.FontColor;
      if (colour == fw::TColor::WindowText || colour == fw::TColor::Default) return {};
      return QBrush(ToQColor(colour));
    }
    case Qt::TextAlignmentRole:
      return QVariant::fromValue(Alignment(cell ? cell->alignment : column.alignment, grid_.ColumnField(column.index)));
    default:
      return {};
  }
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  // Vertical headers and roles other than display are left to Qt's defaults.
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return QAbstractTableModel::headerData(section, orientation, role);
  if (section < 0 || section >= static_cast<int>(columns_.size())) return {};
  return ToQ(columns_[static_cast<size_t>(section)].title);
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const {
  Qt::ItemFlags flags = QAbstractTableModel::flags(index);
  if (index.isValid() && Writable(index.column())) flags |= Qt::ItemIsEditable;
  return flags;
}

}  // namespace qev::gui
