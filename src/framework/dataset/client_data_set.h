#pragma once

#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/data_packet.h"
#include "core/variant.h"

namespace qev::fw {

class ClientDataSet;
class DataSource;

enum class DataSetState { Inactive, Browse, Edit, Insert, CalcFields };
enum class UpdateStatus { Unmodified, Modified, Inserted, Deleted };

// A dataset operation that is not allowed in the current state, a string
// longer than its field, an unknown field: programmer or input errors with a
// clear text.
class DataSetError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One column of a ClientDataSet, bound to the dataset's current record.
class Field {
 public:
  Field(ClientDataSet& owner, FieldDef def, bool calculated);

  const std::string& FieldName() const { return def_.name; }
  FieldType DataType() const { return def_.type; }
  int Size() const { return def_.size; }
  const FieldDef& Def() const { return def_; }
  bool Calculated() const { return calculated_; }
  int Index() const { return index_; }
  ClientDataSet& DataSet() const { return owner_; }

  // Value of the current record (null on an empty dataset).
  Variant Value() const;
  // Writes the current record; the dataset must be in edit or insert (or in
  // OnCalcFields for a calculated field). Runs OnValidate, then OnChange.
  // A string longer than Size() throws DataSetError; it is never cut.
  void SetValue(const Variant& v);
  // Value when the record was loaded or last merged (null for an inserted record).
  Variant OldValue() const;

  bool IsNull() const { return Value().IsNull(); }
  void Clear() { SetValue(Variant()); }
  std::string AsString() const { return Value().AsString(); }
  double AsFloat() const { return Value().AsFloat(); }
  int64_t AsInteger() const { return Value().AsInteger(); }
  DateTime AsDateTime() const { return Value().AsDateTime(); }
  bool AsBoolean() const { return Value().AsBoolean(); }
  void SetAsString(const std::string& v);  // an empty string stores null for non-string fields
  void SetAsFloat(double v) { SetValue(v); }
  void SetAsInteger(int64_t v) { SetValue(v); }
  void SetAsDateTime(DateTime v) { SetValue(v); }

  // Display text: OnGetText when set, else DisplayFormat ("#,##0.00") for
  // numbers, "DD/MM/YYYY[ HH:MM:SS]" for dates, the string itself otherwise.
  std::string DisplayText() const;
  // Edit text (OnGetText with display=false, numbers without grouping, decimal comma).
  std::string Text() const;
  // Entry: OnSetText when set, else parsed by type (decimal comma for floats,
  // "DD/MM/YYYY" for dates). Unparseable text throws DataSetError.
  void SetText(const std::string& text);

  std::string DisplayLabel;
  std::string DisplayFormat;
  std::string EditMask;
  bool Visible = true;
  bool ReadOnly = false;
  bool Required = false;
  int Tag = 0;

  std::function<void(Field&, std::string& text, bool display)> OnGetText;
  std::function<void(Field&, const std::string& text)> OnSetText;
  std::function<void(Field&)> OnValidate;
  std::function<void(Field&)> OnChange;

 private:
  friend class ClientDataSet;
  std::string GetText(bool display) const;
  std::string DefaultText(bool display) const;

  ClientDataSet& owner_;
  FieldDef def_;
  bool calculated_;
  int index_ = -1;
  int slot_ = -1;  // column of a stored field, or slot of a calculated one
};

struct LocateOptions {
  bool caseInsensitive = false;
  bool partialKey = false;
};

// An in-memory dataset with a change log, the client side of every list the
// screen shows. Rows are kept in load order; IndexFieldNames gives the view
// order. Every data-changing operation is logged until MergeChangeLog.
class ClientDataSet {
 public:
  using Event = std::function<void(ClientDataSet&)>;
  using Bookmark = int64_t;  // stable record id; -1 = none

  explicit ClientDataSet(std::string name = {});
  ~ClientDataSet();
  ClientDataSet(const ClientDataSet&) = delete;
  ClientDataSet& operator=(const ClientDataSet&) = delete;

  const std::string& Name() const { return name_; }

  // Field definitions (only while inactive).
  Field& AddField(const std::string& name, FieldType type, int size = 0, bool required = false);
  Field& AddCalcField(const std::string& name, FieldType type, int size = 0);
  std::vector<FieldDef> DataFieldDefs() const;  // the stored (non-calculated) fields

  // Lifecycle.
  void CreateDataSet();  // opens empty with the defined fields
  void Open();           // opens with the rows it holds (or empty)
  void Close();          // keeps definitions, drops rows and the log
  bool Active() const;
  void EmptyDataSet();  // drops every row and the change log, stays open
  DataSetState State() const;
  // A row in edit or insert.
  bool Editing() const { return State() == DataSetState::Edit || State() == DataSetState::Insert; }

  // Editing.
  void Append();
  void Insert();
  void Edit();
  void Post();
  void Cancel();
  void Delete();

