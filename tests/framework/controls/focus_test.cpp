/*
 * Checks how the focus moves between controls: the order of enter and exit handlers across a panel
 * and a page control, and what an Abort or another exception in an exit handler does to the move.
 * It also checks which controls may take the focus, a handler that moves the focus itself, and Tab
 * order. FocusForm logs each enter and exit it watches, and FocusTest builds the fixture, the form
 * and a ScreenDriver bound to both.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/controls/edit.h"
#include "framework/controls/page_control.h"
#include "framework/controls/panel.h"
#include "framework/events/abort.h"
#include "framework/forms/form.h"
#include "support/screen_driver.h"

namespace qev::fw {
namespace {

using test::ScreenDriver;
using test::UiFixture;

// A branch panel with a code and a name edit, a page control with two pages,
// an edit on each page, and a log of enter and exit handlers.
class FocusForm : public Form {
 public:
  // Member initializers have run by now, so every reference is bound. The tab sheets get no
  // handlers, so entering a page shows in the log only as the page control.
  FocusForm() : Form("frmFocus", "TfrmFocus") {
    for (Control* c : std::vector<Control*>{&panFilial, &medCdFilial, &edtNmFilial, &pgcPadrao, &edtLista, &edtVendedor}) {
      c->OnEnter = [this](Control& s) { log.push_back("enter " + s.Name()); };
      c->OnExit = [this](Control& s) { log.push_back("exit " + s.Name()); };
    }
  }
  // Declaration order is creation order, which the Tab test walks; the second argument of Add is
  // the parent.
  Panel& panFilial = Add<Panel>("panFilial");
  Edit& medCdFilial = Add<Edit>("medCdFilial", &panFilial);
  Edit& edtNmFilial = Add<Edit>("edtNmFilial", &panFilial);
  PageControl& pgcPadrao = Add<PageControl>("pgcPadrao");
  TabSheet& tshFolhaDados = Add<TabSheet>("tshFolhaDados", &pgcPadrao);
  Edit& edtLista = Add<Edit>("edtLista", &tshFolhaDados);
  TabSheet& tshFormulario = Add<TabSheet>("tshFormulario", &pgcPadrao);
  Edit& edtVendedor = Add<Edit>("edtVendedor", &tshFormulario);
  std::vector<std::string> log;
};

class FocusTest : public ::testing::Test {
 protected:
  // Declared before form and screen because members are built in this order and the driver takes
  // both.
  UiFixture fixture;
  FocusForm form;
  ScreenDriver screen{form, fixture.ui};
};

TEST_F(FocusTest, LeavingAPanelRunsTheControlsExitThenThePanelsAndEnteringRunsOutermostFirst) {
  form.medCdFilial.SetFocus();
  form.log.clear();

  screen.focus("edtNmFilial");
  EXPECT_EQ(form.log, (std::vector<std::string>{"exit medCdFilial", "enter edtNmFilial"}))
      << "moving inside the panel neither leaves nor enters it";

  form.log.clear();
  // Crossing from the panel to a page exits the control, then the panel, and enters the page
  // control before the edit on the page.
  screen.focus("edtLista");
  EXPECT_EQ(form.log, (std::vector<std::string>{"exit edtNmFilial", "exit panFilial", "enter pgcPadrao",
                                                 "enter edtLista"}));
}

TEST_F(FocusTest, AnAbortInAnExitHandlerKeepsTheFocusAndIsSwallowed) {
  form.medCdFilial.SetFocus();
  form.medCdFilial.OnExit = [](Control&) { Abort(); };

  // A user move swallows the Abort and leaves the focus where it was.
  screen.focus("edtLista");
  screen.expectFocus("medCdFilial");

  form.medCdFilial.OnExit = nullptr;
  // The control's own exit now passes, but the panel's exit still aborts the whole move.
  form.panFilial.OnExit = [](Control&) { Abort(); };
  screen.focus("edtLista");
  screen.expectFocus("medCdFilial");
  EXPECT_THROW(form.edtLista.SetFocus(), EAbort) << "a programmatic move lets the abort travel to its caller";
  EXPECT_EQ(form.ActiveControl(), &form.medCdFilial);
}

TEST_F(FocusTest, AnErrorInAnExitHandlerIsShownAndKeepsTheFocus) {
  form.medCdFilial.SetFocus();
  form.medCdFilial.OnExit = [](Control&) { throw std::runtime_error("Filial não cadastrada."); };
  screen.focus("edtLista");
  screen.expectError("Filial não cadastrada.");
  screen.expectFocus("medCdFilial");
}

TEST(FocusCanFocus, NeedsEveryParentEnabledAndShownAndTheActivePage) {
  UiFixture fixture;
  FocusForm form;
  EXPECT_TRUE(form.medCdFilial.CanFocus());
  form.panFilial.SetEnabled(false);
  EXPECT_FALSE(form.medCdFilial.CanFocus()) << "disabled parent";
  EXPECT_TRUE(form.medCdFilial.Enabled()) << "its own flag is untouched";
  form.panFilial.SetEnabled(true);
  form.panFilial.SetVisible(false);
  EXPECT_FALSE(form.medCdFilial.CanFocus()) << "hidden parent";

  EXPECT_TRUE(form.edtLista.CanFocus());
  EXPECT_FALSE(form.edtVendedor.CanFocus()) << "on a page that is not active";
  form.pgcPadrao.SetActivePage(&form.tshFormulario);
  EXPECT_TRUE(form.edtVendedor.CanFocus());
  EXPECT_FALSE(form.panFilial.CanFocus()) << "containers do not hold the focus";

  // panFilial is still hidden from above, so SetFocus throws FocusError and no control becomes
  // active.
  EXPECT_THROW(form.medCdFilial.SetFocus(), FocusError);
  EXPECT_EQ(form.ActiveControl(), nullptr);
}

TEST(FocusNested, AHandlerThatMovesTheFocusEndsTheOuterMove) {
  UiFixture fixture;
  FocusForm form;
  form.edtNmFilial.SetFocus();
  // As a branch panel exit does when the filter was cancelled: back to the code, then abort.
  form.panFilial.OnExit = [&form](Control&) {
    form.medCdFilial.SetFocus();
    Abort();
  };
  form.log.clear();
  UserFocus(form.edtLista);
  EXPECT_EQ(form.ActiveControl(), &form.medCdFilial);
  EXPECT_EQ(form.log, (std::vector<std::string>{"exit edtNmFilial", "enter medCdFilial"}))
      << "the nested move does not run the exits again";
}

TEST(FocusTab, LeaveMovesToTheNextControlInCreationOrderSkippingWhatCannotFocus) {
  UiFixture fixture;
  FocusForm form;
  ScreenDriver screen(form, fixture.ui);
  // With edtNmFilial disabled, leaving medCdFilial lands on pgcPadrao, and the panel itself is
  // passed over.
  form.edtNmFilial.SetEnabled(false);
  screen.focus("medCdFilial");
  screen.leave();
  screen.expectFocus("pgcPadrao");
  screen.leave();
  screen.expectFocus("edtLista");
  screen.leave();
  screen.expectFocus("medCdFilial");  // wraps around; edtVendedor is on a hidden page
}

}  // namespace
}  // namespace qev::fw
