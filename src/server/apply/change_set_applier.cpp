/*
 * Applies one client change set to one table under optimistic concurrency. TablePlan, built once
 * per change set, reads the table's column names and maps change-set fields to them
 * case-insensitively. It then chooses the key and an optional row-version column. Apply processes
 * deletions, then modifications, then insertions, checking each row against the stored one before
 * writing it. The first conflict stops the run and comes back as a message, which ApplyOrFail
 * turns into a BusinessError.
 */
#include "server/apply/change_set_applier.h"

#include <algorithm>
#include <stdexcept>
#include <strings.h>

#include "server/apply/value_match.h"
#include "server/rpc/rpc_error.h"

namespace qev::server {

namespace {

// Statement templates; {table}, {columns}, {where}, ... are filled with the
// table's own identifiers, values are always bound.
constexpr const char* kSqlTableColumns = "SELECT * FROM {table} WHERE 1 = 0";
constexpr const char* kSqlSelectRow = "SELECT {columns} FROM {table} WHERE {where}";
// Added only on PostgreSQL, so the compared row stays locked until the transaction ends.
constexpr const char* kSqlLockSuffix = " FOR UPDATE";
constexpr const char* kSqlInsert = "INSERT INTO {table} ({columns}) VALUES ({values})";
constexpr const char* kSqlUpdate = "UPDATE {table} SET {assignments} WHERE {where}";
constexpr const char* kSqlDelete = "DELETE FROM {table} WHERE {where}";

// These tails are appended to Subject's description of the row.
constexpr const char* kTextChanged = " foi alterado por outro usuário. Recarregue e tente novamente.";
constexpr const char* kTextRemoved = " foi excluído por outro usuário. Recarregue e tente novamente.";
constexpr const char* kTextExists = " já foi incluído por outro usuário. Recarregue e tente novamente.";

// Replaces only the first occurrence of each tag, and a tag that is missing leaves the text
// unchanged. For example, Fill(kSqlDelete, {{"table", "T"}, {"where", "A = :P_K0"}}) gives "DELETE
// FROM T WHERE A = :P_K0".
std::string Fill(std::string sql, const std::vector<std::pair<std::string, std::string>>& parts) {
  for (const auto& [name, text] : parts) {
    std::string tag = "{" + name + "}";
    auto at = sql.find(tag);
    if (at != std::string::npos) sql.replace(at, tag.size(), text);
  }
  return sql;
}

// Case-insensitive comparison through strcasecmp.
bool SameName(const std::string& a, const std::string& b) { return strcasecmp(a.c_str(), b.c_str()) == 0; }

// A change-set field that is a column of the table.
struct Column {
  std::string name;  // as the table spells it
  size_t field = 0;  // index in the change set's rows
};

std::string JoinNames(const std::vector<Column>& columns) {
  std::string text;
  for (const auto& c : columns) text += (text.empty() ? "" : ", ") + c.name;
  return text;
}

// How one change set maps onto its table.
class TablePlan {
 public:
  // The order matters: the key and the version are looked up among the columns that MapColumns
  // found. A table whose probe query yields no fields throws.
  TablePlan(db::Database& db, const TableSpec& spec, const ChangeSet& changes) : db_(db), spec_(spec), changes_(changes) {
    auto table_fields = db.Query(Fill(kSqlTableColumns, {{"table", spec.table}})).Fields();
    if (table_fields.empty()) throw std::runtime_error("no columns found for table " + spec.table);
    MapColumns(table_fields);
    ChooseKey();
    ChooseVersion(table_fields);
  }

  // The stored row must still be the one the client loaded.
  std::optional<std::string> Check(const Row& original) {
    // If the client carries a non-null version, only that column is compared; otherwise every
    // mapped column is compared. For example, a loaded version of 3 against a stored 4 reports the
    // row as changed.
    const bool by_version = version_.has_value() && !original[version_->field].IsNull();
    std::vector<Column> compared = by_version ? std::vector<Column>{*version_} : columns_;
    db::Params params;
    std::string sql = Fill(kSqlSelectRow, {{"columns", JoinNames(compared)}, {"table", spec_.table},
                                           {"where", Where(original, params)}});
    if (db_.Dialect() == "postgresql") sql += kSqlLockSuffix;
    DataPacket stored = db_.Query(sql, params);
    // No row means it was deleted; more than one means the key is not unique, which throws.
    if (stored.RowCount() == 0) return Subject(original) + kTextRemoved;
    if (stored.RowCount() > 1) throw std::runtime_error("the key of " + spec_.table + " matches several rows");
    for (const auto& c : compared) {
      if (!SameStoredValue(stored.Rows()[0][IndexIn(stored, c.name)], original[c.field])) {
        return Subject(original) + kTextChanged;
      }
    }
    return std::nullopt;
  }

