/*
 * Lookup lists over a ClientDataSet. BuildPesquisa copies rows, keys and display cells into a
 * PesquisaRequest, and Pesquisar, PesquisaLista and Procura pass that request to the current Ui
 * and act on its answer. Keys of several fields are joined with ';', while multi-choice selections
 * travel joined with '_'.
 */
#include "framework/ui/pesquisa.h"

#include "framework/messages/framework_messages.h"
#include "framework/ui/app_context.h"

namespace qev::fw {

namespace {

std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  // An empty text has no parts rather than one empty part; "a;;b" gives three parts, with an empty
  // one in the middle.
  if (text.empty()) return parts;
  size_t start = 0;
  for (;;) {
    const size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return parts;
}

std::string Join(const std::vector<std::string>& parts, const std::string& separator) {
  std::string out;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i) out += separator;
    out += parts[i];
  }
  return out;
}

// Walks the dataset with its controls quiet and puts the cursor back.
class CursorKeeper {
 public:
  explicit CursorKeeper(ClientDataSet& dataSet) : dataSet_(dataSet), bookmark_(dataSet.GetBookmark()) {
    dataSet_.DisableControls();
  }
  ~CursorKeeper() {
    try {
      // The saved bookmark is checked before use. A failed return is swallowed so the destructor
      // never throws, and EnableControls still runs.
      if (dataSet_.BookmarkValid(bookmark_)) dataSet_.GotoBookmark(bookmark_);
    } catch (...) {
      // The cursor stays where the walk left it.
    }
    dataSet_.EnableControls();
  }

 private:
  ClientDataSet& dataSet_;
  ClientDataSet::Bookmark bookmark_;
};

bool HasRows(ClientDataSet& dataSet) { return dataSet.Active() && !dataSet.IsEmpty(); }

}  // namespace

std::vector<PesquisaColumn> DefaultColumns(ClientDataSet& dataSet) {
  std::vector<PesquisaColumn> columns;
  for (const auto& field : dataSet.Fields()) {
    if (!field->Visible) continue;
    // The label falls back to the field name when the field has none; the third member is always 0
    // here.
    columns.push_back({field->FieldName(), field->DisplayLabel.empty() ? field->FieldName() : field->DisplayLabel, 0});
  }
  return columns;
}

PesquisaRequest BuildPesquisa(ClientDataSet& dataSet, const std::string& title, const std::string& keyFields,
                              std::vector<PesquisaColumn> columns) {
  PesquisaRequest request;
  request.title = title;
  request.keyFields = Split(keyFields, ';');
  request.columns = columns.empty() ? DefaultColumns(dataSet) : std::move(columns);
  if (!HasRows(dataSet)) return request;
  request.current = dataSet.GetBookmark();
  std::vector<Field*> keys;
  for (const auto& name : request.keyFields) keys.push_back(&dataSet.FieldByName(name));
  std::vector<Field*> cells;
  for (const auto& column : request.columns) cells.push_back(&dataSet.FieldByName(column.field));
  // Created after the current bookmark was read, so the moves of First and Next are undone when
  // the function returns.
  CursorKeeper keeper(dataSet);
  for (dataSet.First(); !dataSet.Eof(); dataSet.Next()) {
    PesquisaRow row;
    row.bookmark = dataSet.GetBookmark();
    std::vector<std::string> keyTexts;
    for (Field* key : keys) keyTexts.push_back(key->AsString());
    // Key fields "A;B" with values 1 and x give the row key "1;x". A Ui matches a chosen key
    // against this text.
    row.key = Join(keyTexts, ";");
    for (Field* cell : cells) row.cells.push_back(cell->DisplayText());
    request.rows.push_back(std::move(row));
  }
  return request;
}

std::optional<ClientDataSet::Bookmark> Pesquisar(ClientDataSet& dataSet, const std::string& title,
                                                 const std::string& emptyText, const std::string& keyFields,
                                                 std::vector<PesquisaColumn> columns) {
  Ui& ui = CurrentUi();
  if (!HasRows(dataSet)) {
    ui.ShowInfo(emptyText.empty() ? FwMsg("Pesq_Vazia") : emptyText);
    return std::nullopt;
  }
  const PesquisaRequest request = BuildPesquisa(dataSet, title, keyFields, std::move(columns));
  auto chosen = ui.Pesquisar(request);
  // A returned bookmark that the dataset no longer accepts counts as no choice, and the cursor is
  // left untouched.
  if (!chosen || !dataSet.BookmarkValid(*chosen)) return std::nullopt;
  dataSet.GotoBookmark(*chosen);
  return chosen;
}

std::optional<std::string> PesquisaLista(ClientDataSet& dataSet, const std::string& title,
                                         const std::string& keyField, const std::string& current,
                                         std::vector<PesquisaColumn> columns) {
  if (!HasRows(dataSet)) return std::nullopt;
  PesquisaRequest request = BuildPesquisa(dataSet, title, keyField, std::move(columns));
  // Earlier choices "3_7" become the selection {"3","7"}; a key that itself contains '_' would
  // split in two.
  request.selected = Split(current, '_');
  auto chosen = CurrentUi().PesquisaLista(request);
  if (!chosen) return std::nullopt;
  return Join(*chosen, "_");
}

bool Procura(ClientDataSet& dataSet, const std::string& keyFields) {
  std::string keys = keyFields;
  if (keys.empty()) {
    auto columns = DefaultColumns(dataSet);
    // With no key fields given, the first visible field becomes the key. If no field is visible,
    // the keys stay empty and every row gets an empty key.
    if (!columns.empty()) keys = columns.front().field;
  }
  return Pesquisar(dataSet, FwMsg("Procurar"), {}, keys).has_value();
}

}  // namespace qev::fw
