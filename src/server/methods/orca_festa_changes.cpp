/*
 * Writes the change set of one detail table of a quote. DetailWriter first normalises the set: it
 * adds the three quote-key columns when they are missing, fills or checks them, requires each
 * list's own key on inserted rows, and numbers lines. It then passes the set to ApplyOrFail with
 * the full key and the NRVERSAO version column. StoredRows reads each touched quote's stored rows
 * once and remembers, across all rows of the call, the highest line number and which stored rows
 * are already matched. Keys must be settled before lines are numbered, because RowQuote reads the
 * key columns to group rows by quote.
 */
#include "server/methods/orca_festa_changes.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>

#include "server/apply/change_set_applier.h"
#include "server/apply/value_match.h"
#include "server/rpc/rpc_error.h"

namespace qev::server::orca {

namespace {

// Every stored row of a quote in a detail table; {table} is the list's own table.
constexpr const char* kSqlStoredRows =
    "SELECT * FROM {table} WHERE CDFILIAL = :P_CDFILIAL AND NRORCAEVENTO = :P_NRORCAEVENTO "
    "AND NRSEQORCAEVE = :P_NRSEQORCAEVE";
// Version column handed to the change-set applier for its optimistic-concurrency check.
constexpr const char* kVersionColumn = "NRVERSAO";

// One part of the quote key: its column, its padded width and the QuoteKey member that holds it.
// The order of kKeyParts is branch, number, sequence, and index 1 is relied on as the number.
struct KeyPart {
  const char* column;
  size_t width;
  std::string QuoteKey::*value;
};
const KeyPart kKeyParts[] = {{"CDFILIAL", 4, &QuoteKey::branch},
                             {"NRORCAEVENTO", 10, &QuoteKey::number},
                             {"NRSEQORCAEVE", 2, &QuoteKey::sequence}};

// Replaces only the first "{table}"; the table name always comes from a static DetailList.
std::string WithTable(const std::string& sql, const std::string& table) {
  std::string out = sql;
  out.replace(out.find("{table}"), 7, table);
  return out;
}

// The number part also counts as blank when it is all zeros, so a client's placeholder number
// takes the call's quote.
bool IsBlank(const std::string& value, const KeyPart& part) {
  return value.empty() || (part.value == &QuoteKey::number && IsPlaceholderNumber(value));
}

// Empty or non-digit text yields 0, so such a line never raises a quote's highest number.
long long LineNumber(const Variant& value) {
  std::string text = TrimmedText(value);
  if (text.empty() || !std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); })) {
    return 0;
  }
  return std::stoll(text);
}

// Left-pads with zeros to the width; 7 at width 3 gives "007", and 1234 at width 3 stays "1234".
std::string LineText(long long number, size_t width) {
  std::string text = std::to_string(number);
  return text.size() >= width ? text : std::string(width - text.size(), '0') + text;
}

// The stored rows of the quotes a change set touches, read once per quote.
class StoredRows {
 public:
  StoredRows(db::Database& db, const DetailList& list) : db_(db), list_(list) {}

  // Cached under branch + "|" + Text(), so each quote's table rows are queried at most once per
  // call.
  const DataPacket& Of(const QuoteKey& key) {
    std::string id = key.branch + "|" + key.Text();
    auto it = rows_.find(id);
    if (it == rows_.end()) it = rows_.emplace(id, db_.Query(WithTable(kSqlStoredRows, list_.table), key.Params())).first;
    return it->second;
  }

  // The next free line number of the quote, counting the numbers met in this call.
  std::string NextLine(const QuoteKey& key) { return LineText(++Highest(key), list_.line_width); }
  // Keeps the larger of the known highest and this line, so numbers the client sent are never
  // handed out again.
  void NoteLine(const QuoteKey& key, const Variant& line) { Highest(key) = std::max(Highest(key), LineNumber(line)); }