  std::optional<std::string> Insert(const Row& current) {
    // Null key values are refused only when a real key exists. Without one, there is neither this
    // check nor the duplicate lookup.
    for (const auto& c : has_key_ ? key_ : std::vector<Column>{}) {
      if (current[c.field].IsNull()) {
        throw RpcFault(kInvalidParams, "Inclusão em " + spec_.table + " sem o campo-chave " + c.name + ".");
      }
    }
    if (has_key_) {
      db::Params params;
      std::string sql = Fill(kSqlSelectRow, {{"columns", key_.front().name}, {"table", spec_.table},
                                             {"where", Where(current, params)}});
      if (db_.Query(sql, params).RowCount() != 0) return Subject(current) + kTextExists;
    }
    std::string names;
    std::string values;
    db::Params params;
    for (const auto& c : columns_) {
      // A version value sent by the client is never inserted. When the table has a version column,
      // it starts at the literal 1.
      if (version_ && c.field == version_->field) continue;
      Append(names, c.name);
      Append(values, ":P_V" + std::to_string(params.size()));
      // Names are taken from the size before emplace, giving P_V0, P_V1, … in step with the
      // placeholders.
      params.emplace_back("P_V" + std::to_string(params.size()), current[c.field]);
    }
    if (!version_name_.empty()) {
      Append(names, version_name_);
      Append(values, "1");
    }
    db_.Execute(Fill(kSqlInsert, {{"table", spec_.table}, {"columns", names}, {"values", values}}), params);
    return std::nullopt;
  }

  // written: whether a column actually changed.
  std::optional<std::string> Update(const ChangeSet::Modification& m, bool& written) {
    written = false;
    std::string assignments;
    db::Params params;
    for (const auto& c : columns_) {
      if (version_ && c.field == version_->field) continue;
      if (m.current[c.field] == m.original[c.field]) continue;
      std::string name = "P_V" + std::to_string(params.size());
      Append(assignments, c.name + " = :" + name);
      params.emplace_back(name, m.current[c.field]);
    }
    if (assignments.empty()) return std::nullopt;
    if (!version_name_.empty()) Append(assignments, version_name_ + " = " + version_name_ + " + 1");
    std::string sql = Fill(kSqlUpdate, {{"table", spec_.table}, {"assignments", assignments},
                                        {"where", Where(m.original, params)}});
    // Anything other than exactly one affected row means the row changed or disappeared after
    // Check.
    if (db_.Execute(sql, params) != 1) return Subject(m.original) + kTextChanged;
    written = true;
    return std::nullopt;
  }

  std::optional<std::string> Delete(const Row& original) {
    db::Params params;
    std::string sql = Fill(kSqlDelete, {{"table", spec_.table}, {"where", Where(original, params)}});
    // Zero affected rows is reported as the row already removed.
    if (db_.Execute(sql, params) != 1) return Subject(original) + kTextRemoved;
    return std::nullopt;
  }

  void RequireWidth(const Row& row) const {
    if (row.size() != changes_.Fields().size()) {
      throw RpcFault(kInvalidParams, "Alterações de " + spec_.table + " com uma linha de largura errada.");
    }
  }

 private:
  static void Append(std::string& list, const std::string& item) { list += (list.empty() ? "" : ", ") + item; }

  static size_t IndexIn(const DataPacket& packet, const std::string& name) {
    return static_cast<size_t>(packet.RequireField(name));
  }

  // Change-set fields missing from the table are ignored, and column names take the table's
  // spelling. The method throws only when nothing matches in a non-empty set.
  void MapColumns(const std::vector<FieldDef>& table_fields) {
    const auto& fields = changes_.Fields();
    for (size_t i = 0; i < fields.size(); ++i) {
      auto it = std::find_if(table_fields.begin(), table_fields.end(),
                             [&](const FieldDef& f) { return SameName(f.name, fields[i].name); });
      if (it != table_fields.end()) columns_.push_back({it->name, i});
    }
    if (columns_.empty() && !changes_.IsEmpty()) {
      throw RpcFault(kInvalidParams, "As alterações enviadas não têm nenhuma coluna de " + spec_.table + ".");
    }
  }

