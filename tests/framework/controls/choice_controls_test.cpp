/*
 * Checks the choice controls of the form framework on a small form. ScreenDriver stands in for the
 * user's clicks, list choices and shortcuts, while the tests also call the controls' setters as
 * code would. Radio buttons are grouped by the parent they are added to. Check boxes and radio
 * groups report code setters through OnClick, a combo box reports only the user's choice, and a
 * menu item can follow a speed button. Each test builds its own UiFixture, form and driver, so no
 * state carries over between tests.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/controls/button.h"
#include "framework/controls/check_box.h"
#include "framework/controls/menu_item.h"
#include "framework/controls/panel.h"
#include "framework/controls/radio_group.h"
#include "framework/forms/form.h"
#include "support/screen_driver.h"

namespace qev::fw {
namespace {

using test::ScreenDriver;
using test::UiFixture;

class ClientForm : public Form {
 public:
  // The constructor body runs after the member initialisers below, so the four radio buttons
  // already exist when their handlers are attached. Each handler records the name of the button it
  // fired for.
  ClientForm() : Form("frmClient", "TfrmClient") {
    for (RadioButton* r : {&rbtClieJaCad, &rbtNovoClie, &rbtTVendedor, &rbtLVendedor}) {
      r->OnClick = [this](Control& s) { clicks.push_back(s.Name()); };
    }
  }
  GroupBox& grbCliente = Add<GroupBox>("grbCliente");
  // The second argument is the parent. Buttons with the same parent form one group, so
  // rbtClieJaCad and rbtNovoClie exclude each other but not rbtTVendedor or rbtLVendedor.
  RadioButton& rbtClieJaCad = Add<RadioButton>("rbtClieJaCad", &grbCliente);
  RadioButton& rbtNovoClie = Add<RadioButton>("rbtNovoClie", &grbCliente);
  GroupBox& grbVendedor = Add<GroupBox>("grbVendedor");
  RadioButton& rbtTVendedor = Add<RadioButton>("rbtTVendedor", &grbVendedor);
  RadioButton& rbtLVendedor = Add<RadioButton>("rbtLVendedor", &grbVendedor);
  CheckBox& chbPendente = Add<CheckBox>("chbPendente");
  RadioGroup& drgFormPgto = Add<RadioGroup>("drgFormPgto");
  ComboBox& cbbEndeCliente = Add<ComboBox>("cbbEndeCliente");
  SpeedButton& sbtFiltro = Add<SpeedButton>("sbtFiltro");
  MenuItem& mnuFiltro = Add<MenuItem>("mnuFiltro");
  std::vector<std::string> clicks;
};

TEST(RadioButtons, CheckingOneUnchecksOnlyTheOthersOfTheSameParent) {
  UiFixture fixture;
  ClientForm form;
  ScreenDriver screen(form, fixture.ui);
  form.rbtTVendedor.SetChecked(true);
  // Cleared so that only the clicks made through the driver below are counted.
  form.clicks.clear();

  screen.click("rbtClieJaCad");
  screen.click("rbtNovoClie");
  EXPECT_FALSE(form.rbtClieJaCad.Checked());
  EXPECT_TRUE(form.rbtNovoClie.Checked());
  EXPECT_TRUE(form.rbtTVendedor.Checked()) << "another group box is another group";

  // Clicking the already checked button changes nothing and adds no click, as the next expectation
  // requires.
  screen.click("rbtNovoClie");
  EXPECT_EQ(form.clicks, (std::vector<std::string>{"rbtClieJaCad", "rbtNovoClie"}))
      << "OnClick when a button becomes checked, not for the buttons it unchecks nor when already checked";

  // Notify::No still unchecks the sibling in the same group but records no click, so the count
  // stays at 2.
  form.rbtClieJaCad.SetChecked(true, Notify::No);
  EXPECT_FALSE(form.rbtNovoClie.Checked());
  EXPECT_EQ(form.clicks.size(), 2u);
}

TEST(ChoiceControls, CodeSettersFireTheClickOfCheckBoxesAndRadioGroupsButNotOfComboBoxes) {
  UiFixture fixture;
  ClientForm form;
  ScreenDriver screen(form, fixture.ui);
  int checks = 0;
  int groups = 0;
  std::vector<std::string> combo;
  form.chbPendente.OnClick = [&](Control&) { ++checks; };
  form.drgFormPgto.OnClick = [&](Control&) { ++groups; };
  form.cbbEndeCliente.OnClick = [&](Control&) { combo.push_back("click"); };
  form.cbbEndeCliente.OnChange = [&](Control&) { combo.push_back("change"); };
  form.drgFormPgto.Items = {"Sem forma", "Dia fixo", "Pela Forma de Pagamento"};
  form.cbbEndeCliente.Items = {"Outro Endereço", "Endereço do Cliente", "Endereço do Salão"};

  // Setting the same value twice and one user click that unchecks the box must add up to exactly
  // two OnClick calls.
  form.chbPendente.SetChecked(true);
  form.chbPendente.SetChecked(true);
  screen.click("chbPendente");
  EXPECT_FALSE(form.chbPendente.Checked());
  EXPECT_EQ(checks, 2);

  // The Notify::No call fires nothing, so the single OnClick comes from SetItemIndex(2). With
  // three items the valid indexes are 0 to 2, so 3 throws std::out_of_range.
  form.drgFormPgto.SetItemIndex(2);
  form.drgFormPgto.SetItemIndex(0, Notify::No);
  EXPECT_EQ(groups, 1);
  EXPECT_THROW(form.drgFormPgto.SetItemIndex(3), std::out_of_range);

  // A code setter on a combo box fires neither handler yet still sets Text to the chosen item. The
  // user's choice through the driver fires OnClick before OnChange.
  form.cbbEndeCliente.SetItemIndex(1);
  EXPECT_TRUE(combo.empty());
  EXPECT_EQ(form.cbbEndeCliente.Text(), "Endereço do Cliente");
  screen.choose("cbbEndeCliente", 2);
  EXPECT_EQ(combo, (std::vector<std::string>{"click", "change"}));
}

TEST(MenuItems, AFollowingItemMirrorsItsButtonAndClicksIt) {
  UiFixture fixture;
  ClientForm form;
  ScreenDriver screen(form, fixture.ui);
  int filters = 0;
  form.sbtFiltro.OnClick = [&](Control&) { ++filters; };
  // Follow ties the item to the button: the item's shortcut runs the button's OnClick, and the
  // item's Enabled mirrors the button's.
  form.mnuFiltro.Follow(&form.sbtFiltro);
  form.mnuFiltro.ShortCut = "Ctrl+L";

  screen.shortcut("Ctrl+L");
  EXPECT_EQ(filters, 1);
  // Once the button is disabled, neither the user's shortcut nor the user's click gets through,
  // but Click() from code still reaches the handler, so filters becomes 2.
  form.sbtFiltro.SetEnabled(false);
  EXPECT_FALSE(form.mnuFiltro.Enabled());
  EXPECT_FALSE(UserShortCut(form, "Ctrl+L"));
  EXPECT_FALSE(UserClick(form.sbtFiltro)) << "a user cannot click a disabled button";
  form.sbtFiltro.Click();
  EXPECT_EQ(filters, 2) << "code can run the handler of a disabled button";
}

TEST(MenuItems, ShortcutTextsParse) {
  struct Case {
    const char* text;
    bool ok;
    int key;
    unsigned shift;
  } cases[] = {
      {"Ctrl+L", true, 'L', ssCtrl},         {"F2", true, 113, ssNone},          {"Shift+Ctrl+Del", true, 46, ssShift | ssCtrl},
      {"ctrl+pgdn", true, 34, ssCtrl},       {"Ctrl+", false, 0, 0},             {"Hyper+L", false, 0, 0},
      {"F13", false, 0, 0},                  {"", false, 0, 0},
  };
  for (const auto& c : cases) {
    int key = 0;
    unsigned shift = 0;
    // ParseShortCut returns whether the text is valid and writes key and shift through its
    // reference arguments. Modifiers combine by OR, and names match regardless of case, as
    // "ctrl+pgdn" shows. Key and shift are checked only on success, so a trailing plus, an unknown
    // modifier, F13 or an empty string only need to return false.
    EXPECT_EQ(MenuItem::ParseShortCut(c.text, key, shift), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(key, c.key) << c.text;
      EXPECT_EQ(shift, c.shift) << c.text;
    }
  }
}

}  // namespace
}  // namespace qev::fw
