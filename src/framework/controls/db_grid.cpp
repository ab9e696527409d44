/*
 * A grid over a dataset reached through a DataLink. Columns name their fields, which are looked up
 * case-insensitively on every access. Typed text is stored in pending_ and written at once, and
 * pending_ is cleared only after Field::SetText returns. A refused text therefore stays pending
 * and is retried on a column change or on exit. writing_ hides the grid's own FieldChange echo,
 * while data events from elsewhere drop the pending text.
 */
#include "framework/controls/db_grid.h"

#include <stdexcept>
#include <strings.h>

#include "core/scope_exit.h"

namespace qev::fw {

DBGrid::DBGrid(Form* owner, std::string name)
    : Control(owner, std::move(name)), link_([this](DataEvent event, Field* field) { DataChanged(event, field); }) {}

void DBGrid::SetDataSource(DataSource* source) {
  link_.SetDataSource(source);
  // A pending text belongs to the old source's record, so it is dropped.
  pending_.reset();
}

Column& DBGrid::AddColumn(const std::string& fieldName, const std::string& title, int width) {
  Column column;
  column.FieldName = fieldName;
  column.Title = title.empty() ? fieldName : title;
  column.Width = width;
  columns_.push_back(column);
  // The first column added becomes the selected one.
  if (selected_ < 0) selected_ = 0;
  return columns_.back();
}

void DBGrid::AddColumnsFromFields() {
  ClientDataSet* dataSet = DataSet();
  if (!dataSet) return;
  for (const auto& field : dataSet->Fields()) {
    if (!field->Visible) continue;
    AddColumn(field->FieldName(), field->DisplayLabel.empty() ? field->FieldName() : field->DisplayLabel);
  }
}

Column& DBGrid::Columns(int index) {
  if (index < 0 || index >= ColumnCount()) throw std::out_of_range("column " + std::to_string(index) + " of '" + Name() + "'");
  return columns_[static_cast<size_t>(index)];
}

const Column& DBGrid::Columns(int index) const { return const_cast<DBGrid*>(this)->Columns(index); }

int DBGrid::FindColumn(const std::string& fieldName) const {
  for (size_t i = 0; i < columns_.size(); ++i) {
    if (strcasecmp(columns_[i].FieldName.c_str(), fieldName.c_str()) == 0) return static_cast<int>(i);
  }
  return -1;
}

void DBGrid::RemoveColumn(int index) {
  // Called only for its range check: a bad index throws before anything changes.
  Columns(index);
  if (pendingColumn_ == index) pending_.reset();
  // A pending text follows its column when an earlier column goes. For example, with pending on
  // column 3, removing column 1 moves it to 2.
  if (pendingColumn_ > index) --pendingColumn_;
  columns_.erase(columns_.begin() + index);
  // With no columns left, selected_ becomes -1. If the last column was selected and removed, the
  // selection moves to the new last column.
  if (selected_ >= ColumnCount()) selected_ = ColumnCount() - 1;
  else if (selected_ > index) --selected_;
}

Field* DBGrid::ColumnField(int index) const {
  if (index < 0 || index >= ColumnCount()) return nullptr;
  ClientDataSet* dataSet = DataSet();
  if (!dataSet || !dataSet->Active()) return nullptr;
  return dataSet->FindField(columns_[static_cast<size_t>(index)].FieldName);
}

Field* DBGrid::SelectedField() const { return ColumnField(selected_); }

void DBGrid::SetSelectedIndex(int index) {
  if (index < 0 || index >= ColumnCount()) throw std::out_of_range("column " + std::to_string(index) + " of '" + Name() + "'");
  if (index == selected_) return;
  // The pending text is written first. If the field refuses it, the exception leaves selected_
  // unchanged and neither event runs.
  UpdateData();
  if (OnColExit) OnColExit(*this);
  selected_ = index;
  if (OnColEnter) OnColEnter(*this);
}

std::string DBGrid::CellText(int column) const {
  // The text being typed wins, then a pending refused text, then the field's own text.
  if (typing_ && column == selected_) return *typing_;
  if (pending_ && column == pendingColumn_) return *pending_;
  Field* field = ColumnField(column);
  // An empty browsing dataset has no current record, so its cells are blank. An empty dataset in
  // insert still shows the new record.
  if (!field || (field->DataSet().IsEmpty() && field->DataSet().State() == DataSetState::Browse)) return {};
  return field->Text();
}

std::string DBGrid::Text() const { return CellText(selected_); }

GridCell DBGrid::DrawCell(int column, bool selected, bool focused) {
  GridCell cell = BlankCell(column, selected);
  cell.focused = focused;
  if (cell.field && !(cell.field->DataSet().IsEmpty() && cell.field->DataSet().State() == DataSetState::Browse)) {
    cell.text = cell.field->DisplayText();
    cell.recNo = cell.field->DataSet().RecNo();
  }
  if (OnDrawColumnCell) OnDrawColumnCell(*this, cell);
  return cell;
}

GridCell DBGrid::DrawRowCell(int recNo, int column, bool selected) {
  GridCell cell = BlankCell(column, selected);
  cell.recNo = recNo;
  if (cell.field) cell.text = cell.field->DataSet().RowDisplayText(recNo, *cell.field);
  if (OnDrawColumnCell) OnDrawColumnCell(*this, cell);
  return cell;
}

GridCell DBGrid::BlankCell(int column, bool selected) {
  GridCell cell;
  cell.column = column;
  cell.col = &Columns(column);
  cell.field = ColumnField(column);
  // The brush is the column colour, else the grid colour, else the window colour. Selection then
  // overrides both the brush and the font.
  cell.brush = cell.col->Color != TColor::Default ? cell.col->Color : (Color != TColor::Default ? Color : TColor::Window);
  cell.font = FontColor != TColor::Default ? FontColor : TColor::WindowText;
  cell.alignment = cell.col->Alignment;
  cell.selected = selected;
  if (selected) {
    cell.brush = TColor::Highlight;
    cell.font = TColor::HighlightText;
  }
  return cell;
}

bool DBGrid::ColumnWritable(int index) const {
  if (ReadOnly || !EditingEnabled || index < 0 || index >= ColumnCount()) return false;
  if (columns_[static_cast<size_t>(index)].ReadOnly) return false;
  Field* field = ColumnField(index);
  return field && !field->ReadOnly && !field->Calculated();
}

bool DBGrid::AcceptsInput() const { return ColumnWritable(selected_); }

void DBGrid::UserInput(const std::string& text) {
  if (!ColumnWritable(selected_)) return;
  ClientDataSet* dataSet = DataSet();
  // ColumnWritable found the field, so the dataset exists and is active here. A browsing dataset
  // enters edit before the text is kept.
  if (dataSet->State() == DataSetState::Browse) dataSet->Edit();
  pending_ = text;
  pendingColumn_ = selected_;
  UpdateData();
}

void DBGrid::UpdateData() {
  if (!pending_) return;
  Field* field = ColumnField(pendingColumn_);
  ClientDataSet* dataSet = DataSet();
  // After a post, a cancel or a source change, the text has nowhere to go and is discarded.
  if (!field || !dataSet || (dataSet->State() != DataSetState::Edit && dataSet->State() != DataSetState::Insert)) {
    pending_.reset();
    return;
  }
  // ScopeExit clears the flag even when SetText throws, and pending_ then survives for a retry.
  writing_ = true;
  ScopeExit written([this] { writing_ = false; });
  field->SetText(*pending_);
  pending_.reset();
}

void DBGrid::ValidateExit() { UpdateData(); }

void DBGrid::DataChanged(DataEvent event, Field* field) {
  if (writing_) return;
  if (event == DataEvent::FieldChange) {
    // Only a change to the pending column's field drops the pending text; changes to other fields
    // keep it.
    if (pending_ && field && pendingColumn_ >= 0 &&
        strcasecmp(field->FieldName().c_str(), columns_[static_cast<size_t>(pendingColumn_)].FieldName.c_str()) == 0) {
      pending_.reset();
    }
    return;
  }
  if (event == DataEvent::RecordChange || event == DataEvent::DataSetChange) pending_.reset();
}

}  // namespace qev::fw
