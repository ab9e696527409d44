/*
 * Checks page selection in a PageControl. A choice made through the ScreenDriver runs OnChanging,
 * which may refuse it, and then OnChange; SetActivePage from code runs neither. PagesForm counts
 * OnChange calls in changes, and the fixture builds the fixture, form and driver in that member
 * order.
 */
#include <gtest/gtest.h>

#include "framework/controls/edit.h"
#include "framework/controls/page_control.h"
#include "framework/events/abort.h"
#include "framework/forms/form.h"
#include "support/screen_driver.h"

namespace qev::fw {
namespace {

using test::ScreenDriver;
using test::UiFixture;

class PagesForm : public Form {
 public:
  PagesForm() : Form("frmPages", "TfrmPages") {
    // Counts each OnChange so the tests can tell whether a page switch really happened.
    pgcPadrao.OnChange = [this](Control&) { ++changes; };
  }
  PageControl& pgcPadrao = Add<PageControl>("pgcPadrao");
  TabSheet& tshFolhaDados = Add<TabSheet>("tshFolhaDados", &pgcPadrao);
  Edit& edtLista = Add<Edit>("edtLista", &tshFolhaDados);
  TabSheet& tshFormulario = Add<TabSheet>("tshFormulario", &pgcPadrao);
  TabSheet& tshFormaPgto = Add<TabSheet>("tshFormaPgto", &pgcPadrao);
  int changes = 0;
};

class PageControlTest : public ::testing::Test {
 protected:
  UiFixture fixture;
  PagesForm form;
  ScreenDriver screen{form, fixture.ui};
};

TEST_F(PageControlTest, TheUsersChoiceRunsChangingThenChange) {
  EXPECT_EQ(form.pgcPadrao.ActivePage(), &form.tshFolhaDados) << "the first page until one is set";
  screen.selectPage("tshFormulario");
  EXPECT_EQ(form.pgcPadrao.ActivePage(), &form.tshFormulario);
  EXPECT_EQ(form.changes, 1);

  form.pgcPadrao.SetActivePage(&form.tshFormaPgto);
  EXPECT_EQ(form.changes, 1) << "setting the page from code runs no handler";
}

TEST_F(PageControlTest, ChangingCanRefuseByFlagOrByAbortAndNothingChanges) {
  // Each refusal below, whether by the flag, by an exception shown as an error, or by Abort,
  // leaves the first page active and OnChange unrun.
  form.pgcPadrao.OnChanging = [](PageControl&, bool& allow) { allow = false; };
  screen.selectPage("tshFormulario");
  EXPECT_EQ(form.pgcPadrao.ActivePage(), &form.tshFolhaDados);

  form.pgcPadrao.OnChanging = [](PageControl&, bool&) { throw std::runtime_error("Prazo deve ser informado."); };
  screen.selectPage("tshFormulario");
  screen.expectError("Prazo deve ser informado.");

  form.pgcPadrao.OnChanging = [](PageControl&, bool&) { Abort(); };
  screen.selectPage("tshFormulario");
  EXPECT_EQ(form.pgcPadrao.ActivePage(), &form.tshFolhaDados);
  EXPECT_EQ(form.changes, 0);
}

TEST_F(PageControlTest, ADisabledOrHiddenTabCannotBeChosen) {
  form.tshFormulario.SetEnabled(false);
  form.tshFormaPgto.SetVisible(false);
  // Neither choice takes effect.
  screen.selectPage("tshFormulario");
  screen.selectPage("tshFormaPgto");
  EXPECT_EQ(form.pgcPadrao.ActivePage(), &form.tshFolhaDados);
}

TEST_F(PageControlTest, LeavingThePageOfTheFocusedControlRunsItsExitWhichMayKeepThePage) {
  screen.focus("edtLista");
  // Leaving the page takes the focus off edtLista first, so its exit handler can keep the page.
  form.edtLista.OnExit = [](Control&) { Abort(); };
  screen.selectPage("tshFormulario");
  EXPECT_EQ(form.pgcPadrao.ActivePage(), &form.tshFolhaDados);
  EXPECT_EQ(form.changes, 0);

  form.edtLista.OnExit = nullptr;
  screen.selectPage("tshFormulario");
  EXPECT_EQ(form.pgcPadrao.ActivePage(), &form.tshFormulario);
  // With the switch done, the focus sits on the page control, and edtLista, now on an inactive
  // page, cannot take it.
  screen.expectFocus("pgcPadrao");
  EXPECT_FALSE(form.edtLista.CanFocus());
}

}  // namespace
}  // namespace qev::fw
