#include "framework/query/query.h"

#include <algorithm>
#include <cctype>

#include "db/named_params.h"

namespace qev::fw {

namespace {

std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// Words of the SQL outside quotes and comments, upper case; ";" is a word of its own.
std::vector<std::string> Words(const std::string& sql) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < sql.size()) {
    const char c = sql[i];
    if (c == '\'' || c == '"') {
      size_t j = i + 1;
      while (j < sql.size() && !(sql[j] == c && (j + 1 >= sql.size() || sql[j + 1] != c))) j += sql[j] == c ? 2 : 1;
      i = j + 1;
    } else if (c == '-' && i + 1 < sql.size() && sql[i + 1] == '-') {
      i = sql.find('\n', i);
      if (i == std::string::npos) break;
    } else if (c == '/' && i + 1 < sql.size() && sql[i + 1] == '*') {
      i = sql.find("*/", i + 2);
      if (i == std::string::npos) break;
      i += 2;
    } else if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
      size_t j = i;
      while (j < sql.size() && (std::isalnum(static_cast<unsigned char>(sql[j])) || sql[j] == '_')) ++j;
      words.push_back(Upper(sql.substr(i, j - i)));
      i = j;
    } else {
      if (c == ';') words.emplace_back(";");
      ++i;
    }
  }
  return words;
}

}  // namespace

void RequireReadOnly(const std::string& sql) {
  static const std::vector<std::string> kWriting = {"INSERT", "UPDATE", "DELETE", "MERGE",  "CREATE", "DROP",
                                                    "ALTER",  "TRUNCATE", "GRANT", "REVOKE", "INTO",  "ATTACH",
                                                    "DETACH", "PRAGMA", "VACUUM", "COPY",   "CALL",  "LOCK"};
  const std::vector<std::string> words = Words(sql);
  if (words.empty() || (words[0] != "SELECT" && words[0] != "WITH")) {
    throw QueryError("a query only reads: the SQL must start with SELECT");
  }
  for (size_t i = 0; i < words.size(); ++i) {
    if (words[i] == ";" && i + 1 < words.size()) throw QueryError("a query runs one statement only");
    if (std::find(kWriting.begin(), kWriting.end(), words[i]) != kWriting.end()) {
      throw QueryError("a query only reads: '" + words[i] + "' is not allowed");
    }
  }
}

Query::Param& Query::Param::SetValue(const Variant& value) {
  value_ = value;
  return *this;
}

const std::string& Query::Field::FieldName() const { return query_->Fields()[static_cast<size_t>(index_)].name; }
FieldType Query::Field::DataType() const { return query_->Fields()[static_cast<size_t>(index_)].type; }
int Query::Field::Size() const { return query_->Fields()[static_cast<size_t>(index_)].size; }
const Variant& Query::Field::Value() const { return query_->CurrentValue(index_); }

Query::Query(db::Database& db, const std::string& sql) : db_(db) { SetSQL(sql); }

void Query::SetSQL(const std::string& sql) {
  Close();
  std::vector<std::unique_ptr<Param>> params;
  for (const std::string& name : db::ParameterNames(sql)) {
    auto it = std::find_if(params_.begin(), params_.end(), [&](const auto& p) { return p && p->Name() == name; });
    params.push_back(it != params_.end() ? std::move(*it) : std::make_unique<Param>(name));
  }
  params_ = std::move(params);
  sql_ = sql;
}

void Query::SetSQL(const std::vector<std::string>& lines) {
  std::string sql;
  for (const auto& line : lines) {
    if (!sql.empty()) sql += '\n';
    sql += line;
  }
  SetSQL(sql);
}

Query::Param& Query::ParamByName(const std::string& name) {
  const std::string wanted = Upper(name);
  for (auto& p : params_)
    if (p->Name() == wanted) return *p;
  throw QueryError("parameter '" + name + "' not found in the query");
}

std::vector<std::string> Query::ParamNames() const {
  std::vector<std::string> names;
  for (const auto& p : params_) names.push_back(p->Name());
  return names;
}

void Query::Open() {
  RequireReadOnly(sql_);
  db::Params params;
  for (const auto& p : params_) params.emplace_back(p->Name(), p->Value());
  DataPacket packet = db_.Query(sql_, params);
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
  eof_ = bof_ = true;
  if (packet_.RowCount() > 0) eof_ = false;
}

void Query::Next() {
  RequireActive();
  bof_ = false;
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
  if (packet_.RowCount() == 0) return kNull;
  return packet_.Rows()[static_cast<size_t>(row_)][static_cast<size_t>(index)];
}

}  // namespace qev::fw
