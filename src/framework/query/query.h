#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/data_packet.h"
#include "core/date_time.h"
#include "core/variant.h"
#include "framework/query/lookup_source.h"

namespace qev::fw {

// Misuse of a query: an unknown field or reading a closed query.
class QueryError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A read-only lookup (the screen's TADOIBQuery). Its "SQL" is the name of a
// lookup the application server has registered ("TfrmOrcaFesta.qryVd_Filial");
// the server holds the statement and runs it with the parameters bound.
// Parameters are the ":P_X" names of that statement; one never set is not
// sent and reads as null. Open asks the server for the rows and keeps them; a
// cursor walks them.
class Query {
 public:
  class Param {
   public:
    explicit Param(std::string name) : name_(std::move(name)) {}
    const std::string& Name() const { return name_; }
    Param& SetValue(const Variant& value);
    Param& SetAsString(const std::string& value) { return SetValue(Variant(value)); }
    Param& SetAsFloat(double value) { return SetValue(Variant(value)); }
    Param& SetAsInteger(int64_t value) { return SetValue(Variant(value)); }
    Param& SetAsDateTime(DateTime value) { return SetValue(Variant(value)); }
    Param& Clear() { return SetValue(Variant()); }
    const Variant& Value() const { return value_; }
    std::string AsString() const { return value_.AsString(); }

   private:
    std::string name_;
    Variant value_;
  };

  // The value of a field in the current row, read when asked.
  class Field {
   public:
    const std::string& FieldName() const;
    FieldType DataType() const;
    int Size() const;
    const Variant& Value() const;
    bool IsNull() const { return Value().IsNull(); }
    std::string AsString() const { return Value().AsString(); }
    double AsFloat() const { return Value().AsFloat(); }
    int64_t AsInteger() const { return Value().AsInteger(); }
    DateTime AsDateTime() const { return Value().AsDateTime(); }
    bool AsBoolean() const { return Value().AsBoolean(); }

   private:
    friend class Query;
    Field(const Query* query, int index) : query_(query), index_(index) {}
    const Query* query_;
    int index_;
  };

  explicit Query(LookupSource& source, const std::string& sql = "");

  // Naming another lookup closes the query and forgets the parameters; the
  // same name keeps them. The lines form joins its lines with no separator.
  void SetSQL(const std::string& sql);
  void SetSQL(const std::vector<std::string>& lines);
  const std::string& SQL() const { return sql_; }

  // The parameter of that name (case-insensitive), added when not set yet;
  // the server refuses a parameter its lookup does not declare.
  Param& ParamByName(const std::string& name);
  // The parameters set, in the order they were first named.
  std::vector<std::string> ParamNames() const;

  // Runs the SQL (again, when already open) and stands on the first row.
  void Open();
  void Close();
  bool Active() const { return active_; }

  bool IsEmpty() const;
  bool Eof() const;
  bool Bof() const;
  void First();
  void Next();
  void Prior();
  void Last();
  int RecordCount() const;
  int RecNo() const;  // 1-based; 0 when empty

  Field FieldByName(const std::string& name) const;
  bool HasField(const std::string& name) const;
  const std::vector<FieldDef>& Fields() const;

  // The rows read, for a lookup list.
  const DataPacket& ToPacket() const;

 private:
  void RequireActive() const;
  const Variant& CurrentValue(int index) const;

  LookupSource& source_;
  std::string sql_;
  std::vector<std::unique_ptr<Param>> params_;
  DataPacket packet_;
  bool active_ = false;
  int row_ = 0;
  bool eof_ = true;
  bool bof_ = true;
};

}  // namespace qev::fw
