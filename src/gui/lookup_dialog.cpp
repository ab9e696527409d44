/*
 * Builds a lookup dialog from a request: a filter line above a read-only table whose first column
 * also carries each row's bookmark and key in custom data roles. The constructor orders the key
 * columns first, fills every cell, sizes the columns and the window, and puts the current cell on
 * the row whose bookmark equals request.current. Typing in the filter runs ApplyFilter, which
 * hides rows with no matching cell, and Up, Down, PageUp and PageDown typed there are passed on to
 * the table. After exec, ChosenRow reads the bookmark of the current visible row (single choice)
 * and CheckedKeys reads the key of every checked row (multi choice).
 */
#include "gui/lookup_dialog.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

#include "gui/control_binding.h"

namespace qev::gui {

namespace {

// Lower case without accents, for matching what is typed.
QString Folded(const QString& text) {
  // Decomposes to NFD so accents become separate non-spacing marks, drops those marks and
  // case-folds the rest: "Ação" becomes "acao", so typing "acao" matches it.
  QString out;
  for (const QChar c : text.normalized(QString::NormalizationForm_D)) {
    if (c.category() != QChar::Mark_NonSpacing) out += c.toCaseFolded();
  }
  return out;
}

// Both roles are above Qt::UserRole so they cannot clash with the display text, and they are set
// only on column 0 items.
constexpr int kBookmarkRole = Qt::UserRole + 1;
constexpr int kKeyRole = Qt::UserRole + 2;

}  // namespace

// request_ keeps a reference to the request, so the request must outlive the dialog.
LookupDialog::LookupDialog(const fw::PesquisaRequest& request, bool multi, QWidget* parent)
    : QDialog(parent), request_(request), multi_(multi) {
  // An empty title falls back to "Pesquisar".
  setWindowTitle(request.title.empty() ? QStringLiteral("Pesquisar") : ToQ(request.title));
  auto* column = new QVBoxLayout(this);
  auto* label = new QLabel(QStringLiteral("&Filtrar:"), this);
  filter_ = new QLineEdit(this);
  filter_->setPlaceholderText(QStringLiteral("Digite parte de qualquer coluna"));
  filter_->setClearButtonEnabled(true);
  // The buddy lets the label's mnemonic (Alt+F) move the focus to the filter.
  label->setBuddy(filter_);
  column->addWidget(label);
  column->addWidget(filter_);

  // Without columns the list shows the rows' keys.
  const bool keysOnly = request.columns.empty();
  // order holds indices into request.columns; with no columns it is empty and a single "Código"
  // column shows each row's key.
  const std::vector<size_t> order = KeyColumnsFirst(request);
  const size_t columns = keysOnly ? 1 : order.size();
  // The row count is fixed here; filtering only hides rows, so row indices stay the same as
  // request.rows.
  table_ = new QTableWidget(static_cast<int>(request.rows.size()), static_cast<int>(columns), this);
  QStringList titles;
  for (size_t c : order) {
    const fw::PesquisaColumn& shown = request.columns[c];
    // A column with no title is headed by its field name.
    titles << ToQ(shown.title.empty() ? shown.field : shown.title);
  }
  if (keysOnly) titles << QStringLiteral("Código");
  table_->setHorizontalHeaderLabels(titles);
  table_->verticalHeader()->hide();
  // Rows are the font height plus 6 pixels tall.
  table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setWordWrap(false);
  table_->horizontalHeader()->setStretchLastSection(true);
  const auto chosen = request.selected;
  int start = 0;
  for (size_t r = 0; r < request.rows.size(); ++r) {
    const fw::PesquisaRow& row = request.rows[r];
    // The start row is the last row whose bookmark equals request.current; with no match it stays
    // row 0.
    if (row.bookmark == request.current) start = static_cast<int>(r);
    for (size_t c = 0; c < columns; ++c) {
      const size_t cell = keysOnly ? 0 : order[c];
      // A row with fewer cells than the column's index shows an empty cell: index 3 on a row with
      // 2 cells gives "".
      const QString text = keysOnly ? ToQ(row.key) : cell < row.cells.size() ? ToQ(row.cells[cell]) : QString();
      auto* item = new QTableWidgetItem(text);
      item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
      // Only column 0 holds the bookmark, the key and the check box; ChosenRow, CheckedKeys and
      // SetAllChecked read column 0 alone.
      if (c == 0) {
        item->setData(kBookmarkRole, QVariant::fromValue<qint64>(row.bookmark));
        item->setData(kKeyRole, ToQ(row.key));
        if (multi) {
          item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
          // A row starts checked when its key is in request.selected.
          const bool on = std::find(chosen.begin(), chosen.end(), row.key) != chosen.end();
          item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
        }
      }
      table_->setItem(static_cast<int>(r), static_cast<int>(c), item);
    }
  }
  // Runs after the cells are filled, so resizing to contents measures the real texts.
  FitColumns();
  column->addWidget(table_, 1);

  auto* buttons = new QDialogButtonBox(this);
  if (multi) {
    auto* all = buttons->addButton(QStringLiteral("&Marcar todos"), QDialogButtonBox::ActionRole);
    auto* none = buttons->addButton(QStringLiteral("&Desmarcar todos"), QDialogButtonBox::ActionRole);
    connect(all, &QPushButton::clicked, this, [this] { SetAllChecked(true); });
    connect(none, &QPushButton::clicked, this, [this] { SetAllChecked(false); });
  }
  auto* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
  buttons->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
  ok->setDefault(true);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  column->addWidget(buttons);

  connect(filter_, &QLineEdit::textChanged, this, &LookupDialog::ApplyFilter);
  // In multi choice a double click does not close the dialog; only OK does.
  if (!multi) connect(table_, &QTableWidget::doubleClicked, this, &QDialog::accept);
  // Lets the filter line hand its arrow and page keys to the table, as handled in eventFilter.
  filter_->installEventFilter(this);
  if (table_->rowCount() > 0) {
    table_->setCurrentCell(start, 0);
    table_->scrollToItem(table_->item(start, 0), QAbstractItemView::PositionAtCenter);
  }
  // Without a parent screen a 1280 by 800 area is assumed.
  const QRect screen = parent && parent->screen() ? parent->screen()->availableGeometry() : QRect(0, 0, 1280, 800);
  // Width is the header length plus the scroll bar plus 40, clamped between 480 and 90% of the
  // screen: a 900-pixel header and a 15-pixel bar give 955, within 1152 on a 1280 screen. Height
  // is fixed at 460.
  const int width = table_->horizontalHeader()->length() + table_->verticalScrollBar()->sizeHint().width() + 40;
  resize(std::clamp(width, 480, screen.width() * 9 / 10), 460);
}

// Two passes keep each group in its original order: columns [nome, codigo, cidade] with key field
// codigo give [1, 0, 2].
std::vector<size_t> LookupDialog::KeyColumnsFirst(const fw::PesquisaRequest& request) {
  std::vector<size_t> order;
  auto isKey = [&](size_t c) {
    const auto& keys = request.keyFields;
    return std::find(keys.begin(), keys.end(), request.columns[c].field) != keys.end();
  };
  for (size_t c = 0; c < request.columns.size(); ++c) {
    if (isKey(c)) order.push_back(c);
  }
  for (size_t c = 0; c < request.columns.size(); ++c) {
    if (!isKey(c)) order.push_back(c);
  }
  return order;
}

// A column whose content is 100 wide and whose title text is 60 wide gets max(108, 84) = 108;
// anything above 360 is cut to 360, and the stretched last section still fills the leftover width.
void LookupDialog::FitColumns() {
  // Every column as wide as its title and its widest cell (a long one is
  // capped; the last takes what is left).
  constexpr int kWidest = 360;
  QHeaderView* header = table_->horizontalHeader();
  for (int c = 0; c < table_->columnCount(); ++c) {
    table_->resizeColumnToContents(c);
    // The title's text width plus 24 pixels of room.
    const int title = header->fontMetrics().horizontalAdvance(table_->horizontalHeaderItem(c)->text()) + 24;
    table_->setColumnWidth(c, std::min(kWidest, std::max(table_->columnWidth(c) + 8, title)));
  }
}

// Rows stay hidden or shown until the next call; an empty or blank filter (after trimming) shows
// every row.
void LookupDialog::ApplyFilter(const QString& text) {
  const QString wanted = Folded(text.trimmed());
  int first = -1;
  for (int r = 0; r < table_->rowCount(); ++r) {
    bool match = wanted.isEmpty();
    for (int c = 0; !match && c < table_->columnCount(); ++c) {
      match = Folded(table_->item(r, c)->text()).contains(wanted);
    }
    table_->setRowHidden(r, !match);
    // first remembers the first visible row, to move the current cell there if needed.
    if (match && first < 0) first = r;
  }
  const int current = table_->currentRow();
  // A current row that is still visible is kept; otherwise the first visible row becomes current,
  // or none when nothing matches, so ChosenRow then returns nothing.
  if (current < 0 || table_->isRowHidden(current)) {
    if (first >= 0) {
      table_->setCurrentCell(first, 0);
    } else {
      table_->setCurrentItem(nullptr);
    }
  }
}

bool LookupDialog::eventFilter(QObject* watched, QEvent* event) {
  // Only key presses in the filter line are taken; everything else goes to the default handling.
  if (watched == filter_ && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Down || key == Qt::Key_Up || key == Qt::Key_PageDown || key == Qt::Key_PageUp) {
      table_->setFocus();
      // The same event is sent to the table after it takes the focus, and returning true keeps the
      // filter line from also handling it.
      QCoreApplication::sendEvent(table_, event);
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

// Only visible rows change, so marking all after filtering marks just the matching rows.
void LookupDialog::SetAllChecked(bool on) {
  for (int r = 0; r < table_->rowCount(); ++r) {
    if (!table_->isRowHidden(r)) table_->item(r, 0)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
  }
}

std::optional<fw::ClientDataSet::Bookmark> LookupDialog::ChosenRow() const {
  const int row = table_->currentRow();
  // No current row, or a current row hidden by the filter, gives no choice.
  if (row < 0 || table_->isRowHidden(row)) return std::nullopt;
  return table_->item(row, 0)->data(kBookmarkRole).value<qint64>();
}

// Hidden rows count too: a row checked before filtering stays in the result. The key comes from
// kKeyRole, not from the cell text.
std::vector<std::string> LookupDialog::CheckedKeys() const {
  std::vector<std::string> keys;
  for (int r = 0; r < table_->rowCount(); ++r) {
    const QTableWidgetItem* item = table_->item(r, 0);
    if (item && item->checkState() == Qt::Checked) keys.push_back(FromQ(item->data(kKeyRole).toString()));
  }
  return keys;
}

}  // namespace qev::gui
