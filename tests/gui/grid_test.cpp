/*
 * Tests how a DBGrid is mirrored into a Qt QTableView. GuiFixture shows the sample form, Widget
 * finds the view by its control name, and Settle lets Qt process pending events. Dataset changes
 * reach the view only when mirrors_.RefreshAll runs, while clicks and typing in the view move and
 * edit the dataset directly. The file also covers the drawing hook, the cell editor with its edit
 * button, and centred one-letter S/N columns shown as check boxes.
 */
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include "gui/grid_model.h"
#include "gui_fixture.h"
#include "sample_form.h"

namespace qev::test {
namespace {

class GridTest : public GuiFixture {
 protected:
  void SetUp() override {
    // The list page is made active before Show, so the grid it holds is part of what gets shown.
    form.pgcPaginas.SetActivePage(&form.tshLista);
    Show(form);
    view = Widget<QTableView>("dbgClientes");
    ASSERT_NE(view, nullptr);
  }
  // Reads a cell's display text through the model, that is, what the user sees and not the raw
  // field value.
  QString Cell(int row, int column) { return view->model()->index(row, column).data().toString(); }
  SampleForm form;
  QTableView* view = nullptr;
};

TEST_F(GridTest, RowsShowTheFieldsDisplayTexts) {
  ASSERT_EQ(view->model()->rowCount(), 3);
  ASSERT_EQ(view->model()->columnCount(), 3);
  EXPECT_EQ(view->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Limite"));
  // Values appear in display form, with a dot for thousands and a comma for decimals: 1500 shows
  // as 1.500,00.
  const QString expected[3][3] = {{"0001", "José da Silva", "1.500,00"},
                                  {"0002", "Maria Souza", "250,50"},
                                  {"0003", "Buffet Alegria", "12.000,00"}};
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) EXPECT_EQ(Cell(r, c), expected[r][c]) << r << "," << c;
  }
  EXPECT_EQ(view->columnWidth(1), 200);
  // Numbers line up on the right.
  EXPECT_TRUE(view->model()->index(0, 2).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight);

  // Rows that change, come and go show at the next refresh.
  form.cdsCliente.Last();
  form.cdsCliente.Edit();
  form.cdsCliente.FieldByName("NMCLIENTE").SetAsString("Buffet Alegria Ltda");
  form.cdsCliente.Post();
  form.cdsCliente.Append();
  mirrors_.RefreshAll();
  EXPECT_EQ(Cell(2, 1), QStringLiteral("Buffet Alegria Ltda"));
  ASSERT_EQ(view->model()->rowCount(), 4);
  EXPECT_EQ(view->currentIndex().row(), 3);  // the new record, being inserted
  form.cdsCliente.Cancel();
  mirrors_.RefreshAll();
  EXPECT_EQ(view->model()->rowCount(), 3);
}

TEST_F(GridTest, ChoosingARowMovesTheDatasetAndTheDatasetMovesTheRow) {
  int scrolls = 0;
  form.cdsCliente.AfterScroll = [&](fw::ClientDataSet&) { ++scrolls; };
  // One click on the third row moves the dataset to record 3, focuses the grid and fires
  // AfterScroll once. SelectedIndex reports column 1.
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(2, 1)).center());
  Settle();
  EXPECT_EQ(form.cdsCliente.RecNo(), 3);
  EXPECT_EQ(form.dbgClientes.SelectedIndex(), 1);
  EXPECT_EQ(form.ActiveControl(), &form.dbgClientes);
  EXPECT_EQ(scrolls, 1);

  // First fires AfterScroll on its own. The refresh that follows only moves the view's current row
  // to 0.
  form.cdsCliente.First();
  mirrors_.RefreshAll();
  EXPECT_EQ(view->currentIndex().row(), 0);
  EXPECT_EQ(scrolls, 2);  // the refresh itself moves nothing
}

TEST_F(GridTest, EveryRowIsColouredByTheGridsHook) {
  // The hook runs for every row, not only the current one, and may change both the colour and the
  // text.
  form.dbgClientes.OnDrawColumnCell = [](fw::DBGrid&, fw::GridCell& cell) {
    cell.brush = fw::TColor::Yellow;
    if (cell.field && cell.field->FieldName() == "NMCLIENTE") cell.text += " *";
  };
  form.cdsCliente.SetRecNo(2);
  mirrors_.RefreshAll();
  EXPECT_EQ(Cell(1, 1), QStringLiteral("Maria Souza *"));
  EXPECT_EQ(view->model()->index(1, 0).data(Qt::BackgroundRole).value<QBrush>().color(), QColor(0xff, 0xff, 0x00));
  EXPECT_EQ(Cell(0, 1), QStringLiteral("José da Silva"));
  // A row that is not current takes the hook's colours as well.
  EXPECT_EQ(view->model()->index(0, 0).data(Qt::BackgroundRole).value<QBrush>().color(), QColor(0xff, 0xff, 0x00));
  // Drawing the rows leaves the dataset's position where it was.
  EXPECT_EQ(form.cdsCliente.RecNo(), 2);
}

