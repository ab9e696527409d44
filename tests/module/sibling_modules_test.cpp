// The hand-over of the quote to the sibling modules: which module opens,
// with which parameter array, and what is reloaded afterwards.
#include <gtest/gtest.h>

#include <optional>

#include "framework/login/login_context.h"
#include "framework/modules/module_registry.h"
#include "framework/ui/app_context.h"
#include "module/quote/sibling_modules.h"
#include "screen_fixture.h"

namespace qev::module {
namespace {

// One parameter as the sibling receives it: a value or a list of the screen.
struct Param {
  // The value holds a plain argument; object holds the address of the data source or data set that
  // an argument carries, and stays null for plain values. Equality checks both, so an expected
  // list argument matches only that same object of the form.
  Variant value;
  const void* object = nullptr;
  bool operator==(const Param& other) const { return value == other.value && object == other.object; }
};
// Lets gtest print a mismatching Param in a failed EXPECT_EQ: object arguments print their
// address, and plain ones go through the Variant's PrintTo.
std::ostream& operator<<(std::ostream& out, const Param& p) {
  if (p.object) return out << "object " << p.object;
  PrintTo(p.value, &out);
  return out;
}

class SiblingModulesTest : public ScreenFixture {
 protected:
  // A fake module that records what it was opened with.
  void Install(const std::string& code) {
    // The fake is registered under the code in the current app's module registry. Each call
    // overwrites opened and rebuilds received from scratch, so after a click they describe only
    // the last module that was opened.
    fw::AppContext::Current().Modules().Register(code, [this, code](const fw::BplParams& params) {
      opened = code;
      received.clear();
      for (const fw::BplArg& arg : params) {
        // When an argument has a data source, its pointer is recorded; otherwise the data set
        // pointer is recorded, and it is null for plain values.
        const void* object = arg.AsDataSource() ? static_cast<const void*>(arg.AsDataSource())
                                                : static_cast<const void*>(arg.AsDataSet());
        // Object arguments keep an empty Variant so that they compare equal to the {Variant(),
        // &list} entries of the expectations.
        received.push_back({arg.IsObject() ? Variant() : arg.Value(), object});
      }
    });
  }
  // Reads the current row of the quote list, so it shows where the cursor stands after the module
  // has returned.
  std::string Field(const char* name) { return form().cdsOrcaFesta.FieldByName(name).AsString(); }

