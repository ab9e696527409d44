/*
 * Checks the text-entry controls as a user meets them: how a mask fits typed text, which keys
 * reach a masked field, how dates and decimal-comma numbers are read, shown and checked on
 * leaving, and how case, length and read-only limit typing. Each test builds an EditsForm inside a
 * UiFixture. Where user input matters, a ScreenDriver types into a control or moves the focus by
 * the control's name. The test then compares Text(), which the code reads, with what the screen
 * shows or reports.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/controls/date_edit_plus.h"
#include "framework/controls/mask_edit.h"
#include "framework/controls/memo.h"
#include "framework/controls/number_edit.h"
#include "framework/forms/form.h"
#include "support/screen_driver.h"

namespace qev::fw {
namespace {

using test::ScreenDriver;
using test::UiFixture;

// One control of each edit kind, each added under the name the ScreenDriver calls it by.
class EditsForm : public Form {
 public:
  EditsForm() : Form("frmEdits", "TfrmEdits") {}
  MaskEdit& medHora = Add<MaskEdit>("medHora");
  DateEditPlus& depData = Add<DateEditPlus>("depData");
  NumberEdit& nedPercentJuros = Add<NumberEdit>("nedPercentJuros");
  Edit& edtTitulo = Add<Edit>("edtTitulo");
  Memo& memObsExt = Add<Memo>("memObsExt");
};

TEST(MaskEdit, TypedTextIsFittedToTheMask) {
  // Text drops the mask literals when the second mask section is 0 and keeps them when it is 1,
  // and the third section fills the empty positions of EditText. Traced: in "1a4:3x0" the letters
  // are refused by the digit positions and the typed colon meets the literal, giving "1430".
  // "123456" into "9999" keeps the first four digits, and ">" turns "ab" into "AB".
  struct Case {
    const char* mask;
    const char* typed;
    const char* text;      // read back
    const char* editText;  // shown
  } cases[] = {
      {"99:99;0; ", "14:30", "1430", "14:30"},
      {"99:99;0; ", "1430", "1430", "14:30"},
      {"99:99;0; ", "9", "9", "9 :  "},
      {"99:99;0; ", "", "", "  :  "},
      {"99:99;0; ", "1a4:3x0", "1430", "14:30"},
      {"9999;0; ", "123456", "1234", "1234"},
      {"99/99/9999;1;_", "12052025", "12/05/2025", "12/05/2025"},
      {"99/99/9999;1;_", "12/05", "12/05", "12/05/____"},
      {">LL-000;0;_", "ab-123", "AB123", "AB-123"},
      {"", "livre", "livre", "livre"},
  };
  for (const auto& c : cases) {
    // A fresh fixture and form for each case, so one mask cannot carry into the next case.
    UiFixture fixture;
    EditsForm form;
    form.medHora.SetEditMask(c.mask);
    form.medHora.SetText(c.typed);
    EXPECT_EQ(form.medHora.Text(), c.text) << c.mask << " <- " << c.typed;
    EXPECT_EQ(form.medHora.EditText(), c.editText) << c.mask << " <- " << c.typed;
  }
}

TEST(MaskEdit, TheUserCannotTypeWhatTheMaskRefusesAndKeyPressSeesTheTextSoFar) {
  UiFixture fixture;
  EditsForm form;
  ScreenDriver screen(form, fixture.ui);
  form.medHora.SetEditMask("99:99;0; ");
  std::string seen;
  int changes = 0;
  form.medHora.OnKeyPress = [&](Control& c, char32_t& key) {
    seen += "[" + c.Text() + "]";
    if (key == U'5') key = 0;  // a handler may refuse a key
  };
  form.medHora.OnChange = [&](Control&) { ++changes; };

  // Traced: '1' is taken; 'x' and the colon reach OnKeyPress but the mask refuses them, the colon
  // because the second position wants a digit. '5' is dropped by the handler, and '3' gives "13".
  // Every call after the first saw "1", so the handler sees keys the mask then refuses.
  screen.type("medHora", "1x5:3");
  EXPECT_EQ(form.medHora.Text(), "13");
  EXPECT_EQ(seen, "[][1][1][1][1]") << "one OnKeyPress per character, the text typed so far visible";
  EXPECT_EQ(changes, 1) << "one OnChange for the whole text";
}

TEST(DateEditPlus, ReadsAndWritesDates) {
  UiFixture fixture;
  EditsForm form;
  ScreenDriver screen(form, fixture.ui);
  form.depData.SetDate(DateTime::FromDate(2026, 12, 12));
  EXPECT_EQ(form.depData.Text(), "12/12/2026");
  EXPECT_EQ(form.depData.GetDate(), DateTime::FromDate(2026, 12, 12));
  form.depData.SetDate(DateTime());
  EXPECT_TRUE(form.depData.IsEmpty());
  EXPECT_FALSE(form.depData.IsDateValid());

  // Eight digits fill the date mask, but there is no 31 February, so the text is kept while the
  // date reads as zero.
  screen.type("depData", "31022026");
  EXPECT_EQ(form.depData.Text(), "31/02/2026");
  EXPECT_FALSE(form.depData.IsDateValid());
  EXPECT_TRUE(form.depData.GetDate().IsZero());
  form.depData.OnExit = [&](Control&) { form.depData.CheckValidDate(); };
  screen.focus("edtTitulo");
  screen.expectError("'31/02/2026' não é uma data válida.");
  screen.expectFocus("depData");
}

TEST(NumberEdit, ParsesTheDecimalCommaAndRefusesToLeaveWithNonsense) {
  UiFixture fixture;
  EditsForm form;
  ScreenDriver screen(form, fixture.ui);
  form.nedPercentJuros.SetNumber(1234.5);
  // Dot for thousands, comma for decimals, two decimal places.
  EXPECT_EQ(form.nedPercentJuros.Text(), "1.234,50");
  EXPECT_DOUBLE_EQ(form.nedPercentJuros.GetNumber(), 1234.5);

  screen.type("nedPercentJuros", "2,5abc");
  EXPECT_EQ(form.nedPercentJuros.Text(), "2,5") << "letters are not typed into a number";
  screen.focus("edtTitulo");
  EXPECT_EQ(form.nedPercentJuros.Text(), "2,50") << "shown in its format after leaving";

  // The second comma is let through while typing; the text only fails on leaving, and GetNumber
  // then gives 0.0.
  screen.type("nedPercentJuros", "1,2,3");
  screen.focus("edtTitulo");
  screen.expectError("'1,2,3' não é um número válido.");
  screen.expectFocus("nedPercentJuros");
  EXPECT_DOUBLE_EQ(form.nedPercentJuros.GetNumber(), 0.0);
}

TEST(Edit, CaseAndLengthApplyToTypingOnly) {
  UiFixture fixture;
  EditsForm form;
  ScreenDriver screen(form, fixture.ui);
  form.edtTitulo.CharCase = TEditCharCase::Upper;
  form.edtTitulo.MaxLength = 6;
  screen.type("edtTitulo", "formatura");
  EXPECT_EQ(form.edtTitulo.Text(), "FORMAT");
  // Typing replaces the earlier text rather than appending to it, and the upper case covers the
  // accented letters.
  screen.type("edtTitulo", "ação");
  EXPECT_EQ(form.edtTitulo.Text(), "AÇÃO");
  form.edtTitulo.ReadOnly = true;
  EXPECT_FALSE(UserType(form.edtTitulo, "x"));
  EXPECT_EQ(form.edtTitulo.Text(), "AÇÃO");

  form.memObsExt.SetLines({"primeira", "segunda"});
  EXPECT_EQ(form.memObsExt.Text(), "primeira\nsegunda");
  EXPECT_EQ(form.memObsExt.Lines().size(), 2u);
}

}  // namespace
}  // namespace qev::fw
