/*
 * Implements a read-only cursor over rows that a LookupSource returns for a named lookup. SetSQL
 * names the lookup, ParamByName collects the parameters, and Open fetches a DataPacket and stands
 * on the first row. Navigation moves row_, while eof_ and bof_ mark the ends. A Field holds only
 * the query and a column index, so it follows the cursor.
 */
#include "framework/query/query.h"

#include <algorithm>
#include <cctype>


namespace qev::fw {

namespace {

std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

std::string Trimmed(const std::string& s) {
  const size_t first = s.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  // Example: for "  ab " the first kept character is at 2 and the last at 3, so the substring of
  // length 2 is "ab".
  return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

}  // namespace

Query::Param& Query::Param::SetValue(const Variant& value) {
  value_ = value;
  return *this;
}

const std::string& Query::Field::FieldName() const { return query_->Fields()[static_cast<size_t>(index_)].name; }
FieldType Query::Field::DataType() const { return query_->Fields()[static_cast<size_t>(index_)].type; }
int Query::Field::Size() const { return query_->Fields()[static_cast<size_t>(index_)].size; }
const Variant& Query::Field::Value() const { return query_->CurrentValue(index_); }

Query::Query(LookupSource& source, const std::string& sql) : source_(source) { SetSQL(sql); }

void Query::SetSQL(const std::string& sql) {
  Close();
  const std::string name = Trimmed(sql);
  // The names are compared after trimming, so setting the same lookup again with extra spaces
  // keeps the parameters.
  if (name != sql_) params_.clear();
  sql_ = name;
}

void Query::SetSQL(const std::vector<std::string>& lines) {
  std::string sql;
  for (const auto& line : lines) sql += Trimmed(line);
  SetSQL(sql);
}

Query::Param& Query::ParamByName(const std::string& name) {
  std::string wanted = Upper(Trimmed(name));
  // Example: " :p_cdfilial " becomes "P_CDFILIAL", so it finds the same parameter as "P_CDFILIAL".
  if (!wanted.empty() && wanted[0] == ':') wanted.erase(0, 1);
  if (wanted.empty()) throw QueryError("a query parameter needs a name");
  for (auto& p : params_)
    if (p->Name() == wanted) return *p;
  // Each parameter lives behind a unique_ptr, so a returned reference stays valid when more
  // parameters are added.
  params_.push_back(std::make_unique<Param>(wanted));
  return *params_.back();
}

std::vector<std::string> Query::ParamNames() const {
  std::vector<std::string> names;
  for (const auto& p : params_) names.push_back(p->Name());
  return names;
}

void Query::Open() {
  if (sql_.empty()) throw QueryError("the query names no lookup");
  LookupParams params;
  for (const auto& p : params_) params.emplace_back(p->Name(), p->Value());
  // The rows are fetched before the old packet is replaced. If the source throws, the previous
  // rows and the active state remain.
  DataPacket packet = source_.Open(sql_, params);
  packet_ = std::move(packet);
  active_ = true;
  First();
}

void Query::Close() {
  active_ = false;
  packet_ = DataPacket();
  row_ = 0;
  eof_ = bof_ = true;
}

void Query::RequireActive() const {
  if (!active_) throw QueryError("the query is not open");
}

bool Query::IsEmpty() const { return !active_ || packet_.RowCount() == 0; }
bool Query::Eof() const { return !active_ || eof_; }
bool Query::Bof() const { return !active_ || bof_; }

void Query::First() {
  RequireActive();
  row_ = 0;
  // eof_ clears only when there is a row, so an empty result stands at both Bof and Eof.
  eof_ = bof_ = true;
  if (packet_.RowCount() > 0) eof_ = false;
}

void Query::Next() {
  RequireActive();
  bof_ = false;
  // With 3 rows, Next from index 2 sets eof_ and leaves row_ at 2.
  if (row_ + 1 < RecordCount()) {
    ++row_;
  } else {
    eof_ = true;  // stays on the last row
  }
}

void Query::Prior() {
  RequireActive();
  if (RecordCount() == 0) return;
  eof_ = false;
  if (row_ > 0) {
    --row_;
  } else {
    bof_ = true;
  }
}

void Query::Last() {
  RequireActive();
  // On an empty result row_ stays 0 instead of -1. bof_ is set when the last row is also the
  // first.
  row_ = std::max(0, RecordCount() - 1);
  eof_ = true;
  bof_ = RecordCount() <= 1;
}

int Query::RecordCount() const { return active_ ? static_cast<int>(packet_.RowCount()) : 0; }
int Query::RecNo() const { return IsEmpty() ? 0 : row_ + 1; }

Query::Field Query::FieldByName(const std::string& name) const {
  RequireActive();
  const int index = packet_.FieldIndex(name);
  if (index < 0) throw QueryError("field '" + name + "' not found in the query");
  return Field(this, index);
}

bool Query::HasField(const std::string& name) const { return active_ && packet_.FieldIndex(name) >= 0; }

const std::vector<FieldDef>& Query::Fields() const { return packet_.Fields(); }

const DataPacket& Query::ToPacket() const {
  RequireActive();
  return packet_;
}

const Variant& Query::CurrentValue(int index) const {
  static const Variant kNull;
  RequireActive();
  // An empty result reads every field as null instead of indexing a row that does not exist.
  if (packet_.RowCount() == 0) return kNull;
  return packet_.Rows()[static_cast<size_t>(row_)][static_cast<size_t>(index)];
}

}  // namespace qev::fw