  // Every key name in the spec must be among the mapped columns, or it throws. Without a spec key,
  // fields flagged kFieldKey are used. Without either, has_key_ stays false and every mapped
  // column serves as the key.
  void ChooseKey() {
    for (const auto& name : spec_.key) {
      auto it = std::find_if(columns_.begin(), columns_.end(), [&](const Column& c) { return SameName(c.name, name); });
      if (it == columns_.end()) {
        throw RpcFault(kInvalidParams, "As alterações de " + spec_.table + " não trazem o campo-chave " + name + ".");
      }
      key_.push_back(*it);
    }
    if (key_.empty()) {
      for (const auto& c : columns_) {
        if (changes_.Fields()[c.field].flags & kFieldKey) key_.push_back(c);
      }
    }
    has_key_ = !key_.empty();
    if (!has_key_) key_ = columns_;
  }

  // version_name_ drives the writes whenever the table has the column. version_ drives Check only
  // when the change set also carries it.
  void ChooseVersion(const std::vector<FieldDef>& table_fields) {
    if (spec_.row_version.empty()) return;
    auto in_table = std::find_if(table_fields.begin(), table_fields.end(),
                                 [&](const FieldDef& f) { return SameName(f.name, spec_.row_version); });
    if (in_table == table_fields.end()) return;
    version_name_ = in_table->name;
    auto carried = std::find_if(columns_.begin(), columns_.end(),
                                [&](const Column& c) { return SameName(c.name, spec_.row_version); });
    if (carried != columns_.end()) version_ = *carried;
  }

  // Null key values match with IS NULL. Parameter numbers continue from params.size(), so they
  // follow any P_V parameters already bound.
  std::string Where(const Row& row, db::Params& params) const {
    std::string where;
    for (const auto& c : key_) {
      if (!where.empty()) where += " AND ";
      if (row[c.field].IsNull()) {
        where += c.name + " IS NULL";
      } else {
        std::string name = "P_K" + std::to_string(params.size());
        where += c.name + " = :" + name;
        params.emplace_back(name, row[c.field]);
      }
    }
    return where;
  }

  // "O orçamento 0000000012/00" for the quote tables, else the table and key.
  std::string Subject(const Row& row) const {
    // A negative index means the change set lacks that field. Without NRORCAEVENTO, the fallback
    // lists each key column with its value.
    int number = changes_.FieldIndex("NRORCAEVENTO");
    int sequence = changes_.FieldIndex("NRSEQORCAEVE");
    if (number >= 0) {
      std::string text = "O orçamento " + row[number].AsString();
      if (sequence >= 0) text += "/" + row[sequence].AsString();
      return text;
    }
    std::string key;
    for (const auto& c : key_) key += (key.empty() ? "" : ", ") + c.name + " " + row[c.field].AsString();
    return "O registro de " + spec_.table + " (" + key + ")";
  }

  // References to caller-owned objects that must outlive the plan, as they do within Apply.
  db::Database& db_;
  const TableSpec& spec_;
  const ChangeSet& changes_;
  std::vector<Column> columns_;
  std::vector<Column> key_;
  bool has_key_ = false;
  std::optional<Column> version_;  // the row-version column, when the change set carries it
  std::string version_name_;       // the row-version column, when the table has it
};

}  // namespace

ApplyOutcome ChangeSetApplier::Apply(const TableSpec& spec, const ChangeSet& changes) {
  ApplyOutcome outcome;
  // An empty change set returns zero counts without querying the table.
  if (changes.IsEmpty()) return outcome;
  TablePlan plan(db_, spec, changes);
  for (const Row& original : changes.Deleted()) {
    plan.RequireWidth(original);
    // Check runs before each write, so a row edited by someone else is reported as changed. Writes
    // already made in this run are not undone here.
    if ((outcome.conflict = plan.Check(original))) return outcome;
    if ((outcome.conflict = plan.Delete(original))) return outcome;
    ++outcome.deleted;
  }
  for (const auto& m : changes.Modified()) {
    plan.RequireWidth(m.original);
    plan.RequireWidth(m.current);
    if ((outcome.conflict = plan.Check(m.original))) return outcome;
    bool written = false;
    if ((outcome.conflict = plan.Update(m, written))) return outcome;
    // Counts only modifications that actually changed a column.
    if (written) ++outcome.updated;
  }
  for (const Row& current : changes.Inserted()) {
    plan.RequireWidth(current);
    if ((outcome.conflict = plan.Insert(current))) return outcome;
    ++outcome.inserted;
  }
  return outcome;
}

ApplyOutcome ApplyOrFail(db::Database& db, const TableSpec& spec, const ChangeSet& changes) {
  ApplyOutcome outcome = ChangeSetApplier(db).Apply(spec, changes);
  // Turns the first conflict into a BusinessError carrying its message.
  if (outcome.conflict) throw BusinessError(*outcome.conflict);
  return outcome;
}

}  // namespace qev::server
