#include "gui/lookup_dialog.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "gui/control_binding.h"

namespace qev::gui {

namespace {

// Lower case without accents, for matching what is typed.
QString Folded(const QString& text) {
  QString out;
  for (const QChar c : text.normalized(QString::NormalizationForm_D)) {
    if (c.category() != QChar::Mark_NonSpacing) out += c.toCaseFolded();
  }
  return out;
}

constexpr int kBookmarkRole = Qt::UserRole + 1;
constexpr int kKeyRole = Qt::UserRole + 2;

}  // namespace

LookupDialog::LookupDialog(const fw::PesquisaRequest& request, bool multi, QWidget* parent)
    : QDialog(parent), request_(request), multi_(multi) {
  setWindowTitle(request.title.empty() ? QStringLiteral("Pesquisar") : ToQ(request.title));
  auto* column = new QVBoxLayout(this);
  auto* label = new QLabel(QStringLiteral("&Filtrar:"), this);
  filter_ = new QLineEdit(this);
  filter_->setPlaceholderText(QStringLiteral("Digite parte de qualquer coluna"));
  filter_->setClearButtonEnabled(true);
  label->setBuddy(filter_);
  column->addWidget(label);
  column->addWidget(filter_);

  // Without columns the list shows the rows' keys.
  const bool keysOnly = request.columns.empty();
  const size_t columns = keysOnly ? 1 : request.columns.size();
  table_ = new QTableWidget(static_cast<int>(request.rows.size()), static_cast<int>(columns), this);
  QStringList titles;
  for (const auto& c : request.columns) titles << ToQ(c.title.empty() ? c.field : c.title);
  if (keysOnly) titles << QStringLiteral("Código");
  table_->setHorizontalHeaderLabels(titles);
  table_->verticalHeader()->hide();
  table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setWordWrap(false);
  table_->horizontalHeader()->setStretchLastSection(true);
  const auto chosen = request.selected;
  for (size_t r = 0; r < request.rows.size(); ++r) {
    const fw::PesquisaRow& row = request.rows[r];
    for (size_t c = 0; c < columns; ++c) {
      const QString text = keysOnly ? ToQ(row.key) : c < row.cells.size() ? ToQ(row.cells[c]) : QString();
      auto* item = new QTableWidgetItem(text);
      item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
      if (c == 0) {
        item->setData(kBookmarkRole, QVariant::fromValue<qint64>(row.bookmark));
        item->setData(kKeyRole, ToQ(row.key));
        if (multi) {
          item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
          const bool on = std::find(chosen.begin(), chosen.end(), row.key) != chosen.end();
          item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
        }
      }
      table_->setItem(static_cast<int>(r), static_cast<int>(c), item);
    }
  }
  for (size_t c = 0; c < request.columns.size(); ++c) {
    if (request.columns[c].width > 0) table_->setColumnWidth(static_cast<int>(c), request.columns[c].width);
  }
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
  if (!multi) connect(table_, &QTableWidget::doubleClicked, this, &QDialog::accept);
  filter_->installEventFilter(this);
  if (table_->rowCount() > 0) table_->setCurrentCell(0, 0);
  resize(std::max(480, table_->horizontalHeader()->length() + 40), 420);
}

void LookupDialog::ApplyFilter(const QString& text) {
  const QString wanted = Folded(text.trimmed());
  int first = -1;
  for (int r = 0; r < table_->rowCount(); ++r) {
    bool match = wanted.isEmpty();
    for (int c = 0; !match && c < table_->columnCount(); ++c) {
      match = Folded(table_->item(r, c)->text()).contains(wanted);
    }
    table_->setRowHidden(r, !match);
    if (match && first < 0) first = r;
  }
  const int current = table_->currentRow();
  if (current < 0 || table_->isRowHidden(current)) {
    if (first >= 0) {
      table_->setCurrentCell(first, 0);
    } else {
      table_->setCurrentItem(nullptr);
    }
  }
}

bool LookupDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == filter_ && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Down || key == Qt::Key_Up || key == Qt::Key_PageDown || key == Qt::Key_PageUp) {
      table_->setFocus();
      QCoreApplication::sendEvent(table_, event);
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void LookupDialog::SetAllChecked(bool on) {
  for (int r = 0; r < table_->rowCount(); ++r) {
    if (!table_->isRowHidden(r)) table_->item(r, 0)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
  }
}

std::optional<fw::ClientDataSet::Bookmark> LookupDialog::ChosenRow() const {
  const int row = table_->currentRow();
  if (row < 0 || table_->isRowHidden(row)) return std::nullopt;
  return table_->item(row, 0)->data(kBookmarkRole).value<qint64>();
}

std::vector<std::string> LookupDialog::CheckedKeys() const {
  std::vector<std::string> keys;
  for (int r = 0; r < table_->rowCount(); ++r) {
    const QTableWidgetItem* item = table_->item(r, 0);
    if (item && item->checkState() == Qt::Checked) keys.push_back(FromQ(item->data(kKeyRole).toString()));
  }
  return keys;
}

}  // namespace qev::gui
