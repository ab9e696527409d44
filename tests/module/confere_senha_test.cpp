// The operator authorisation: only a member of the group given may authorise.
#include <gtest/gtest.h>

#include "module/money/confere_senha_dialog.h"
#include "screen_fixture.h"

namespace qev::module {
namespace {

// The dialog is driven through the fixture's screen and UI doubles.
class ConfereSenhaTest : public ScreenFixture {};

TEST_F(ConfereSenhaTest, AnOperatorOutsideTheGroupIsRefusedAndCancelGivesNoOperator) {
  Open();
  // The handler runs when the dialog opens modally and drives it as the user would. Operator 2 is
  // refused as not registered for the group, and cancel closes the dialog.
  ui().OnModal("TfrmConfereSenha", [this](fw::Form& dialog) {
    test::ScreenDriver user(dialog, ui());
    EXPECT_EQ(dialog.Caption(), "Liberação");
    user.expectText("lblOperador", "Operador");
    user.click("sbtConfirma");
    user.expectError("Operador deve ser informado.");
    user.type("edtOperador", "2").leave();  // Juliana: a seller, not a supervisor
    user.expectError("Operador não cadastrado.");
    user.expectFocus("edtOperador");
    user.click("sbtConfirma");
    user.expectError("Operador não cadastrado.");
    user.click("sbtCancel");
  });
  // Cancelling returns an empty operator. The three errors raised inside the dialog are then
  // checked in order.
  EXPECT_EQ(CriaConfirSenha(form().netOrcaFesta, "03", "Liberação", "Operador"), "");
  screen().expectError("Operador deve ser informado.");
  screen().expectError("Operador não cadastrado.");
  screen().expectError("Operador não cadastrado.");
}

}  // namespace
}  // namespace qev::module
