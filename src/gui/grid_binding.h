#pragma once

#include <QIcon>
#include <QStyledItemDelegate>
#include <QTableView>

#include "framework/controls/db_grid.h"
#include "gui/control_binding.h"
#include "gui/grid_model.h"

namespace qev::gui {

// DBGrid as a table view over a GridModel. Choosing a row moves the dataset
// (UserSelectRow), choosing a cell selects the grid's column, a click is the
// grid's cell click, and typing into a writable cell types into the grid,
// keystroke by keystroke, as into an edit.
class GridBinding : public ControlBinding {
 public:
  GridBinding(FormMirror& mirror, fw::DBGrid& grid, QWidget* parent);
  QTableView* View() const { return view_; }
  GridModel* Model() const { return model_; }
  fw::DBGrid& Grid() const { return grid_; }

 protected:
  void RefreshState() override;
  QPalette::ColorRole BackgroundRole() const override { return QPalette::Base; }

 private:
  void CurrentChanged(const QModelIndex& current);

  fw::DBGrid& grid_;
  QTableView* view_;
  GridModel* model_;
  int shownRow_ = -2;
};

// The cell editor of a writable column: what is typed reaches the grid at
// once; a column with an edit button shows "…" in the editor.
class GridCellDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  GridCellDelegate(FormMirror& mirror, GridBinding& binding, QObject* parent);
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {}
  // A check box cell draws its box in the middle.
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  static QIcon EllipsisIcon(const QWidget* editor);

  FormMirror& mirror_;
  GridBinding& binding_;
};

}  // namespace qev::gui
