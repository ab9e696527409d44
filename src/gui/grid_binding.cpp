/*
 * Binds a DBGrid to a QTableView through a GridModel and a GridCellDelegate. Changes on the Qt
 * side become framework gestures through the mirror: current-cell moves, cell clicks, double
 * clicks, header clicks, typed text and the edit button. Each is ignored while the mirror is
 * refreshing, so the view's own updates made by RefreshState are not replayed as user input.
 * RefreshState works the other way: it syncs the model, resets column widths after a reshape, and
 * puts the view's current index on the dataset's record and the grid's selected column.
 */
#include "gui/grid_binding.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>

#include "framework/ui/user_input.h"
#include "gui/form_mirror.h"
#include "gui/gestures.h"

namespace qev::gui {

GridBinding::GridBinding(FormMirror& mirror, fw::DBGrid& grid, QWidget* parent)
    : ControlBinding(mirror, grid, new QTableView(parent)),
      grid_(grid),
      view_(static_cast<QTableView*>(Widget())),
      model_(new GridModel(grid, view_)) {
  view_->setModel(model_);
  view_->setItemDelegate(new GridCellDelegate(mirror, *this, view_));
  view_->setFocusPolicy(Qt::StrongFocus);
  view_->setSelectionMode(QAbstractItemView::SingleSelection);
  view_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::AnyKeyPressed |
                         QAbstractItemView::EditKeyPressed);
  // Rows are the font's height plus 6 pixels, so a font 13 pixels high gives 19-pixel rows.
  view_->verticalHeader()->setDefaultSectionSize(view_->fontMetrics().height() + 6);
  view_->verticalHeader()->hide();
  view_->horizontalHeader()->setHighlightSections(false);
  view_->setWordWrap(false);
  QObject::connect(view_->selectionModel(), &QItemSelectionModel::currentChanged, view_,
                   [this](const QModelIndex& current) { CurrentChanged(current); });
  QObject::connect(view_, &QTableView::clicked, view_, [this](const QModelIndex& index) {
    // A click on a view column with no grid column behind it (-1) does nothing.
    const int column = model_->GridColumn(index.column());
    if (Mirror().Refreshing() || column < 0) return;
    Mirror().Gesture([&] { return fw::UserCellClick(grid_, column); });
  });
  QObject::connect(view_, &QTableView::doubleClicked, view_, [this] {
    if (!Mirror().Refreshing()) Mirror().Gesture([&] { return UserDblClick(grid_); });
  });
  QObject::connect(view_->horizontalHeader(), &QHeaderView::sectionClicked, view_, [this] {
    if (!Mirror().Refreshing()) Mirror().Gesture([&] { return UserTitleClick(grid_); });
  });
  mirror.WatchFocus(view_, *this);
}

void GridBinding::CurrentChanged(const QModelIndex& current) {
  if (Mirror().Refreshing() || !current.isValid()) return;
  const int column = model_->GridColumn(current.column());
  Mirror().Gesture([&] {
    bool done = true;
    // The row change goes first, using the record number of that view row. The column is selected
    // only when the row move succeeded, so a refused row move also leaves the column as it was and
    // the gesture reports false.
    if (current.row() != model_->CurrentRow()) done = UserSelectRow(grid_, model_->RecNo(current.row()));
    if (done && column >= 0 && column != grid_.SelectedIndex()) done = fw::UserSelectColumn(grid_, column);
    return done;
  });
}

void GridBinding::RefreshState() {
  // A writable grid selects single cells so they can be edited; a read-only one highlights whole
  // rows.
  const bool writable = !grid_.ReadOnly && grid_.EditingEnabled;
  const auto behaviour = writable ? QAbstractItemView::SelectItems : QAbstractItemView::SelectRows;
  if (view_->selectionBehavior() != behaviour) view_->setSelectionBehavior(behaviour);
  if (model_->Sync()) {
    for (int c = 0; c < model_->columnCount(); ++c) view_->setColumnWidth(c, model_->ColumnWidth(c));
    // -2 never equals CurrentRow (which is -1 or more), so after a reshape the scroll below runs
    // whenever there is a valid target.
    shownRow_ = -2;
  }
  const int row = model_->CurrentRow();
  int column = model_->ViewColumn(grid_.SelectedIndex());
  // If the selected grid column is hidden or not found, the first view column stands in; with no
  // columns at all nothing is current.
  if (column < 0) column = model_->columnCount() > 0 ? 0 : -1;
  const QModelIndex want = row >= 0 && column >= 0 ? model_->index(row, column) : QModelIndex();
  if (view_->currentIndex() != want) {
    // NoUpdate adds no bits, so a writable grid selects only the current cell while a read-only
    // one selects its whole row. An invalid target just clears the selection.
    const auto flags = QItemSelectionModel::ClearAndSelect |
                       (writable ? QItemSelectionModel::NoUpdate : QItemSelectionModel::Rows);
    view_->selectionModel()->setCurrentIndex(want, want.isValid() ? flags : QItemSelectionModel::Clear);
  }
  // Scrolls only when the current row changed since the last refresh, so a user's own scrolling is
  // not undone by every refresh.
  if (row != shownRow_ && want.isValid()) view_->scrollTo(want);
  shownRow_ = row;
}