  // The stored row a loaded row came from: the first not taken yet whose
  // columns still hold the loaded values. Only the first `count` fields are
  // compared: those the client sent.
  const Row* Match(const QuoteKey& key, const std::vector<FieldDef>& fields, size_t count, const Row& loaded) {
    const DataPacket& stored = Of(key);
    // Only sent fields that are also columns of the stored table are compared; the others cannot
    // tell rows apart.
    std::vector<std::pair<int, size_t>> compared;  // stored column, change-set field
    for (size_t f = 0; f < count; ++f) {
      int column = stored.FieldIndex(fields[f].name);
      if (column >= 0) compared.emplace_back(column, f);
    }
    // Rows are taken per quote, so two identical loaded rows resolve to two different stored rows
    // and not both to the first.
    std::set<size_t>& taken = taken_[key.branch + "|" + key.Text()];
    for (size_t r = 0; r < stored.RowCount(); ++r) {
      if (taken.count(r)) continue;
      const Row& row = stored.Rows()[r];
      bool same = std::all_of(compared.begin(), compared.end(),
                              [&](const auto& c) { return SameStoredValue(row[c.first], loaded[c.second]); });
      if (same) {
        taken.insert(r);
        return &row;
      }
    }
    // No free stored row matches: Resolve turns this into the changed-by-other refusal.
    return nullptr;
  }

 private:
  // On first use this scans the stored rows for their largest line; later calls return the same
  // counter by reference, so increments persist.
  long long& Highest(const QuoteKey& key) {
    std::string id = key.branch + "|" + key.Text();
    auto it = highest_.find(id);
    if (it == highest_.end()) {
      long long highest = 0;
      const DataPacket& stored = Of(key);
      int line = stored.RequireField(list_.line);
      for (const Row& row : stored.Rows()) highest = std::max(highest, LineNumber(row[line]));
      it = highest_.emplace(id, highest).first;
    }
    return it->second;
  }

  db::Database& db_;
  const DetailList& list_;
  std::map<std::string, DataPacket> rows_;
  std::map<std::string, long long> highest_;
  // Stored row indexes already matched, per quote id.
  std::map<std::string, std::set<size_t>> taken_;
};

// Holds its own copy of the change set, so the caller's set is left untouched and Write returns
// the normalised copy.
class DetailWriter {
 public:
  DetailWriter(db::Database& db, const DetailList& list, const ChangeSet& changes, const QuoteKey* quote)
      : db_(db), list_(list), changes_(changes), quote_(quote), stored_(db, list) {}

  ChangeSet Write() {
    // Counted before EnsureField appends columns at the end, so Match compares only the columns
    // the client really sent.
    const size_t sent_fields = changes_.Fields().size();
    bool key_added = false;
    int key[3];
    for (int p = 0; p < 3; ++p) {
      // True when any of the three key columns had to be appended.
      key_added |= changes_.FieldIndex(kKeyParts[p].column) < 0;
      key[p] = EnsureField(changes_, {kKeyParts[p].column, FieldType::String, static_cast<int>(kKeyParts[p].width),
                                      kFieldKey});
    }
    // Only when a key column was appended do modified and deleted rows take the call's quote, and
    // then only in null cells.
    if (key_added) FillMissingKeys(key);
    // Inserted rows are always normalised, whether the key columns were sent or not.
    for (Row& row : changes_.Inserted()) FillInsertedKey(row, key);
    RequireOwnKeys();
    // Only lists that number their lines; the others have a null line.
    if (list_.line != nullptr) NumberLines(sent_fields);

    // Quote key followed by the list's own key; for ExternalObsList this is the quote key alone.
    std::vector<std::string> full_key = {"CDFILIAL", "NRORCAEVENTO", "NRSEQORCAEVE"};
    full_key.insert(full_key.end(), list_.own_key.begin(), list_.own_key.end());
    ApplyOrFail(db_, TableSpec{list_.table, full_key, kVersionColumn}, changes_);
    return changes_;
  }

 private:
  // Lets rows lacking a key fall back on the call's quote; with no quote the call is refused by
  // name of the list.
  const QuoteKey& RequireQuote() const {
    if (quote_ == nullptr) throw BusinessError(std::string("Orçamento não informado nas alterações de ") + list_.name + ".");
    return *quote_;
  }

