// The view (filtered, index-ordered list of live records) and the commits of
// Post and Delete that keep storage, natural order and view in step.

#include <algorithm>
#include <numeric>

#include "framework/dataset/client_data_set.h"
#include "framework/dataset/data_set_impl.h"
#include "framework/dataset/value_rules.h"

namespace qev::fw {

// Splits the names on ';' and trims spaces and tabs, skipping empty pieces, so "A; ;B" gives the
// columns of A and B. An unknown or calculated name throws through Fail before indexColumns is
// replaced, so the previous index stays in force. For a data field SlotOf is its column.
void ClientDataSet::Impl::ResolveIndex() {
  std::vector<int> columns;
  size_t start = 0;
  const std::string& names = indexFieldNames;
  // Uses <= so the piece after the last ';' is read. An empty string runs once with an empty name
  // and yields no columns.
  while (start <= names.size()) {
    size_t end = names.find(';', start);
    if (end == std::string::npos) end = names.size();
    std::string name = names.substr(start, end - start);
    name.erase(0, name.find_first_not_of(" \t"));
    name.erase(name.find_last_not_of(" \t") + 1);
    start = end + 1;
    if (name.empty()) continue;
    Field* f = self.FindField(name);
    if (f == nullptr) Fail("campo " + name + " do índice não encontrado.");
    if (f->Calculated()) Fail("o campo calculado " + name + " não pode ordenar o conjunto de dados.");
    columns.push_back(SlotOf(*f));
  }
  indexColumns = std::move(columns);
}

// Blank text drops the expression. With no data fields yet, any existing expression is left as it
// is. The resolver gives Parse a column and type only for stored fields, and nothing for unknown
// or calculated names.
void ClientDataSet::Impl::CompileFilter() {
  if (filterText.find_first_not_of(" \t\r\n") == std::string::npos) {
    filterExpr.reset();
    return;
  }
  if (dataFields.empty()) return;  // compiled when fields arrive
  filterExpr = FilterExpression::Parse(filterText, [this](const std::string& name) {
    Field* f = self.FindField(name);
    if (f == nullptr || f->Calculated()) return std::optional<FilterExpression::Column>();
    return std::optional<FilterExpression::Column>(FilterExpression::Column{SlotOf(*f), f->DataType()});
  });
}

// The expression is checked first, so OnFilterRecord runs only for rows it accepts. The handler's
// field reads are redirected to this row and its freshly calculated values, and ProbeScope
// restores the previous target on every exit.
bool ClientDataSet::Impl::PassesFilter(uint32_t id) {
  if (!filtered) return true;
  const Row& row = records[id].cur;
  if (filterExpr && !filterExpr->Matches(row)) return false;
  if (!self.OnFilterRecord) return true;
  Row calc;
  RunCalc(row, calc);
  ProbeScope scope(*this, row, calc);
  bool accept = true;
  self.OnFilterRecord(self, accept);
  return accept;
}

// Compares current values column by column, and the first difference decides. Equal keys return
// false, which keeps this a strict ordering usable by upper_bound.
bool ClientDataSet::Impl::KeyLess(uint32_t a, uint32_t b) const {
  const Row& x = records[a].cur;
  const Row& y = records[b].cur;
  for (int column : indexColumns) {
    FieldType type = dataFields[column]->DataType();
    int c = detail::CompareSortKeys(detail::MakeSortKey(x[column], type), detail::MakeSortKey(y[column], type));
    if (c != 0) return c < 0;
  }
  return false;
}

void ClientDataSet::Impl::SortView() {
  // Keys are extracted once per record rather than once per comparison.
  const size_t n = view.size(), width = indexColumns.size();
  std::vector<detail::SortKey> keys(n * width);
  for (size_t i = 0; i < n; ++i) {
    const Row& row = records[view[i]].cur;
    for (size_t c = 0; c < width; ++c) {
      int column = indexColumns[c];
      keys[i * width + c] = detail::MakeSortKey(row[column], dataFields[column]->DataType());
    }
  }
  // Sorts positions rather than ids so each comparison indexes the precomputed keys. The stable
  // sort keeps natural order among equal keys. For example, ids {7,3,5} with keys {B,A,B} give
  // positions {1,0,2} and view {3,7,5}.
  std::vector<uint32_t> positions(n);
  std::iota(positions.begin(), positions.end(), 0u);
  std::stable_sort(positions.begin(), positions.end(), [&](uint32_t a, uint32_t b) {
    for (size_t c = 0; c < width; ++c) {
      int cmp = detail::CompareSortKeys(keys[a * width + c], keys[b * width + c]);
      if (cmp != 0) return cmp < 0;
    }
    return false;
  });
  std::vector<uint32_t> sorted(n);
  for (size_t i = 0; i < n; ++i) sorted[i] = view[positions[i]];
  view = std::move(sorted);
}

// Refreshes every live record's visible flag. Records that pass are taken in natural order and
// then sorted when an index is set.
void ClientDataSet::Impl::RebuildView() {
  view.clear();
  view.reserve(order.size());
  for (uint32_t id : order) {
    bool visible = PassesFilter(id);
    records[id].visible = visible;
    if (visible) view.push_back(id);
  }
  if (!indexColumns.empty()) SortView();
}

// A current record that is still visible keeps the cursor at its new position. Otherwise the
// cursor goes to 0. AfterScroll fires only when the record under the cursor differs.
void ClientDataSet::Impl::Refresh() {
  uint32_t current = HasCurrent() ? view[cursor] : kNone;
  RebuildView();
  int pos = current == kNone ? -1 : PositionOf(current);
  cursor = pos < 0 ? 0 : pos;
  SetPositionFlags();
  Moved();
  uint32_t now = HasCurrent() ? view[cursor] : kNone;
  if (now != current) Fire(self.AfterScroll);
}

int ClientDataSet::Impl::PlaceInView(uint32_t id) {
  DataRecord& rec = records[id];
  rec.visible = PassesFilter(id);
  if (!rec.visible) return -1;
  auto at = view.end();
  if (!indexColumns.empty()) {
    // upper_bound places the record after any rows with equal keys.
    at = std::upper_bound(view.begin(), view.end(), id, [this](uint32_t a, uint32_t b) { return KeyLess(a, b); });
  } else {
    // Same relative place as in the natural order: after the nearest visible predecessor.
    auto it = std::find(order.begin(), order.end(), id);
    at = view.begin();
    while (it != order.begin()) {
      --it;
      if (records[*it].visible) {
        // A visible predecessor is in the view, so the new record goes right after it. With none,
        // it goes first.
        at = std::find(view.begin(), view.end(), *it) + 1;
        break;
      }
    }
  }
  auto placed = view.insert(at, id);  // may reallocate: measure from the new begin
  return static_cast<int>(placed - view.begin());
}

void ClientDataSet::Impl::CommitPost() {
  if (state == DataSetState::Insert) {
    CommitInsert();
  } else {
    CommitEdit();
  }
  DiscardEdit();
}

// The new record's index in records is its bookmark. It is flagged inserted only while changes are
// logged.
void ClientDataSet::Impl::CommitInsert() {
  auto id = static_cast<uint32_t>(records.size());
  DataRecord rec;
  rec.cur = std::move(editBuf);
  rec.inserted = self.LogChanges;
  records.push_back(std::move(rec));
  // kNone means append at the end, otherwise place before the record insertBefore.
  auto before = [&](std::vector<uint32_t>& list) {
    return insertBefore == kNone ? list.end() : std::find(list.begin(), list.end(), insertBefore);
  };
  order.insert(before(order), id);
  // An unlogged insert joins baseOrder at once, as if loaded.
  if (self.LogChanges) {
    ++changeCount;
  } else {
    baseOrder.insert(before(baseOrder), id);
  }
  int pos;
  if (indexColumns.empty() && !filtered) {
    // Clamped to the view size: with 3 rows and insertViewPos 5, pos is 3.
    pos = std::min(insertViewPos, static_cast<int>(view.size()));
    view.insert(view.begin() + pos, id);
    records[id].visible = true;
  } else {
    pos = PlaceInView(id);
  }
  // A record filtered out leaves the cursor near the insert point, clamped to the last row, or -1
  // on an empty view.
  cursor = pos >= 0 ? pos : std::min(insertViewPos, static_cast<int>(view.size()) - 1);
}

void ClientDataSet::Impl::CommitEdit() {
  uint32_t id = view[cursor];
  DataRecord& rec = records[id];
  // An unchanged buffer is neither logged nor moved.
  if (editBuf == rec.cur) return;
  // Only the first logged change of a loaded record saves its pre-edit row and counts one change.
  // Inserted records never get orig.
  if (self.LogChanges && !rec.inserted && !rec.orig) {
    rec.orig = std::make_unique<Row>(std::move(rec.cur));
    ++changeCount;
  }
  rec.cur = std::move(editBuf);
  if (rec.orig && !rec.inserted && *rec.orig == rec.cur) {
    // Edited back to what was loaded: nothing left to send.
    rec.orig.reset();
    --changeCount;
  }
  // The sort key or filter result may have changed, so the record is taken out and placed again.
  // If it is now hidden, the cursor keeps its index, which now points at the following row.
  if (!indexColumns.empty() || filtered) {
    view.erase(view.begin() + cursor);
    int pos = PlaceInView(id);
    if (pos >= 0) cursor = pos;
  }
}

void ClientDataSet::Impl::RemoveCurrent() {
  uint32_t id = view[cursor];
  DataRecord& rec = records[id];
  // A pending insert simply vanishes and stops counting as a change.
  if (rec.inserted) {
    rec.dead = true;
    --changeCount;
  } else if (!self.LogChanges) {
    if (rec.orig) --changeCount;
    rec.dead = true;
    baseOrder.erase(std::find(baseOrder.begin(), baseOrder.end(), id));
  } else {
    // A logged delete counts a change unless an earlier edit already counted one.
    if (!rec.orig) {
      ++changeCount;
    } else {
      rec.cur = Row();  // the original is what a delete sends and what CancelUpdates restores
    }
    rec.deleted = true;
  }
  if (rec.dead) {
    rec.cur = Row();
    rec.orig.reset();
  }
  rec.visible = false;
  view.erase(view.begin() + cursor);
  order.erase(std::find(order.begin(), order.end(), id));
  bool wasLast = cursor >= static_cast<int>(view.size());
  SetPositionFlags();
  // When the removed row was the last, eof is forced on even though rows remain.
  if (wasLast && !view.empty()) eof = true;
}

}  // namespace qev::fw