  // It stays nullopt until an installed fake runs, which is how a test tells that nothing was
  // opened.
  std::optional<std::string> opened;
  std::vector<Param> received;
};

TEST_F(SiblingModulesTest, EachButtonHandsTheQuoteOverWithItsParameters) {
  // Every code is installed before the loop so that each case finds its module.
  for (const char* code : {"QEV06400", "QEV02500", "QEV07800", "QEV05800", "QEV00105"}) Install(code);
  OpenWithQuotes();
  // The branch name is read from the login so that the expectations follow whichever login the
  // fixture uses.
  const std::string branchName = fw::Login().NomeFiliProc;
  struct Case {
    const char* number;
    const char* control;  // a button, or a menu item's shortcut
    const char* code;
    std::vector<Param> params;
    size_t reloads;  // list loads after the module returns
  };
  // Shortcuts and buttons that lead to the same module, for example Ctrl+T and sbtProcOrca, must
  // send the same parameter shape for their own quote. The last case passes two of the form's
  // lists as objects.
  const Case cases[] = {
      {"0000000001",
       "sbtProcOrca",
       "QEV06400",
       {{int64_t{1}}, {"0001"}, {"0000000001"}, {"00"}, {kAdmin.code}, {"QEV00100"}},
       1},
      {"0000000002", "Ctrl+T", "QEV06400", {{int64_t{1}}, {"0001"}, {"0000000002"}, {"00"}, {kAdmin.code}, {"QEV00100"}}, 1},
      {"0000000003", "sbtImprimir", "QEV02500", {{"0000000003"}, {"2"}, {"0001"}, {branchName}, {"00"}, {int64_t{0}}}, 0},
      {"0000000001", "btnListaConv", "QEV07800", {{"0001"}, {branchName}, {"0000000001"}, {"00"}}, 0},
      {"0000000001", "Ctrl+B", "QEV07800", {{"0001"}, {branchName}, {"0000000001"}, {"00"}}, 0},
      {"0000000014", "btnContrato", "QEV05800", {{"0001"}, {branchName}, {"0000000014"}, {"00"}}, 0},
      {"0000000007", "Ctrl+J", "QEV05800", {{"0001"}, {branchName}, {"0000000007"}, {"00"}}, 0},
      {"0000000012",
       "sbtImpCliente",
       "QEV00105",
       {{""}, {"0001"}, {"0000000012"}, {"00"}, {true}, {Variant(), &form().dtsEndeNovoClie},
        {Variant(), &form().dtsInteclieOrev}},
       1},
  };
  // Each case moves to its quote first and then clears opened and the call log, so the reload
  // count belongs to this control alone.
  for (const Case& c : cases) {
    const std::string what = std::string(c.control) + " on " + c.number;
    ASSERT_TRUE(GoToQuote(c.number)) << what;
    opened.reset();
    calls().Clear();
    // A control whose name starts with 'C' is sent as a keyboard shortcut ("Ctrl+…"); any other
    // name is clicked as a button.
    if (c.control[0] == 'C') {
      screen().shortcut(c.control);
    } else {
      screen().click(c.control);
    }
    EXPECT_EQ(opened, std::optional<std::string>(c.code)) << what;
    EXPECT_EQ(received, c.params) << what;
    EXPECT_EQ(calls().Count("GetOrcamento"), c.reloads) << what;
    // Even when the list is reloaded, the cursor must come back to the same quote number.
    EXPECT_EQ(Field("NRORCAEVENTO"), c.number) << what << ": the quote stays current";
  }
}

// The kit maintenance reads the number and sequence the header shows, and
// refreshes the list when it returns.
TEST_F(SiblingModulesTest, TheKitMaintenanceTakesTheShownNumberAndSequence) {
  Install("QEV12300");
  OpenWithQuotes();
  // The quote is reached with sequence "02", which the module must receive.
  ASSERT_TRUE(GoToQuote("0000000001", "02"));
  screen().selectPage("tshItens");
  // The header edit is changed without notification to a number the list row does not have, so an
  // expected "0000000099" proves that the number comes from the header and not from the row.
  form().Get<fw::MaskEdit>("medNrOrcamento").SetText("0000000099", fw::Notify::No);
  // This value arrives as the last parameter, as the double 90.0.
  form().doQtConvCalc = 90;
  calls().Clear();
  screen().click("sbtManuProdKitOrca");
  ASSERT_EQ(opened, std::optional<std::string>("QEV12300"));
  // The expectation is built after the click from Field, so it uses the row that is current after
  // the refresh.
  const std::vector<Param> expected = {{"0001"}, {fw::Login().NomeFiliProc}, {"0000000099"}, {"02"},
                                       {Field("CDPRECOBASE")}, {Field("CDTPSERVEVEN")}, {90.0}};
  EXPECT_EQ(received, expected);
  EXPECT_EQ(calls().Count("GetOrcamento"), 1u) << "refreshed";
}

TEST_F(SiblingModulesTest, ProcessingOutsideBrowseOpensNothingAndReloads) {
  Install("QEV06400");
  OpenWithQuotes();
  ASSERT_TRUE(GoToQuote("0000000002"));
  screen().selectPage("tshFormulario");
  // Putting the quote into editing disables both the button and the menu item, which the next two
  // lines check.
  screen().click("sbtAlterar");
  screen().expectEnabled("sbtProcOrca", false);
  screen().expectEnabled("mnuProcOrca", false);
  calls().Clear();
  // The call goes around the disabled button, so this shows that the handler itself skips the open
  // while still reloading once.
  form().Siblings().sbtProcOrcaClick();  // from code: the button is closed
  EXPECT_FALSE(opened.has_value());
  EXPECT_EQ(calls().Count("GetOrcamento"), 1u);
}

// A module that is not installed stops the handler: the user is told and
// nothing is reloaded.
TEST_F(SiblingModulesTest, AModuleNotInstalledIsReportedAndStopsTheReload) {
  // No fake is installed here, so both clicks fail to find their module.
  OpenWithQuotes();
  ASSERT_TRUE(GoToQuote("0000000001"));
  calls().Clear();
  screen().click("sbtProcOrca");
  screen().expectError("Módulo QEV06400 não está instalado.");
  // Zero reloads: the handler stops at the failed open and does not reach the list reload.
  EXPECT_EQ(calls().Count("GetOrcamento"), 0u);
  ASSERT_TRUE(GoToQuote("0000000012"));
  calls().Clear();
  screen().click("sbtImpCliente");
  screen().expectError("Módulo QEV00105 não está instalado.");
  EXPECT_EQ(calls().Count("GetOrcamento"), 0u);
}

// The calls other subsystems make through this class.
TEST_F(SiblingModulesTest, ListsAndStandardParametersOfOtherSubsystems) {
  for (const char* code : {"QEV00610", "QEV03302", "QEV00105"}) Install(code);
  OpenWithQuotes();
  ASSERT_TRUE(GoToQuote("0000000017"));
  // The list is passed as an object, and the heading is passed as the message text for the key,
  // not as the key itself.
  form().Siblings().ListaProdutos(form().cdsPrecoZero, "PRECO_ZERO");
  EXPECT_EQ(opened, std::optional<std::string>("QEV00610"));
  EXPECT_EQ(received, (std::vector<Param>{{Variant(), &form().cdsPrecoZero}, {form().Msg("PRECO_ZERO")}}));
  // Each call clears received, so these expectations hold only the parameters of this call.
  form().Siblings().ParamOrcaPadrao();
  EXPECT_EQ(received, (std::vector<Param>{{"0001"}, {"0000000017"}, {"00"}}));
  // The first argument goes through as the first parameter, and the flag goes through as the
  // fifth.
  form().Siblings().CadastroCliente("Orcamento", false);
  EXPECT_EQ(received, (std::vector<Param>{{"Orcamento"}, {"0001"}, {"0000000017"}, {"00"}, {false},
                                          {Variant(), &form().dtsEndeNovoClie},
                                          {Variant(), &form().dtsInteclieOrev}}));
}

}  // namespace
}  // namespace qev::module
