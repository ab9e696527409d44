/*
 * Exercises the framework's data-aware controls against an in-memory ClientDataSet of three
 * sellers. Edits, a label and a grid reach the data set only through a DataSource: they reload
 * when the record moves, write typed text into the current field, and drop their binding when the
 * source is destroyed. The grid tests cover column enter and exit events, an exit refused with
 * Abort, and a draw hook that styles a cell by any row's values. A second form checks BtnPesquisa,
 * which positions its data set on the row the user picks and writes that row's key into its edit.
 * ScreenDriver plays the user's typing, focus moves, column choices and list picks.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/controls/btn_pesquisa.h"
#include "framework/controls/db_edit.h"
#include "framework/controls/db_grid.h"
#include "framework/controls/db_text.h"
#include "framework/controls/mask_edit.h"
#include "framework/dataset/client_data_set.h"
#include "framework/events/abort.h"
#include "framework/forms/form.h"
#include "framework/routines/control_routines.h"
#include "support/screen_driver.h"

namespace qev::fw {
namespace {

using test::ScreenDriver;
using test::UiFixture;

// Sellers: code (4), name (50), a discount (float).
void FillSellers(ClientDataSet& ds) {
  // Typing into CDVENDEDOR is cut at its size of 4. VRPEMAXDESVE gets no size, and no row sets a
  // value for it here.
  ds.AddField("CDVENDEDOR", FieldType::String, 4);
  ds.AddField("NMFANVEN", FieldType::String, 50);
  ds.AddField("VRPEMAXDESVE", FieldType::Float);
  ds.CreateDataSet();
  const std::vector<std::pair<std::string, std::string>> rows = {{"0001", "Ana"}, {"0002", "Bruno"}, {"0003", "Carla"}};
  for (const auto& [code, name] : rows) {
    // Each Append starts a new row that Post stores, three rows in all.
    ds.Append();
    ds.FieldByName("CDVENDEDOR").SetAsString(code);
    ds.FieldByName("NMFANVEN").SetAsString(name);
    ds.Post();
  }
  ds.MergeChangeLog();
  // Puts the cursor on record 1, so every test starts on "0001"/"Ana" with three rows.
  ds.First();
}

class SellerForm : public Form {
 public:
  SellerForm() : Form("frmSeller", "TfrmSeller") {
    // The data set is filled first, so the controls bind to an open data set positioned on record
    // 1.
    FillSellers(cdsVendedor);
    dbeVendedor.SetDataSource(&dtsVendedor);
    dbeVendedor.SetDataField("CDVENDEDOR");
    dbeDesconto.SetDataSource(&dtsVendedor);
    dbeDesconto.SetDataField("VRPEMAXDESVE");
    dbtNome.SetDataSource(&dtsVendedor);
    dbtNome.SetDataField("NMFANVEN");
    // Attached after the bindings, so changes starts empty and records only the reloads that
    // follow.
    dbeVendedor.OnChange = [this](Control& c) { changes.push_back(c.Text()); };
    dbgVendedor.SetDataSource(&dtsVendedor);
    dbgVendedor.AddColumn("CDVENDEDOR", "Código");
    dbgVendedor.AddColumn("NMFANVEN", "Nome");
    dbgVendedor.AddColumn("VRPEMAXDESVE", "Desconto");
  }
  // cdsVendedor is declared before dtsVendedor, which takes its address, because members
  // initialise in declaration order.
  ClientDataSet cdsVendedor{"cdsVendedor"};
  DataSource dtsVendedor{"dtsVendedor", &cdsVendedor};
  DBEdit& dbeVendedor = Add<DBEdit>("dbeVendedor");
  DBEdit& dbeDesconto = Add<DBEdit>("dbeDesconto");
  DBText& dbtNome = Add<DBText>("dbtNome");
  DBGrid& dbgVendedor = Add<DBGrid>("dbgVendedor");
  Edit& edtOutro = Add<Edit>("edtOutro");
  std::vector<std::string> changes;
};

class DataControlsTest : public ::testing::Test {
 protected:
  UiFixture fixture;
  SellerForm form;
  // Declared last, so it is built after both the fixture's ui and the form it drives.
  ScreenDriver screen{form, fixture.ui};
};

TEST_F(DataControlsTest, ADataEditFollowsTheRecordAndFiresOnChangeAsTheTextChanges) {
  EXPECT_EQ(form.dbeVendedor.Text(), "0001");
  EXPECT_EQ(form.dbtNome.Text(), "Ana");
  form.cdsVendedor.Next();
  EXPECT_EQ(form.dbeVendedor.Text(), "0002");
  EXPECT_EQ(form.dbtNome.Text(), "Bruno");
  EXPECT_EQ(form.changes, (std::vector<std::string>{"0002"})) << "a reload that changes the text runs OnChange";
  // A closed data set leaves the bound edit empty.
  form.cdsVendedor.Close();
  EXPECT_EQ(form.dbeVendedor.Text(), "");
}

TEST_F(DataControlsTest, TypingPutsTheDatasetInEditAndWritesTheFieldAtOnce) {
  // Typing puts the data set into Edit and writes the field on each keystroke, cut at 4
  // characters. The Post right after, as a toolbar button would call it, keeps "1234".
  screen.type("dbeVendedor", "12345");
  EXPECT_EQ(form.cdsVendedor.State(), DataSetState::Edit);
  EXPECT_EQ(form.cdsVendedor.FieldByName("CDVENDEDOR").AsString(), "1234") << "cut at the field's size while typing";
  EXPECT_EQ(form.dbeVendedor.Text(), "1234");
  form.cdsVendedor.Post();
  EXPECT_EQ(form.cdsVendedor.FieldByName("CDVENDEDOR").AsString(), "1234")
      << "nothing is lost when the save comes from a toolbar button";
}

TEST_F(DataControlsTest, ANumberFieldRefusesLettersQuietlyAndNamesItsLabelWhenLeftUnfinished) {
  form.cdsVendedor.FieldByName("VRPEMAXDESVE").DisplayLabel = "Desconto máximo";
  // Letters are dropped while typing, so "1a0" becomes "10". An unfinished number such as "1,2,"
  // is kept as typed and rejected only on leaving the edit, with an error that quotes the text and
  // the DisplayLabel and returns focus to the edit. Comma is the decimal separator these
  // expectations use, so "2,5" stores 2.5.
  screen.type("dbeDesconto", "1a0");
  EXPECT_EQ(form.dbeDesconto.Text(), "10") << "the letter is refused, the digit after it kept";
  EXPECT_DOUBLE_EQ(form.cdsVendedor.FieldByName("VRPEMAXDESVE").AsFloat(), 10);

  screen.type("dbeDesconto", "1,2,");
  EXPECT_TRUE(fixture.ui.Errors().empty()) << "a number still being typed is no error";
  EXPECT_TRUE(form.dbeDesconto.Modified());
  EXPECT_EQ(form.dbeDesconto.Text(), "1,2,") << "what was typed is not thrown away";
  screen.focus("edtOutro");
  screen.expectError("\"1,2,\" não é um número válido para o campo Desconto máximo.");
  screen.expectFocus("dbeDesconto");

  screen.type("dbeDesconto", "2,5");
  screen.focus("edtOutro");
  screen.expectFocus("edtOutro");
  EXPECT_DOUBLE_EQ(form.cdsVendedor.FieldByName("VRPEMAXDESVE").AsFloat(), 2.5);
}

TEST_F(DataControlsTest, ControlsOutliveTheirDataSourceSafely) {
  // The controls are pointed at a temporary source that is then destroyed. Both must clear their
  // pointer, and moving the record afterwards must not reach them.
  auto source = std::make_unique<DataSource>("dtsTemp", &form.cdsVendedor);
  form.dbeVendedor.SetDataSource(source.get());
  form.dbgVendedor.SetDataSource(source.get());
  source.reset();
  EXPECT_EQ(form.dbeVendedor.GetDataSource(), nullptr);
  EXPECT_EQ(form.dbgVendedor.GetDataSource(), nullptr);
  form.cdsVendedor.Next();
  screen.type("dbeVendedor", "9");
  EXPECT_EQ(form.dbeVendedor.Text(), "9") << "unbound, it is a plain edit";
}

TEST_F(DataControlsTest, GridCellsEditTheSelectedColumnAndColumnExitCanRefuse) {
  std::vector<std::string> log;
  form.dbgVendedor.OnColExit = [&](Control&) {
    log.push_back("exit " + form.dbgVendedor.SelectedField()->FieldName());
    // Abort inside OnColExit refuses the column change and leaves the selection where it was.
    if (GridText(form.dbgVendedor, "NMFANVEN").empty()) Abort();
  };
  form.dbgVendedor.OnColEnter = [&](Control&) { log.push_back("enter " + form.dbgVendedor.SelectedField()->FieldName()); };

  // The grid starts on CDVENDEDOR, so this move logs its exit and the enter of NMFANVEN. The
  // refused move logs an exit of NMFANVEN with no enter, and the move after "Alice" logs a second
  // exit of NMFANVEN followed by the enter of VRPEMAXDESVE.
  screen.column("dbgVendedor", "NMFANVEN");
  screen.type("dbgVendedor", "");
  screen.column("dbgVendedor", "VRPEMAXDESVE");
  EXPECT_EQ(form.dbgVendedor.SelectedIndex(), IndiceCol(form.dbgVendedor, "NMFANVEN")) << "the exit refused";

  screen.type("dbgVendedor", "Alice");
  EXPECT_EQ(GridText(form.dbgVendedor, "NMFANVEN"), "Alice");
  screen.column("dbgVendedor", "VRPEMAXDESVE");
  EXPECT_EQ(form.dbgVendedor.SelectedField()->FieldName(), "VRPEMAXDESVE");
  EXPECT_EQ(log, (std::vector<std::string>{"exit CDVENDEDOR", "enter NMFANVEN", "exit NMFANVEN", "exit NMFANVEN",
                                           "enter VRPEMAXDESVE"}));
  EXPECT_EQ(form.cdsVendedor.FieldByName("NMFANVEN").AsString(), "Alice");

  // Column 2 is the selected discount column, so making it read-only stops the grid from accepting
  // input.
  form.dbgVendedor.Columns(2).ReadOnly = true;
  EXPECT_FALSE(form.dbgVendedor.AcceptsInput());
  // NMFANVEN is not the selected column, so the selection stays on VRPEMAXDESVE. The second call
  // finds nothing to remove, leaving 2 columns.
  DestroiColuna(form.dbgVendedor, "NMFANVEN");
  EXPECT_EQ(IndiceCol(form.dbgVendedor, "NMFANVEN"), -1);
  EXPECT_EQ(form.dbgVendedor.SelectedField()->FieldName(), "VRPEMAXDESVE") << "the selection stays on its column";
  DestroiColuna(form.dbgVendedor, "NMFANVEN");  // absent: nothing happens
  EXPECT_EQ(form.dbgVendedor.ColumnCount(), 2);
}

TEST_F(DataControlsTest, TheDrawHookRestylesACell) {
  form.dbgVendedor.OnDrawColumnCell = [](DBGrid&, GridCell& cell) {
    if (cell.field && cell.field->FieldName() == "NMFANVEN") cell.font = TColor::Blue;
  };
  // DrawCell takes a column index: 1 is the name column, which the hook turns blue, while column 0
  // keeps the default font.
  GridCell cell = form.dbgVendedor.DrawCell(1);
  EXPECT_EQ(cell.text, "Ana");
  EXPECT_EQ(cell.font, TColor::Blue);
  EXPECT_EQ(form.dbgVendedor.DrawCell(0).font, TColor::WindowText);
}

TEST_F(DataControlsTest, AnyRowIsDrawnByItsOwnValuesWithoutMovingTheRecord) {
  // Colour by the drawn row, as a list grid does for every row it shows.
  form.dbgVendedor.OnDrawColumnCell = [this](DBGrid&, GridCell& cell) {
    // Reads the name from the row being drawn, cell.recNo, not from the current record, so each
    // row is coloured by its own values.
    const std::string name = form.cdsVendedor.RowValue(cell.recNo, form.cdsVendedor.FieldByName("NMFANVEN")).AsString();
    if (name == "Bruno") cell.font = TColor::Red;
  };
  // DrawRowCell takes a record number, then a column. Record 2 is Bruno and turns red, record 3
  // does not, and afterwards the data set is still on record 1, which DrawCell keeps using.
  GridCell second = form.dbgVendedor.DrawRowCell(2, 1);
  EXPECT_EQ(second.text, "Bruno");
  EXPECT_EQ(second.font, TColor::Red);
  EXPECT_EQ(form.dbgVendedor.DrawRowCell(3, 1).font, TColor::WindowText);
  EXPECT_EQ(form.cdsVendedor.RecNo(), 1);
  EXPECT_EQ(form.dbgVendedor.DrawCell(1).recNo, 1);
}

class LookupForm : public Form {
 public:
  LookupForm() : Form("frmLookup", "TfrmLookup") {
    FillSellers(cdsVendedor);
    medVendedor.SetEditMask("9999;0; ");
    // The chosen row's KeyField value is written into medVendedor. Title names the list, and
    // EmptyText is shown when the data set has no rows.
    btnVend.AssociatedEdit = &medVendedor;
    btnVend.SetDataSet(&cdsVendedor);
    btnVend.Title = "Vendedor";
    btnVend.EmptyText = "Não há vendedor cadastrado.";
    btnVend.KeyField = "CDVENDEDOR";
    // The three handlers log their order, with OnAfterPesq also logging the name of the row the
    // data set ends on.
    btnVend.OnBeforePesq = [this](BtnPesquisa&) { log.push_back("before"); };
    btnVend.OnAfterPesq = [this](BtnPesquisa&) { log.push_back("after " + cdsVendedor.FieldByName("NMFANVEN").AsString()); };
    medVendedor.OnChange = [this](Control& c) { log.push_back("change " + c.Text()); };
  }
  ClientDataSet cdsVendedor{"cdsVendedor"};
  MaskEdit& medVendedor = Add<MaskEdit>("medVendedor");
  BtnPesquisa& btnVend = Add<BtnPesquisa>("btnVend");
  std::vector<std::string> log;
};

TEST(BtnPesquisa, AChoicePositionsTheListWritesTheKeyAndRunsTheHandlersInOrder) {
  UiFixture fixture;
  LookupForm form;
  ScreenDriver screen(form, fixture.ui);
  // pick sets the answer for the list the next click opens. The log shows OnBeforePesq first, then
  // the edit's OnChange with the key, then OnAfterPesq with the data set already on Carla.
  screen.pick("0003").click("btnVend");
  EXPECT_EQ(form.medVendedor.Text(), "0003");
  EXPECT_EQ(form.log, (std::vector<std::string>{"before", "change 0003", "after Carla"}));
  EXPECT_EQ(fixture.ui.ListTitles(), (std::vector<std::string>{"Vendedor"}));

  form.log.clear();
  form.cdsVendedor.First();
  // A cancelled list runs only OnBeforePesq and leaves the data set on record 1, where First put
  // it.
  screen.pick(std::nullopt).click("btnVend");
  EXPECT_EQ(form.log, (std::vector<std::string>{"before"})) << "no choice: nothing else happens";
  EXPECT_EQ(form.cdsVendedor.FieldByName("CDVENDEDOR").AsString(), "0001") << "the list stays where it was";

  form.cdsVendedor.EmptyDataSet();
  // With no rows, a click shows EmptyText as information instead of opening a list.
  screen.click("btnVend");
  screen.expectInfo("Não há vendedor cadastrado.");
}

}  // namespace
}  // namespace qev::fw