TEST_F(GridTest, AWritableCellTakesTypingAndItsEditButton) {
  form.dbgClientes.EditingEnabled = true;
  form.dbgClientes.Columns(1).EllipsisButton = true;
  int lookups = 0;
  form.dbgClientes.OnEditButtonClick = [&](fw::Control&) {
    ++lookups;
    form.cdsCliente.FieldByName("NMCLIENTE").SetAsString("Escolhido na lista");
  };
  mirrors_.RefreshAll();
  const QModelIndex name = view->model()->index(1, 1);
  // The click makes the second row current, RecNo 2, so the editor works on that record.
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(name).center());
  Settle();
  ASSERT_EQ(form.cdsCliente.RecNo(), 2);
  view->edit(name);
  auto* editor = view->viewport()->findChild<QLineEdit*>();
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->text(), QStringLiteral("Maria Souza"));
  editor->selectAll();
  // Each keystroke is written into the field at once, which puts the dataset into Edit.
  QTest::keyClicks(editor, "Mari");
  Settle();
  EXPECT_EQ(form.cdsCliente.State(), fw::DataSetState::Edit);
  EXPECT_EQ(form.cdsCliente.FieldByName("NMCLIENTE").AsString(), "Mari");  // written at once

  // The ellipsis is the editor's only action. Triggering it runs OnEditButtonClick, and the editor
  // then shows the value that handler set.
  ASSERT_EQ(editor->actions().size(), 1);
  editor->actions().front()->trigger();
  Settle();
  EXPECT_EQ(lookups, 1);
  EXPECT_EQ(editor->text(), QStringLiteral("Escolhido na lista"));
}

}  // namespace
}  // namespace qev::test

namespace qev::test {
namespace {

// Items with a one-letter S/N mark, shown centred.
class MarkedItemsForm : public fw::Form {
 public:
  // The fields are added before CreateDataSet, then two rows are posted, one marked S and one N,
  // so both check states appear.
  MarkedItemsForm() : Form("frmItens", "TfrmItens") {
    cdsItem.AddField("IDCHECK", FieldType::String, 1);
    cdsItem.AddField("IDSITUACAO", FieldType::String, 1);
    cdsItem.CreateDataSet();
    for (const char* mark : {"S", "N"}) {
      cdsItem.Append();
      cdsItem.FieldByName("IDCHECK").SetAsString(mark);
      cdsItem.FieldByName("IDSITUACAO").SetAsString(mark);
      cdsItem.Post();
    }
    dbgItens.Align = fw::TAlign::Client;
    dbgItens.SetDataSource(&dtsItem);
    // Only the centred column is expected to become a check box. The other column holds the same
    // letters but stays text.
    dbgItens.AddColumn("IDCHECK", "Excluir", 40).Alignment = fw::TAlignment::Center;
    dbgItens.AddColumn("IDSITUACAO", "Situação", 60);
  }
  fw::ClientDataSet cdsItem{"cdsItem"};
  fw::DataSource dtsItem{"dtsItem", &cdsItem};
  fw::DBGrid& dbgItens = Add<fw::DBGrid>("dbgItens");
};

class CheckColumnTest : public GuiFixture {};

TEST_F(CheckColumnTest, ACentredSNColumnIsACheckBoxAndOtherLettersStayText) {
  MarkedItemsForm form;
  Show(form);
  auto* view = Widget<QTableView>("dbgItens");
  ASSERT_NE(view, nullptr);
  QAbstractItemModel* rows = view->model();
  // The centred column reports a check state and an empty display text. The plain column has no
  // check-state data at all.
  EXPECT_EQ(rows->index(0, 0).data(Qt::CheckStateRole).value<Qt::CheckState>(), Qt::Checked);
  EXPECT_EQ(rows->index(1, 0).data(Qt::CheckStateRole).value<Qt::CheckState>(), Qt::Unchecked);
  EXPECT_TRUE(rows->index(0, 0).data().toString().isEmpty()) << "the box, not the letter";
  EXPECT_EQ(rows->index(0, 1).data().toString(), QStringLiteral("S")) << "a column not centred keeps its text";
  EXPECT_FALSE(rows->index(0, 1).data(Qt::CheckStateRole).isValid());
}

}  // namespace
}  // namespace qev::test
