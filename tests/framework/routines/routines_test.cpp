/*
 * Tests the framework's free routines: Ajusta for fixed-width codes, the masks for tax numbers and
 * product codes, the string helpers, SetChildEnabled on a control tree, and LoadBPL. LoadBPL finds
 * a module by code, shows any failure through the UI and aborts. The LoadBPL tests depend on
 * UiFixture's context. They clear its search directories so that only the directory or registered
 * module each test supplies can be found.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "framework/controls/edit.h"
#include "framework/controls/panel.h"
#include "framework/events/abort.h"
#include "framework/forms/form.h"
#include "framework/routines/control_routines.h"
#include "framework/routines/masks.h"
#include "framework/routines/strings.h"
#include "framework/ui/dispatch.h"
#include "support/screen_driver.h"

namespace qev::fw {
namespace {

// Traced: 00015 at width 4 drops the one leading zero beyond the width, while 12345 keeps all five
// digits because none is a padding zero. Text with a sign, a letter or an inner blank is only
// trimmed, and width 0 leaves 7 alone.
TEST(Ajusta, NormalisesCodesToAFixedWidthWithoutLosingDigits) {
  struct Case {
    const char* in;
    int width;
    const char* out;
  } cases[] = {
      {"9", 4, "0009"},
      {" 12 ", 4, "0012"},
      {"1234", 4, "1234"},
      {"", 4, ""},
      {"   ", 10, ""},
      {"00015", 4, "0015"},       // zeros beyond the width go
      {"000000", 4, "0000"},
      {"12345", 4, "12345"},      // a significant digit never goes
      {"B", 10, "B"},             // not a number: trimmed only
      {" a1 ", 3, "a1"},
      {"-1", 3, "-1"},
      {"1 2", 4, "1 2"},
      {"7", 0, "7"},
      {"123", 10, "0000000123"},
  };
  for (const auto& c : cases) EXPECT_EQ(Ajusta(c.in, c.width), c.out) << "'" << c.in << "', " << c.width;
}

TEST(Masks, TaxNumbersByKindOfPerson) {
  struct Case {
    const char* kind;
    const char* value;
    const char* shown;
  } cases[] = {
      {"F", "12345678901", "123.456.789-01"},
      {"J", "12345678000195", "12.345.678/0001-95"},
      {"f", "12345678901", "123.456.789-01"},
      {"F", "123.456.789-01", "123.456.789-01"},  // already formatted
      {"F", "1234567890", "1234567890"},          // too short: untouched
      {"F", "123456789012", "123456789012"},      // too long: untouched
      {"J", "1234567800019X", "1234567800019X"},  // a letter where a digit goes
      {"E", "AB1234", "AB1234"},                  // no mask for other kinds
      {"", "123", "123"},
  };
  // A value is masked only when its digits fill the mask exactly. Already formatted text, a wrong
  // length or a letter comes back unchanged, and the kind letter is read in either case.
  for (const auto& c : cases) {
    EXPECT_EQ(FormatMaskText(PictPess(c.kind), c.value), c.shown) << c.kind << " " << c.value;
  }
  EXPECT_EQ(PictPess("F"), "999.999.999-99");
  EXPECT_EQ(PictPess("J"), "99.999.999/9999-99");
  EXPECT_EQ(PictPess("X"), "");
  // The product mask splits ten digits into five groups, and PictLevels counts those groups.
  EXPECT_EQ(FormatMaskText(DBPict(PictType::Produto), "1234567890"), "1.23.45.67.890");
  EXPECT_EQ(PictLevels(DBPict(PictType::Produto)), 5);
}

TEST(Strings, EmptyStringAndFormat) {
  EXPECT_TRUE(EmptyString(""));
  EXPECT_TRUE(EmptyString(" \t\r\n"));
  EXPECT_FALSE(EmptyString(" x "));
  EXPECT_EQ(Format("Já existe o orçamento (%s) cadastrado.", {"0000000012"}),
            "Já existe o orçamento (0000000012) cadastrado.");
  EXPECT_EQ(Format("O salão possui %d Agendamentos", {"3"}), "O salão possui 3 Agendamentos");
  // Format fills placeholders in order and treats %d like %s for the string arguments. An
  // unmatched placeholder stays in place, %% becomes one percent sign, and extra arguments are
  // ignored.
  EXPECT_EQ(Format("%s e %s", {"a"}), "a e %s") << "a placeholder without an argument stays";
  EXPECT_EQ(Format("100%% de %s", {"x", "y"}), "100% de x");
  EXPECT_EQ(iif(true, "S", std::string("N")), "S");
  EXPECT_EQ(iif(false, 1, 2), 2);
}

class GroupForm : public Form {
 public:
  // edtInner starts disabled so the test can show that a grandchild is left alone.
  GroupForm() : Form("frmGroup", "TfrmGroup") { edtInner.SetEnabled(false); }
  // Members initialise in declaration order, so each parent control exists before the Add that
  // names it as a parent.
  GroupBox& grbInterlocutor = Add<GroupBox>("grbInterlocutor");
  Edit& dbeCdInterlocutor = Add<Edit>("dbeCdInterlocutor", &grbInterlocutor);
  Panel& panInner = Add<Panel>("panInner", &grbInterlocutor);
  Edit& edtInner = Add<Edit>("edtInner", &panInner);
};

TEST(ControlRoutines, SetChildEnabledTouchesTheDirectChildrenOnly) {
  test::UiFixture fixture;
  GroupForm form;
  SetChildEnabled(form.grbInterlocutor, false);
  EXPECT_FALSE(form.dbeCdInterlocutor.Enabled());
  EXPECT_FALSE(form.panInner.Enabled());
  EXPECT_TRUE(form.grbInterlocutor.Enabled());
  SetChildEnabled(form.grbInterlocutor, true);
  EXPECT_TRUE(form.panInner.Enabled());
  EXPECT_FALSE(form.edtInner.Enabled()) << "a deeper control keeps its own state";
}

TEST(LoadBPL, AMissingModuleSaysSoAndAborts) {
  test::UiFixture fixture;
  // With no search directory the module cannot be found: the error is shown once and EAbort is
  // thrown. Inside Dispatch that abort makes it return false.
  fixture.context->Modules().ClearSearchDirs();
  EXPECT_THROW(LoadBPL("QEV99999", {"x"}), EAbort);
  EXPECT_EQ(fixture.ui.Errors(), (std::vector<std::string>{"Módulo QEV99999 não está instalado."}));
  EXPECT_FALSE(Dispatch([] { LoadBPL("QEV99999"); })) << "in a handler the abort stops it silently";
}

TEST(LoadBPL, ALibraryThatCannotBeLoadedSaysWhyAndAborts) {
  test::UiFixture fixture;
  // A per-process directory holds a file named like the library but not loadable, so the failure
  // must come from opening it, not from finding it.
  const auto dir = std::filesystem::temp_directory_path() / ("qev-mod-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "libqev77777.so") << "not a library";
  fixture.context->Modules().ClearSearchDirs();
  fixture.context->Modules().AddSearchDir(dir);
  EXPECT_THROW(LoadBPL("QEV77777"), EAbort);
  ASSERT_EQ(fixture.ui.Errors().size(), 1u);
  // rfind at position 0 checks only that the message starts with the fixed prefix, because the
  // loader's own reason follows it.
  EXPECT_EQ(fixture.ui.Errors()[0].rfind("Não foi possível abrir o módulo QEV77777: ", 0), 0u) << fixture.ui.Errors()[0];
  std::filesystem::remove_all(dir);
}

TEST(LoadBPL, ARegisteredModuleReceivesItsParameters) {
  test::UiFixture fixture;
  ClientDataSet cdsMaoObraZero("cdsMaoObraZero");
  BplParams received;
  // The module is registered in upper case and loaded in lower case, so codes match either way.
  // Each argument becomes one BplParams entry, holding either a dataset pointer or a plain value.
  fixture.context->Modules().Register("QEV00610", [&](const BplParams& params) { received = params; });
  LoadBPL("qev00610", {&cdsMaoObraZero, "Existe mão de obra fora da data de validade", 0, 1.5, true});
  ASSERT_EQ(received.size(), 5u);
  EXPECT_EQ(received[0].AsDataSet(), &cdsMaoObraZero);
  EXPECT_EQ(received[1].Value().AsString(), "Existe mão de obra fora da data de validade");
  EXPECT_EQ(received[2].Value().AsInteger(), 0);
  EXPECT_FALSE(received[2].IsObject());
  EXPECT_TRUE(received[4].Value().AsBoolean());

  // An exception from a module's handler is not turned into EAbort; it reaches LoadBPL's caller as
  // it was thrown.
  fixture.context->Modules().Register("QEV02500", [](const BplParams&) { throw std::runtime_error("Relatório indisponível."); });
  EXPECT_THROW(LoadBPL("QEV02500"), std::runtime_error) << "a failing module stops the caller";
  // LibraryName lower-cases the code, and a bare number gains the qev prefix.
  EXPECT_EQ(ModuleRegistry::LibraryName("QEV00610"), "libqev00610.so");
  EXPECT_EQ(ModuleRegistry::LibraryName("00100"), "libqev00100.so");
}

}  // namespace
}  // namespace qev::fw
