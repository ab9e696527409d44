// The offending-products list: the caller's rows under their heading, read-only.
#include <gtest/gtest.h>

#include "framework/controls/db_grid.h"
#include "framework/controls/label.h"
#include "framework/ui/user_input.h"
#include "module/quote/sibling_modules.h"
#include "modules_fixture.h"

namespace qev::modules::test {
namespace {

// The fixture adds nothing, so the dialog comes from the real module library that ModulesFixture
// finds in the module folder.
class OffendingProductsTest : public ModulesFixture {};

TEST_F(OffendingProductsTest, ShowsTheRowsUnderTheirHeadingAndChangesNothing) {
  OpenWithQuotes();
  auto& rows = form().cdsPrecoZero;
  // A single posted row with a known name, so that the drawn cell and the row afterwards can be
  // compared with it.
  rows.Append();
  rows.FieldByName("CDARVPROD").SetAsString("1010101001");
  rows.FieldByName("NMPRODUTO").SetAsString("Canapé de salmão");
  rows.Post();
  // The change count is taken before the dialog opens, to show that the dialog leaves no pending
  // change.
  const int changes = rows.ChangeCount();
  std::string heading, cell;
  // Runs when the dialog is shown modally; it captures the heading and the drawn cell and then
  // closes the dialog.
  ui().OnModal("TfrmProdInsu", [&](fw::Form& dialog) {
    ::qev::test::ScreenDriver user(dialog, ui());
    heading = dialog.Get<fw::Label>("lblTitulo").Caption();
    auto& grid = dialog.Get<fw::DBGrid>("dbgProdInsu");
    cell = grid.DrawCell(grid.FindColumn("NMPRODUTO")).text;
    fw::UserFocus(grid);
    grid.SetSelectedIndex(grid.FindColumn("NMPRODUTO"));
    fw::UserType(grid, "X");  // refused: the list is read-only
    user.click("sbtFechar");
  });
  // Blocks until the modal handler clicks sbtFechar.
  form().Siblings().ListaProdutos(rows, "PRECO_ZERO");
  EXPECT_EQ(heading, form().Msg("PRECO_ZERO"));
  EXPECT_EQ(cell, "Canapé de salmão");
  EXPECT_EQ(rows.FieldByName("NMPRODUTO").AsString(), "Canapé de salmão");
  EXPECT_EQ(rows.ChangeCount(), changes);
  // Browse state means that the refused typing left no edit open on the list.
  EXPECT_EQ(rows.State(), fw::DataSetState::Browse);
}

// Without its list the module refuses to open and stops the caller.
TEST_F(OffendingProductsTest, WithoutItsListTheModuleFailsAndStopsTheCaller) {
  // Only a login is needed, because the module is loaded directly without the quote screen.
  LoginAs(module::kAdmin);
  bool after = false;
  // Dispatch returns false when the work stops, and after stays false because LoadBPL does not
  // return normally.
  const bool ran = fw::Dispatch([&] {
    // Only the heading key is passed; the list object that the module needs is left out.
    fw::LoadBPL("QEV00610", {"PRECO_ZERO"});
    after = true;
  });
  EXPECT_FALSE(ran);
  EXPECT_FALSE(after);
  EXPECT_EQ(ui().Errors(), std::vector<std::string>{"A lista de produtos não foi informada."});
}

}  // namespace
}  // namespace qev::modules::test
