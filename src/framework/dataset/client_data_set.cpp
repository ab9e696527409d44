/*
 * Implements the in-memory dataset. Records live in Impl as a vector addressed by stable ids:
 * order lists them in sequence, and view holds the visible ids that cursor indexes, rebuilt
 * through the index and filter. Calls follow the Inactive, Browse, Edit and Insert states; edits
 * go to editBuf and reach a record only on Post. Changes of state or record are passed to the
 * attached data sources unless controls are disabled. Most public operations call RequireIdle and
 * then CheckBrowseMode, so moving or refiltering posts a modified edit or cancels an unmodified
 * one.
 */
#include "framework/dataset/client_data_set.h"

#include <algorithm>

#include "framework/dataset/data_set_impl.h"
#include "framework/dataset/value_rules.h"

namespace qev::fw {

// ---- Impl basics

std::string ClientDataSet::Impl::DisplayName() const {
  return self.Name().empty() ? std::string("ClientDataSet") : self.Name();
}

// Every error is a DataSetError prefixed with the dataset's name, or "ClientDataSet" when it has
// none.
void ClientDataSet::Impl::Fail(const std::string& text) const { throw DataSetError(DisplayName() + ": " + text); }

void ClientDataSet::Impl::RequireActive() const {
  if (state == DataSetState::Inactive) Fail("o conjunto de dados não está aberto.");
}

void ClientDataSet::Impl::RequireIdle() const {
  RequireActive();
  // A non-null probe or the CalcFields state means a handler is running in the middle of
  // calculation or filtering; structural calls made from there are refused.
  if (probe != nullptr || state == DataSetState::CalcFields)
    Fail("operação não permitida durante o cálculo de campos ou a filtragem.");
}

void ClientDataSet::Impl::RequireFieldsDefined() const {
  if (dataFields.empty()) Fail("nenhum campo definido.");
}

void ClientDataSet::Impl::Fire(const Event& handler) {
  if (handler) handler(self);
}

void ClientDataSet::Impl::Notify(DataEvent event, Field* field) {
  if (disableCount > 0) return;
  // Targets are copied, and each one is checked again before it is notified, since a handler may
  // detach sources while the loop runs; a source attached meanwhile is not notified this round.
  std::vector<DataSource*> targets = sources;
  for (DataSource* s : targets) {
    if (std::find(sources.begin(), sources.end(), s) != sources.end()) s->Notify(event, field);
  }
}

void ClientDataSet::Impl::SetState(DataSetState s) {
  // Setting the same state sends no StateChange.
  if (state == s) return;
  state = s;
  Notify(DataEvent::StateChange);
}

void ClientDataSet::Impl::CheckBrowseMode() {
  if (!Editing()) return;
  // Leaving an edit posts it only when something changed; an unmodified edit is cancelled, so the
  // Post handlers do not run for nothing.
  if (modified) {
    self.Post();
  } else {
    self.Cancel();
  }
}

void ClientDataSet::Impl::SetPositionFlags() {
  if (view.empty()) {
    cursor = -1;
    bof = eof = true;
  } else {
    // The cursor is pulled into the view, e.g. after a deletion at the end: cursor 5 over 5 rows
    // becomes 4.
    cursor = std::clamp(cursor, 0, static_cast<int>(view.size()) - 1);
    bof = eof = false;
  }
}

void ClientDataSet::Impl::Moved() {
  RefreshCalc();
  Notify(DataEvent::RecordChange);
}

void ClientDataSet::Impl::ScrollTo(int pos, bool atBof, bool atEof) {
  Fire(self.BeforeScroll);
  cursor = pos;
  SetPositionFlags();
  // The flags are ORed so First and Last set bof or eof even when the cursor lands on a row.
  bof = bof || atBof;
  eof = eof || atEof;
  Moved();
  Fire(self.AfterScroll);
}

void ClientDataSet::Impl::OpenLoaded() {
  RebuildView();
  cursor = view.empty() ? -1 : 0;
  SetPositionFlags();
  // A freshly opened dataset is at its beginning; eof stays false unless the view is empty.
  bof = true;
  SetState(DataSetState::Browse);
  Moved();
  Fire(self.AfterOpen);
  // AfterScroll fires only when there is a row to be on.
  if (!view.empty()) Fire(self.AfterScroll);
}

void ClientDataSet::Impl::DiscardEdit() {
  editBuf.clear();
  modified = false;
}

void ClientDataSet::Impl::ResetRows() {
  records.clear();
  baseOrder.clear();
  order.clear();
  view.clear();
  cursor = -1;
  bof = eof = true;
  changeCount = 0;
  // Calculated values are kept in one row sized to the calculated fields, reset to null Variants.
  calcRow.assign(calcFields.size(), Variant());
}

void ClientDataSet::Impl::RegisterField(std::unique_ptr<Field> field) {
  // Fields can only be changed while the dataset is closed; the checks run in order, so a name
  // clash is reported before a negative size.
  if (state != DataSetState::Inactive) Fail("campos só podem ser definidos com o conjunto de dados fechado.");
  const std::string& name = field->FieldName();
  if (name.empty()) Fail("campo sem nome.");
  std::string key = detail::FoldCase(name);
  if (byName.count(key)) Fail("campo " + name + " definido duas vezes.");
  if (field->Size() < 0) Fail("tamanho negativo para o campo " + name + ".");
  bool calc = field->Calculated();
  // Data and calculated fields have separate slot numbering: the third data field has slot 2 in
  // record rows whatever calculated fields came before, while index counts all fields.
  int slot = static_cast<int>(calc ? calcFields.size() : dataFields.size());
  BindField(*field, static_cast<int>(fields.size()), slot);
  (calc ? calcFields : dataFields).push_back(field.get());
  byName[key] = field.get();
  fields.push_back(std::move(field));
}

void ClientDataSet::Impl::DropDataFields() {
  std::vector<std::unique_ptr<Field>> kept;
  for (auto& f : fields) {
    if (f->Calculated()) kept.push_back(std::move(f));
  }
  fields.clear();
  dataFields.clear();
  calcFields.clear();
  byName.clear();
  // Calculated fields are registered again in their old order, getting slots 0.. again and index
  // positions ahead of any data fields added afterwards.
  for (auto& f : kept) RegisterField(std::move(f));
}

// ---- ClientDataSet

void ClientDataSet::BindField(Field& field, int index, int slot) {
  field.index_ = index;
  field.slot_ = slot;
}

FieldDef& ClientDataSet::MutableDef(Field& field) { return field.def_; }

ClientDataSet::ClientDataSet(std::string name) : name_(std::move(name)), impl_(std::make_unique<Impl>(*this)) {}

// Each attached source loses its pointer to this dataset, so it does not reach the dataset after
// destruction.
ClientDataSet::~ClientDataSet() {
  // Quietly: the sources' handlers may belong to a screen being torn down too.
  for (DataSource* s : impl_->sources) s->dataSet_ = nullptr;
}

Field& ClientDataSet::AddField(const std::string& name, FieldType type, int size, bool required) {
  FieldDef def{name, type, size, required ? unsigned{kFieldRequired} : 0u};
  auto field = std::make_unique<Field>(*this, def, false);
  Field& ref = *field;
  impl_->RegisterField(std::move(field));
  // A declared field makes later packets map into the declared fields by name instead of replacing
  // them.
  impl_->adoptedFields = false;
  return ref;
}

Field& ClientDataSet::AddCalcField(const std::string& name, FieldType type, int size) {
  auto field = std::make_unique<Field>(*this, FieldDef{name, type, size, 0}, true);
  Field& ref = *field;
  impl_->RegisterField(std::move(field));
  return ref;
}

std::vector<FieldDef> ClientDataSet::DataFieldDefs() const {
  std::vector<FieldDef> defs;
  defs.reserve(impl_->dataFields.size());
  for (const Field* f : impl_->dataFields) defs.push_back(f->Def());
  return defs;
}

Field& ClientDataSet::FieldByName(const std::string& name) {
  Field* f = FindField(name);
  // FieldByName throws where FindField returns nullptr; both match names case-insensitively.
  if (f == nullptr) impl_->Fail("campo " + name + " não encontrado.");
  return *f;
}

Field* ClientDataSet::FindField(const std::string& name) {
  auto it = impl_->byName.find(detail::FoldCase(name));
  return it == impl_->byName.end() ? nullptr : it->second;
}

const std::vector<std::unique_ptr<Field>>& ClientDataSet::Fields() const { return impl_->fields; }

// ---- Lifecycle

void ClientDataSet::CreateDataSet() {
  Impl& d = *impl_;
  d.RequireFieldsDefined();
  // Rows are cleared again after Close, since Close does nothing on a dataset that is already
  // closed.
  Close();
  d.ResetRows();
  Open();
}

void ClientDataSet::Open() {
  Impl& d = *impl_;
  // Open on an open dataset does nothing and fires no events.
  if (Active()) return;
  d.RequireFieldsDefined();
  d.ResolveIndex();
  d.CompileFilter();
  d.Fire(BeforeOpen);
  d.OpenLoaded();
}

void ClientDataSet::Close() {
  Impl& d = *impl_;
  if (!Active()) return;
  // Closing during calculation or filtering is refused; otherwise a pending edit is discarded
  // without Post or Cancel events.
  if (d.probe != nullptr) d.RequireIdle();
  d.Fire(BeforeClose);
  d.DiscardEdit();
  d.ResetRows();
  d.SetState(DataSetState::Inactive);
  d.Fire(AfterClose);
}

bool ClientDataSet::Active() const { return impl_->state != DataSetState::Inactive; }

void ClientDataSet::EmptyDataSet() {
  Impl& d = *impl_;
  d.RequireIdle();
  d.DiscardEdit();
  d.ResetRows();
  // The dataset stays open; an edit in progress is dropped and the state returns to Browse.
  d.SetState(DataSetState::Browse);
  d.Moved();
}

DataSetState ClientDataSet::State() const { return impl_->state; }

// ---- Editing

void ClientDataSet::Append() { impl_->BeginInsert(true); }

void ClientDataSet::Insert() { impl_->BeginInsert(false); }

void ClientDataSet::Impl::BeginInsert(bool append) {
  RequireIdle();
  CheckBrowseMode();
  Fire(self.BeforeInsert);
  Fire(self.BeforeScroll);
  // Append, or an Insert with no current row, places the new row at the end or at the start;
  // otherwise Insert places it before the current row. insertBefore holds the id of the record it
  // goes before, or kNone at the end.
  if (append || !HasCurrent()) {
    insertViewPos = append ? static_cast<int>(view.size()) : 0;
    insertBefore = append || order.empty() ? kNone : order.front();
  } else {
    insertViewPos = cursor;
    insertBefore = view[cursor];
  }
  editBuf.assign(dataFields.size(), Variant());
  modified = false;
  SetState(DataSetState::Insert);
  // If calculation or OnNewRecord throws, the insert is rolled back to Browse before the exception
  // goes on, and AfterInsert does not run.
  try {
    RefreshCalc();
    Fire(self.OnNewRecord);
  } catch (...) {
    DiscardEdit();
    SetState(DataSetState::Browse);
    RefreshCalc();
    throw;
  }
  Notify(DataEvent::RecordChange);
  Fire(self.AfterInsert);
  Fire(self.AfterScroll);
}

void ClientDataSet::Edit() {
  Impl& d = *impl_;
  d.RequireIdle();
  if (d.Editing()) return;
  // Edit on an empty view starts an insert instead.
  if (d.view.empty()) {
    Insert();
    return;
  }
  d.Fire(BeforeEdit);
  // BeforeEdit may already have put the dataset into edit; that edit is then kept as it is.
  if (d.Editing()) return;
  // editBuf starts as a copy of the current row, so Cancel only has to drop it.
  d.editBuf = d.CurrentRecord().cur;
  d.modified = false;
  d.SetState(DataSetState::Edit);
  d.Fire(AfterEdit);
}

void ClientDataSet::Post() {
  Impl& d = *impl_;
  d.RequireIdle();
  if (!d.Editing()) return;
  d.Fire(BeforePost);
  if (!d.Editing()) return;  // the handler finished the edit itself
  // Required fields are checked after BeforePost, so the handler can still fill them in.
  d.CheckRequired();
  d.CommitPost();
  d.SetState(DataSetState::Browse);
  d.SetPositionFlags();
  d.Moved();
  d.Fire(AfterPost);
}

void ClientDataSet::Cancel() {
  Impl& d = *impl_;
  d.RequireIdle();
  if (!d.Editing()) return;
  // Cancelling an insert moves back to the row that was current, hence the scroll events around
  // it.
  bool wasInsert = d.state == DataSetState::Insert;
  d.Fire(BeforeCancel);
  if (!d.Editing()) return;
  if (wasInsert) d.Fire(BeforeScroll);
  d.DiscardEdit();
  d.SetState(DataSetState::Browse);
  d.SetPositionFlags();
  d.Moved();
  d.Fire(AfterCancel);
  if (wasInsert) d.Fire(AfterScroll);
}

void ClientDataSet::Delete() {
  Impl& d = *impl_;
  d.RequireIdle();
  // Deleting the row being inserted just cancels it.
  if (d.state == DataSetState::Insert) {
    Cancel();
    return;
  }
  if (d.view.empty()) d.Fail("não há registro para excluir.");
  d.Fire(BeforeDelete);
  d.Fire(BeforeScroll);
  d.DiscardEdit();
  d.RemoveCurrent();
  d.SetState(DataSetState::Browse);
  d.Moved();
  d.Fire(AfterDelete);
  d.Fire(AfterScroll);
}

bool ClientDataSet::Modified() const { return impl_->Editing() && impl_->modified; }

// ---- Navigation

void ClientDataSet::First() {
  Impl& d = *impl_;
  d.RequireIdle();
  d.CheckBrowseMode();
  // On an empty view First lands at -1, with both bof and eof set.
  d.ScrollTo(d.view.empty() ? -1 : 0, true, false);
}

void ClientDataSet::Last() {
  Impl& d = *impl_;
  d.RequireIdle();
  d.CheckBrowseMode();
  // On an empty view size - 1 is -1, and SetPositionFlags marks both ends.
  d.ScrollTo(static_cast<int>(d.view.size()) - 1, false, true);
}

void ClientDataSet::Next() {
  Impl& d = *impl_;
  d.RequireIdle();
  d.CheckBrowseMode();
  if (d.cursor + 1 < static_cast<int>(d.view.size())) {
    d.ScrollTo(d.cursor + 1);
  } else {
    // Next on the last row fires no scroll events and only sets eof; the cursor stays where it is.
    d.eof = true;
  }
}

void ClientDataSet::Prior() {
  Impl& d = *impl_;
  d.RequireIdle();
  d.CheckBrowseMode();
  if (d.cursor > 0) {
    d.ScrollTo(d.cursor - 1);
  } else {
    d.bof = true;
  }
}

bool ClientDataSet::Eof() const { return !Active() || impl_->eof; }

bool ClientDataSet::Bof() const { return !Active() || impl_->bof; }

int ClientDataSet::RecNo() const {
  const Impl& d = *impl_;
  // During an insert RecNo is the place the new row will take, e.g. 1 for Insert on an empty view,
  // count + 1 for Append.
  if (d.state == DataSetState::Insert) return d.insertViewPos + 1;
  return d.HasCurrent() ? d.cursor + 1 : 0;
}

void ClientDataSet::SetRecNo(int recNo) {
  Impl& d = *impl_;
  d.RequireIdle();
  d.CheckBrowseMode();
  // RecNo is 1-based: with 10 rows the valid values are 1..10.
  if (recNo < 1 || recNo > static_cast<int>(d.view.size()))
    d.Fail("registro " + std::to_string(recNo) + " fora do intervalo 1.." + std::to_string(d.view.size()) + ".");
  if (recNo - 1 != d.cursor) d.ScrollTo(recNo - 1);
}

int ClientDataSet::RecordCount() const { return Active() ? static_cast<int>(impl_->view.size()) : 0; }

bool ClientDataSet::IsEmpty() const { return RecordCount() == 0 && impl_->state != DataSetState::Insert; }

bool ClientDataSet::Locate(const std::string& keys, const std::vector<Variant>& values, LocateOptions options) {
  Impl& d = *impl_;
  d.RequireIdle();
  std::vector<Field*> fields;
  size_t start = 0;
  // keys is split on ';' and each name is trimmed of spaces and tabs; empty pieces, as in "A;;B",
  // are skipped, and an unknown name throws from FieldByName.
  while (start <= keys.size()) {
    size_t end = keys.find(';', start);
    if (end == std::string::npos) end = keys.size();
    std::string name = keys.substr(start, end - start);
    name.erase(0, name.find_first_not_of(" \t"));
    name.erase(name.find_last_not_of(" \t") + 1);
    if (!name.empty()) fields.push_back(&FieldByName(name));
    start = end + 1;
  }
  // Field and value counts must agree, e.g. "Cod;Data" needs two values.
  if (fields.empty() || fields.size() != values.size())
    d.Fail("Locate com " + std::to_string(fields.size()) + " campos e " + std::to_string(values.size()) +
           " valores (\"" + keys + "\").");
  // The pending edit is settled only after the arguments have been checked.
  d.CheckBrowseMode();
  // The search runs in view order and stops at the first match; a miss leaves the cursor and the
  // flags as they were.
  for (size_t pos = 0; pos < d.view.size(); ++pos) {
    if (d.Matches(d.view[pos], fields, values, options)) {
      if (static_cast<int>(pos) != d.cursor) {
        d.ScrollTo(static_cast<int>(pos));
      } else {
        // When the cursor is already on the match no scroll events fire; only bof and eof are
        // cleared.
        d.SetPositionFlags();
      }
      return true;
    }
  }
  return false;
}

ClientDataSet::Bookmark ClientDataSet::GetBookmark() const {
  const Impl& d = *impl_;
  // A bookmark is a record id, so it survives index and filter changes; -1 means none.
  if (d.state == DataSetState::Insert || !d.HasCurrent()) return -1;
  return d.view[d.cursor];
}

bool ClientDataSet::BookmarkValid(Bookmark b) const {
  const Impl& d = *impl_;
  if (!Active() || b < 0 || b >= static_cast<Bookmark>(d.records.size())) return false;
  const DataRecord& r = d.records[b];
  // A record that was deleted, merged away or left out of the view no longer takes a bookmark.
  return !r.dead && !r.deleted && r.visible;
}

void ClientDataSet::GotoBookmark(Bookmark b) {
  Impl& d = *impl_;
  d.RequireIdle();
  d.CheckBrowseMode();
  if (!BookmarkValid(b)) d.Fail("marcador inválido: o registro não existe mais ou está fora do filtro.");
  int pos = d.PositionOf(static_cast<uint32_t>(b));
  if (pos != d.cursor) {
    d.ScrollTo(pos);
  } else {
    d.SetPositionFlags();
  }
}

// ---- Index and filter

void ClientDataSet::SetIndexFieldNames(const std::string& names) {
  Impl& d = *impl_;
  // On a closed dataset only the names are stored; they are resolved at Open.
  if (!Active()) {
    d.indexFieldNames = names;
    return;
  }
  d.RequireIdle();
  d.CheckBrowseMode();
  // If the index fails to resolve, the previous field names are restored before the exception goes
  // on.
  std::string previous = d.indexFieldNames;
  d.indexFieldNames = names;
  try {
    d.ResolveIndex();
  } catch (...) {
    d.indexFieldNames = previous;
    throw;
  }
  d.Refresh();
}

const std::string& ClientDataSet::IndexFieldNames() const { return impl_->indexFieldNames; }

void ClientDataSet::SetFilter(const std::string& text) {
  Impl& d = *impl_;
  std::string previous = d.filterText;
  d.filterText = text;
  try {
    // A filter text that fails to compile is rolled back and the previous one compiled again, so
    // the dataset keeps a working filter.
    d.CompileFilter();
  } catch (...) {
    d.filterText = previous;
    d.CompileFilter();
    throw;
  }
  // Changing the text of an inactive filter does not touch the rows.
  if (Active() && d.filtered) {
    d.RequireIdle();
    d.CheckBrowseMode();
    d.Refresh();
  }
}

const std::string& ClientDataSet::Filter() const { return impl_->filterText; }

void ClientDataSet::SetFiltered(bool on) {
  Impl& d = *impl_;
  if (!Active()) {
    d.filtered = on;
    return;
  }
  d.RequireIdle();
  d.CheckBrowseMode();
  d.filtered = on;
  d.Refresh();
}

bool ClientDataSet::Filtered() const { return impl_->filtered; }

// ---- Grid access

Variant ClientDataSet::RowValue(int recNo, Field& field) {
  Impl& d = *impl_;
  d.RequireActive();
  uint32_t id = d.RowId(recNo);
  // The current row is read through the field, so a pending edit is seen; other rows are read from
  // their stored values.
  if (d.ShowsCurrent(recNo)) return field.Value();
  int slot = SlotOf(field);
  if (slot < 0 || &field.DataSet() != this)
    d.Fail("o campo " + field.FieldName() + " não pertence a este conjunto de dados.");
  if (!field.Calculated()) return d.records[id].cur[slot];
  Row calc;
  // A calculated field is computed for that row on demand, on every call.
  d.RunCalc(d.records[id].cur, calc);
  return calc[slot];
}

std::string ClientDataSet::RowDisplayText(int recNo, Field& field) {
  Impl& d = *impl_;
  d.RequireActive();
  uint32_t id = d.RowId(recNo);
  if (d.ShowsCurrent(recNo)) return field.DisplayText();
  Row calc;
  d.RunCalc(d.records[id].cur, calc);
  // ProbeScope points field reads at the given row for the span of DisplayText, so the formatting
  // sees that row instead of the current one.
  Impl::ProbeScope scope(d, d.records[id].cur, calc);
  return field.DisplayText();
}

// ---- Controls

void ClientDataSet::DisableControls() {
  Impl& d = *impl_;
  // Calls nest: only the first one remembers the state, and only the last EnableControls notifies.
  if (d.disableCount++ == 0) d.stateAtDisable = d.state;
}

void ClientDataSet::EnableControls() {
  Impl& d = *impl_;
  if (d.disableCount == 0) return;
  if (--d.disableCount > 0) return;
  // The sources get a StateChange if the state differs from when controls were disabled, and
  // always a RecordChange, which covers whatever moved in between.
  if (d.state != d.stateAtDisable) d.Notify(DataEvent::StateChange);
  d.Notify(DataEvent::RecordChange);
}

bool ClientDataSet::ControlsDisabled() const { return impl_->disableCount > 0; }

void ClientDataSet::AttachSource(DataSource* source) {
  auto& s = impl_->sources;
  // Attaching null, or a source already attached, does nothing.
  if (source != nullptr && std::find(s.begin(), s.end(), source) == s.end()) s.push_back(source);
}

void ClientDataSet::DetachSource(DataSource* source) {
  auto& s = impl_->sources;
  s.erase(std::remove(s.begin(), s.end(), source), s.end());
}

// ---- Change log status

int ClientDataSet::ChangeCount() const { return impl_->changeCount; }

UpdateStatus ClientDataSet::GetUpdateStatus() const {
  const Impl& d = *impl_;
  // A row being inserted reports Inserted before it is posted; with no current row the status is
  // Unmodified.
  if (d.state == DataSetState::Insert) return UpdateStatus::Inserted;
  if (!d.HasCurrent()) return UpdateStatus::Unmodified;
  const DataRecord& r = d.CurrentRecord();
  if (r.inserted) return UpdateStatus::Inserted;
  // orig is present only for records edited since the last merge.
  if (r.orig) return UpdateStatus::Modified;
  return UpdateStatus::Unmodified;
}

}  // namespace qev::fw