  // Rows of a change set without the quote key belong to the call's quote.
  void FillMissingKeys(const int key[3]) {
    auto fill = [&](Row& row) {
      for (int p = 0; p < 3; ++p) {
        if (row[key[p]].IsNull()) row[key[p]] = RequireQuote().*kKeyParts[p].value;
      }
    };
    for (auto& m : changes_.Modified()) {
      fill(m.original);
      fill(m.current);
    }
    for (Row& row : changes_.Deleted()) fill(row);
  }

  void FillInsertedKey(Row& row, const int key[3]) {
    for (int p = 0; p < 3; ++p) {
      const KeyPart& part = kKeyParts[p];
      std::string value = PadCode(TrimmedText(row[key[p]]), part.width);
      // Without a quote, a blank sequence becomes "00" and is kept; with a quote, it falls through
      // to the blank case and takes the quote's sequence.
      if (part.value == &QuoteKey::sequence && value.empty() && quote_ == nullptr) value = "00";
      if (IsBlank(value, part)) {
        row[key[p]] = RequireQuote().*part.value;
      } else if (quote_ != nullptr && value != (*quote_).*part.value) {
        throw BusinessError(std::string("As alterações de ") + list_.name + " trazem linhas de outro orçamento (" +
                            PadCode(TrimmedText(row[key[1]]), 10) + "). Nada foi gravado.");
      } else {
        row[key[p]] = value;
      }
    }
  }

  // Skipped when nothing is inserted or the list has no refusal text. The line column is skipped
  // because NumberLines fills it afterwards; a wholly absent column refuses every insert.
  void RequireOwnKeys() const {
    if (changes_.Inserted().empty() || list_.missing_key_text == nullptr) return;
    for (const std::string& column : list_.own_key) {
      if (list_.line != nullptr && column == list_.line) continue;
      int index = changes_.FieldIndex(column);
      for (const Row& row : changes_.Inserted()) {
        if (index < 0 || TrimmedText(row[index]).empty()) throw BusinessError(list_.missing_key_text);
      }
    }
  }

  void NumberLines(size_t sent_fields) {
    // Must be checked before EnsureField, which would always make the column present.
    const bool line_sent = changes_.FieldIndex(list_.line) >= 0;
    int line = EnsureField(changes_, {list_.line, FieldType::String, static_cast<int>(list_.line_width), kFieldKey});
    if (!line_sent) {
      // Lines are resolved only when the client never had the column, by matching the values each
      // row was loaded with.
      for (auto& m : changes_.Modified()) Resolve(m.original, &m.current, line, sent_fields);
      for (Row& row : changes_.Deleted()) Resolve(row, nullptr, line, sent_fields);
    }
    // Inserted and modified lines are noted before any new number is issued; with stored maximum 5
    // and an inserted "0000000008", the next blank insert gets 9.
    for (const Row& row : changes_.Inserted()) {
      if (!TrimmedText(row[line]).empty()) stored_.NoteLine(RowQuote(changes_, row), row[line]);
    }
    for (const auto& m : changes_.Modified()) stored_.NoteLine(RowQuote(changes_, m.current), m.current[line]);
    for (Row& row : changes_.Inserted()) {
      // Blank inserts get consecutive numbers per quote, in the order they appear.
      if (TrimmedText(row[line]).empty()) row[line] = stored_.NextLine(RowQuote(changes_, row));
    }
  }

  // Finds the stored line of a row the client loaded without it.
  void Resolve(Row& original, Row* current, int line, size_t sent_fields) {
    // The key comes from the original row, the values the row was loaded with.
    QuoteKey key = RowQuote(changes_, original);
    const Row* stored = stored_.Match(key, changes_.Fields(), sent_fields, original);
    if (stored == nullptr) throw BusinessError(TextChangedByOther(key));
    // The stored line is copied into both the original and the current row, so the applier finds
    // the stored row under the same key.
    Variant value = (*stored)[stored_.Of(key).RequireField(list_.line)];
    original[line] = value;
    if (current != nullptr) (*current)[line] = value;
  }

  db::Database& db_;
  const DetailList& list_;
  ChangeSet changes_;
  const QuoteKey* quote_;
  StoredRows stored_;
};

}  // namespace