GridCellDelegate::GridCellDelegate(FormMirror& mirror, GridBinding& binding, QObject* parent)
    : QStyledItemDelegate(parent), mirror_(mirror), binding_(binding) {}

QWidget* GridCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const {
  auto* editor = new QLineEdit(parent);
  editor->setFrame(false);
  connect(editor, &QLineEdit::textEdited, editor, [this](const QString& text) {
    // The editor's whole text goes to the grid through UserType on each keystroke. setModelData is
    // empty, so committing the editor never writes to the model.
    mirror_.Gesture([&] { return fw::UserType(binding_.Grid(), FromQ(text)); });
  });
  const int column = binding_.Model()->GridColumn(index.column());
  if (column >= 0 && binding_.Grid().Columns(column).EllipsisButton) {
    QAction* more = editor->addAction(EllipsisIcon(editor), QLineEdit::TrailingPosition);
    more->setToolTip(QStringLiteral("Pesquisar"));
    connect(more, &QAction::triggered, editor, [this, editor, column] {
      // The lookup may fill the row and close this editor while it runs.
      QPointer<QLineEdit> alive(editor);
      GridBinding& binding = binding_;
      const int shown = column;
      mirror_.Gesture([&] { return UserEditButton(binding.Grid()); });
      // Afterwards the editor shows the grid's text for that column, which the lookup may have
      // changed. This is skipped when the editor no longer exists.
      if (alive) alive->setText(ToQ(binding.Grid().CellText(shown)));
    });
  }
  return editor;
}

void GridCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const QVariant check = index.data(Qt::CheckStateRole);
  if (!check.isValid()) {
    QStyledItemDelegate::paint(painter, option, index);
    return;
  }
  QStyleOptionViewItem cell = option;
  initStyleOption(&cell, index);
  const QWidget* widget = option.widget;
  QStyle* style = widget ? widget->style() : QApplication::style();
  const QRect indicator = style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &cell, widget);
  // The item is drawn without its own check indicator. The box is then drawn on its own, centred
  // in the cell at the indicator's size, without the focus state, and on or off as the check role
  // says.
  cell.features &= ~QStyleOptionViewItem::HasCheckIndicator;
  style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);
  QStyleOptionViewItem box = cell;
  box.rect = QStyle::alignedRect(option.direction, Qt::AlignCenter, indicator.size(), option.rect);
  box.state = (box.state & ~QStyle::State_HasFocus) |
              (check.value<Qt::CheckState>() == Qt::Checked ? QStyle::State_On : QStyle::State_Off);
  style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &box, painter, widget);
}

QIcon GridCellDelegate::EllipsisIcon(const QWidget* editor) {
  // Builds a square pixmap as tall as the editor's font, with an ellipsis drawn in the text colour
  // on a transparent ground.
  const int side = editor->fontMetrics().height();
  QPixmap picture(side, side);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setPen(editor->palette().color(QPalette::Text));
  painter.drawText(picture.rect(), Qt::AlignCenter, QStringLiteral("…"));
  return QIcon(picture);
}

void GridCellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  auto* line = static_cast<QLineEdit*>(editor);
  const int column = binding_.Model()->GridColumn(index.column());
  // CellText takes only a column, no row, so only an editor on the current row is filled; on other
  // rows the editor's text is left as it is.
  if (column < 0 || index.row() != binding_.Model()->CurrentRow()) return;
  const QString text = ToQ(binding_.Grid().CellText(column));
  // The text is set only when it differs, because setText would otherwise reset the cursor while
  // typed text comes back through a refresh.
  if (line->text() != text) line->setText(text);
}

}  // namespace qev::gui
