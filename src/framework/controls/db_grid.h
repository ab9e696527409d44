#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "framework/controls/control.h"
#include "framework/controls/data_link.h"

namespace qev::fw {

// A grid column shown for one field.
struct Column {
  std::string FieldName;
  std::string Title;
  int Width = 64;
  bool Visible = true;
  bool ReadOnly = false;
  bool EllipsisButton = false;  // an edit button in the cell (OnEditButtonClick)
  TAlignment Alignment = TAlignment::Left;
  TColor Color = TColor::Default;
  TColor TitleFontColor = TColor::Default;
};

// One cell as the grid is about to draw it; OnDrawColumnCell may change the
// colours, the text and the alignment.
struct GridCell {
  int recNo = 0;  // the record drawn (1-based, view order)
  int column = -1;
  const Column* col = nullptr;
  Field* field = nullptr;
  std::string text;
  TColor brush = TColor::Window;
  TColor font = TColor::WindowText;
  TAlignment alignment = TAlignment::Left;
  bool selected = false;
  bool focused = false;
};

// A data grid (dbg) on a data source: columns by field, a selected column,
// and in-place editing of the current record. Typing into the grid edits the
// selected column's field of the current record (a browsing dataset goes into
// edit first) and writes it at once; a text the field refuses stays pending,
// and moving to another column or leaving the grid retries it (an error keeps
// the column or the focus). Changing the selected column (from code or by
// the user) runs OnColExit of the old column, then OnColEnter.
class DBGrid : public Control {
 public:
  DBGrid(Form* owner, std::string name);
  const char* KindName() const override { return "DBGrid"; }
  bool Focusable() const override { return true; }

  void SetDataSource(DataSource* source);
  DataSource* GetDataSource() const { return link_.Source(); }
  ClientDataSet* DataSet() const { return link_.DataSet(); }

  Column& AddColumn(const std::string& fieldName, const std::string& title = {}, int width = 64);
  // One column per visible field of the dataset, titled by its label.
  void AddColumnsFromFields();
  int ColumnCount() const { return static_cast<int>(columns_.size()); }
  Column& Columns(int index);
  const Column& Columns(int index) const;
  // Index of the column of a field (names compared without case); -1 when none.
  int FindColumn(const std::string& fieldName) const;
  void RemoveColumn(int index);

  int SelectedIndex() const { return selected_; }
  void SetSelectedIndex(int index);
  // The field of the selected column; nullptr without one.
  Field* SelectedField() const;
  Field* ColumnField(int index) const;

  // The text of a column's cell in the current record: a pending typed text,
  // else the field's edit text.
  std::string CellText(int column) const;
  // The cell of a column drawn for the current record (OnDrawColumnCell applied).
  GridCell DrawCell(int column, bool selected = false, bool focused = false);
  // The cell of a column for any record of the view, without moving to it
  // (OnDrawColumnCell applied; it reads cell.recNo for the row's values).
  GridCell DrawRowCell(int recNo, int column, bool selected = false);

  bool AcceptsInput() const override;
  void UserInput(const std::string& text) override;
  void ValidateExit() override;
  std::string Text() const override;
  void SetTypingPreview(std::optional<std::string> soFar) override { typing_ = std::move(soFar); }
  // Writes a pending cell text; errors travel on.
  void UpdateData();

  bool EditingEnabled = true;  // cells can be edited (when the field allows)
  bool ReadOnly = false;

  NotifyEvent OnColEnter;
  NotifyEvent OnColExit;
  NotifyEvent OnCellClick;
  NotifyEvent OnTitleClick;
  NotifyEvent OnEditButtonClick;
  std::function<void(DBGrid& sender, GridCell& cell)> OnDrawColumnCell;

 private:
  GridCell BlankCell(int column, bool selected);
  void DataChanged(DataEvent event, Field* field);
  bool ColumnWritable(int index) const;

  DataLink link_;
  std::vector<Column> columns_;
  int selected_ = -1;
  std::optional<std::string> pending_;
  int pendingColumn_ = -1;
  bool writing_ = false;
  std::optional<std::string> typing_;
};

}  // namespace qev::fw