// Items are numbered by the server in width 10; no own-key refusal text, since the line is the
// only own key.
const DetailList& ItemList() {
  static const DetailList list{"itens", "ITORCAEVENTO", {"NRITEMORCEVE"}, "NRITEMORCEVE", 10, nullptr};
  return list;
}

// Not numbered: every inserted row must carry both turno and product or the whole set is refused.
const DetailList& LabourList() {
  static const DetailList list{"mão de obra", "MOBRAORCAEVE", {"NRTURNO", "CDPRODUTO"}, nullptr, 0,
                               "Mão de obra sem turno ou sem serviço não pode ser gravada."};
  return list;
}

const DetailList& HallList() {
  static const DetailList list{"salões", "SALAOORCAEVE", {"CDSALAOEVEN"}, nullptr, 0, "Salão deve ser informado."};
  return list;
}

const DetailList& InstallmentList() {
  // Installments are numbered in width 3.
  static const DetailList list{"parcelas", "PRAZOPGTOORCA", {"NRPARCORCEVE"}, "NRPARCORCEVE", 3, nullptr};
  return list;
}

const DetailList& InternalObsList() {
  static const DetailList list{"observações internas", "OBSINTOREV", {"CDDEPTO"}, nullptr, 0,
                               "Código do departamento deve ser informado."};
  return list;
}

const DetailList& ExternalObsList() {
  // No own key and no line: rows are keyed by the quote alone, with no insert check.
  static const DetailList list{"observação externa", "OBSEXTOREV", {}, nullptr, 0, nullptr};
  return list;
}

const DetailList& NewClientAddressList() {
  static const DetailList list{"endereços do novo cliente", "ENDNOVOCLIORE", {"NRENDNOVOCLI"}, "NRENDNOVOCLI", 3,
                               nullptr};
  return list;
}

const DetailList& InterlocutorList() {
  static const DetailList list{"interlocutores", "INTECLIEOREV", {"CDINTECLIEOREV"}, "CDINTECLIEOREV", 2, nullptr};
  return list;
}

ChangeSet ApplyDetailChanges(db::Database& db, const DetailList& list, const ChangeSet& changes,
                             const QuoteKey* quote) {
  // An empty set is returned as is, without reading or writing the database.
  if (changes.IsEmpty()) return changes;
  return DetailWriter(db, list, changes, quote).Write();
}

int EnsureField(ChangeSet& changes, const FieldDef& field) {
  int index = changes.FieldIndex(field.name);
  if (index >= 0) return index;
  changes.Fields().push_back(field);
  // A null cell is appended to every row of every kind, so the field indexes stay aligned with the
  // rows.
  for (Row& row : changes.Inserted()) row.emplace_back();
  for (auto& m : changes.Modified()) {
    m.original.emplace_back();
    m.current.emplace_back();
  }
  for (Row& row : changes.Deleted()) row.emplace_back();
  return static_cast<int>(changes.Fields().size()) - 1;
}

QuoteKey RowQuote(const ChangeSet& changes, const Row& row) {
  auto part = [&](const KeyPart& p) {
    int index = changes.FieldIndex(p.column);
    // A column the set lacks, or a row shorter than the fields, gives an empty part rather than an
    // out-of-range read.
    return index < 0 || static_cast<size_t>(index) >= row.size() ? std::string() : PadCode(TrimmedText(row[index]), p.width);
  };
  QuoteKey key{part(kKeyParts[0]), part(kKeyParts[1]), part(kKeyParts[2])};
  // A number without a sequence means sequence "00", matching FillInsertedKey's default when there
  // is no quote.
  if (key.sequence.empty() && !key.number.empty()) key.sequence = "00";
  return key;
}

bool IsPlaceholderNumber(const std::string& number) {
  std::string trimmed = Trim(number);
  // all_of on an empty string is true, so blank also counts as a placeholder.
  return std::all_of(trimmed.begin(), trimmed.end(), [](char c) { return c == '0'; });
}

std::string TextChangedByOther(const QuoteKey& key) {
  return "O orçamento " + key.Text() + " foi alterado por outro usuário. Recarregue e tente novamente.";
}

}  // namespace qev::server::orca
