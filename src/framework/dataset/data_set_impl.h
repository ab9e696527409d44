#pragma once

// Inner state of ClientDataSet, shared by its .cpp files. Not a public header.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/dataset/client_data_set.h"
#include "framework/dataset/filter_expression.h"

namespace qev::fw {

// One stored record. `cur` holds the current values; `orig` the values as
// loaded, kept from the first logged change of a loaded record.
struct DataRecord {
  Row cur;
  std::unique_ptr<Row> orig;
  bool inserted = false;  // logged insert not merged yet
  bool deleted = false;   // logged delete of a loaded record
  bool dead = false;      // gone for good: no longer in any order
  bool visible = false;   // passes the filter (is in the view)

  const Row& Original() const { return orig ? *orig : cur; }
};

struct ClientDataSet::Impl {
  static constexpr uint32_t kNone = UINT32_MAX;

  explicit Impl(ClientDataSet& owner) : self(owner) {}

  ClientDataSet& self;

  // Fields in definition order; data fields by column, calculated fields by slot.
  std::vector<std::unique_ptr<Field>> fields;
  std::vector<Field*> dataFields;
  std::vector<Field*> calcFields;
  std::unordered_map<std::string, Field*> byName;  // upper-case name
  bool adoptedFields = false;                      // defined by the last loaded packet

  DataSetState state = DataSetState::Inactive;

  // Storage: a record's index is its bookmark and never changes while open.
  std::vector<DataRecord> records;
  std::vector<uint32_t> baseOrder;  // live records as loaded or last merged
  std::vector<uint32_t> order;      // live records in natural order
  std::vector<uint32_t> view;       // order, filtered and sorted by the index
  int cursor = -1;                  // position in view
  bool bof = true;
  bool eof = true;
  int changeCount = 0;

  // Edit and insert.
  Row editBuf;
  bool modified = false;
  int insertViewPos = 0;
  uint32_t insertBefore = kNone;  // record the new one precedes in natural order

  // Calculated values of the current record; reads redirected while a record
  // other than the current one is being calculated or filtered.
  Row calcRow;
  const Row* probe = nullptr;
  Row* probeCalc = nullptr;

  std::string indexFieldNames;
  std::vector<int> indexColumns;
  std::string filterText;
  bool filtered = false;
  std::unique_ptr<FilterExpression> filterExpr;

  int disableCount = 0;
  DataSetState stateAtDisable = DataSetState::Inactive;
  std::vector<DataSource*> sources;

  // --- client_data_set.cpp
  std::string DisplayName() const;
  [[noreturn]] void Fail(const std::string& text) const;
  void RequireActive() const;
  void RequireIdle() const;  // active, and not inside OnCalcFields or a filter
  void RequireFieldsDefined() const;
  void Fire(const Event& handler);
  void Notify(DataEvent event, Field* field = nullptr);
  void SetState(DataSetState s);
  bool Editing() const { return state == DataSetState::Edit || state == DataSetState::Insert; }
  bool HasCurrent() const { return cursor >= 0 && cursor < static_cast<int>(view.size()); }
  DataRecord& CurrentRecord() { return records[view[cursor]]; }
  const DataRecord& CurrentRecord() const { return records[view[cursor]]; }
  void CheckBrowseMode();  // posts a modified edit, cancels an untouched one
  void SetPositionFlags();
  void Moved();  // recalculates and tells the sources the record changed
  void ScrollTo(int pos, bool atBof = false, bool atEof = false);
  void OpenLoaded();
  void BeginInsert(bool append);
  void DiscardEdit();
  void RegisterField(std::unique_ptr<Field> field);
  void DropDataFields();
  uint32_t RowId(int recNo) const;
  // Row recNo is what the fields show now: the current record, in edit with its buffer.
  bool ShowsCurrent(int recNo) const {
    return probe == nullptr && recNo - 1 == cursor && state != DataSetState::Insert;
  }

  // Redirects field reads to another row (and its calculated values).
  class ProbeScope {
   public:
    ProbeScope(Impl& d, const Row& row, Row& calc) : d_(d), row_(d.probe), calc_(d.probeCalc) {
      d.probe = &row;
      d.probeCalc = &calc;
    }
    ~ProbeScope() {
      d_.probe = row_;
      d_.probeCalc = calc_;
    }
    ProbeScope(const ProbeScope&) = delete;
    ProbeScope& operator=(const ProbeScope&) = delete;

   private:
    Impl& d_;
    const Row* row_;
    Row* calc_;
  };

  // --- field values (field_values.cpp)
  const Row* ReadRow() const;
  Variant DataValue(int column) const;
  Variant CalcValue(int slot) const;
  Variant OldValue(int column) const;
  void SetFieldValue(Field& field, const Variant& value);
  void RunCalc(const Row& row, Row& out);
  void RefreshCalc();
  void CheckRequired();
  int PositionOf(uint32_t id) const;

  // --- view and order (data_set_view.cpp)
  void RebuildView();
  void Refresh();  // rebuilds the view keeping the current record when it stays
  void CompileFilter();
  bool PassesFilter(uint32_t id);
  bool KeyLess(uint32_t a, uint32_t b) const;
  void SortView();
  int PlaceInView(uint32_t id);  // view position, -1 when filtered out
  void ResolveIndex();
  void CommitPost();
  void CommitInsert();
  void CommitEdit();
  void RemoveCurrent();
  bool Matches(uint32_t id, const std::vector<Field*>& keys, const std::vector<Variant>& values,
               const LocateOptions& options);

  // --- change log (change_log.cpp)
  void CheckPacket(const DataPacket& packet) const;  // before anything is touched
  void LoadPacket(DataPacket&& packet);
  void ResetRows();
};

}  // namespace qev::fw