  // Navigation (view order).
  void First();
  void Last();
  void Next();
  void Prior();
  bool Eof() const;
  bool Bof() const;
  int RecNo() const;  // 1-based; 0 when empty
  void SetRecNo(int recNo);
  int RecordCount() const;
  bool IsEmpty() const;
  // Open with at least one row (a closed dataset has none).
  bool HasRows() const { return Active() && !IsEmpty(); }
  // keys "A;B;C", one value per key; moves to the first match.
  bool Locate(const std::string& keys, const std::vector<Variant>& values, LocateOptions options = {});
  Bookmark GetBookmark() const;
  bool BookmarkValid(Bookmark b) const;
  void GotoBookmark(Bookmark b);

  // Ordering of the view: "A;B" ascending by those fields; empty = load order.
  void SetIndexFieldNames(const std::string& names);
  const std::string& IndexFieldNames() const;

  // Filtering of the view by a filter text (see filter_expression.h) and by
  // OnFilterRecord, both applied while Filtered is on. Setting either
  // re-evaluates every record; a posted record that no longer passes leaves the view.
  void SetFilter(const std::string& text);
  const std::string& Filter() const;
  void SetFiltered(bool on);
  bool Filtered() const;
  std::function<void(ClientDataSet&, bool& accept)> OnFilterRecord;

  // Read access to any row of the view (1-based recNo) without moving the
  // cursor, for grids; calculated fields are computed for that row.
  Variant RowValue(int recNo, Field& field);
  std::string RowDisplayText(int recNo, Field& field);

  // True when a field was set since Edit/Insert.
  bool Modified() const;

  Field& FieldByName(const std::string& name);
  Field* FindField(const std::string& name);
  const std::vector<std::unique_ptr<Field>>& Fields() const;

  // Display suspension for bulk work; nested; DataChange is sent on the last Enable.
  void DisableControls();
  void EnableControls();
  bool ControlsDisabled() const;

  // Change log.
  int ChangeCount() const;
  bool HasChanges() const { return ChangeCount() > 0; }
  ChangeSet DeltaSet() const;
  Variant Delta() const { return Variant(DeltaSet()); }
  DataPacket DataPacketValue() const;  // every current row (pending changes included)
  Variant Data() const { return Variant(DataPacketValue()); }
  // Loads a packet whole: adopts its fields when none are defined, else maps
  // fields by name; opens; clears the change log; moves to the first row.
  void SetData(const DataPacket& packet);
  void SetData(DataPacket&& packet);  // takes the rows without copying them
  void SetData(const Variant& v);     // null or an empty variant empties the dataset
  void MergeChangeLog();
  void CancelUpdates();
  UpdateStatus GetUpdateStatus() const;  // of the current record
  bool LogChanges = true;

  // Events.
  Event BeforeOpen, AfterOpen, BeforeClose, AfterClose;
  Event BeforeInsert, AfterInsert, BeforeEdit, AfterEdit, BeforePost, AfterPost;
  Event BeforeCancel, AfterCancel, BeforeDelete, AfterDelete, BeforeScroll, AfterScroll;
  Event OnNewRecord, OnCalcFields;

  // Data sources attached to this dataset (managed by DataSource).
  void AttachSource(DataSource* source);
  void DetachSource(DataSource* source);

 private:
  struct Impl;
  friend class Field;
  static void BindField(Field& field, int index, int slot);
  static FieldDef& MutableDef(Field& field);
  static int SlotOf(const Field& field) { return field.slot_; }
  std::string name_;
  std::unique_ptr<Impl> impl_;
};

// Suspends a dataset's notifications for a scope, on every exit path.
//   DisableControlsGuard quiet(cdsItemOrca);
class DisableControlsGuard {
 public:
  explicit DisableControlsGuard(ClientDataSet& dataSet) : dataSet_(dataSet) { dataSet_.DisableControls(); }
  // A control's handler failing on the final notification propagates, unless
  // the scope is already being left by an exception.
  ~DisableControlsGuard() noexcept(false) {
    if (std::uncaught_exceptions() > 0) {
      try {
        dataSet_.EnableControls();
      } catch (...) {
      }
    } else {
      dataSet_.EnableControls();
    }
  }
  DisableControlsGuard(const DisableControlsGuard&) = delete;
  DisableControlsGuard& operator=(const DisableControlsGuard&) = delete;

 private:
  ClientDataSet& dataSet_;
};

enum class DataEvent { StateChange, RecordChange, FieldChange, DataSetChange };

// The link between a dataset and the controls that show it (dtsPadrao).
class DataSource {
 public:
  using Listener = std::function<void(DataEvent, Field*)>;

  explicit DataSource(std::string name = {}, ClientDataSet* dataSet = nullptr);
  ~DataSource();
  DataSource(const DataSource&) = delete;
  DataSource& operator=(const DataSource&) = delete;

  const std::string& Name() const { return name_; }
  ClientDataSet* DataSet() const { return dataSet_; }
  void SetDataSet(ClientDataSet* dataSet);
  DataSetState State() const;

  std::function<void(DataSource&)> OnStateChange;
  std::function<void(DataSource&, Field*)> OnDataChange;

  // Controls subscribe here; the id unsubscribes.
  int AddListener(Listener listener);
  void RemoveListener(int id);

  // Called by the dataset.
  void Notify(DataEvent event, Field* field);

 private:
  friend class ClientDataSet;
  std::string name_;
  ClientDataSet* dataSet_ = nullptr;
  std::map<int, Listener> listeners_;
  int nextId_ = 1;
};

}  // namespace qev::fw
