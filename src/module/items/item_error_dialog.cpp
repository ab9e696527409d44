/*
 * A modal product notice: the constructor binds a read-only grid to the caller's dataset through
 * dtsProduto and puts the message into a read-only memo. OK or Enter closes the form with mrOk.
 * CriaErroProd builds the form, runs FormCreate, shows it modally and returns its result, and the
 * form is freed when the unique_ptr leaves scope.
 */
#include "module/items/item_error_dialog.h"

#include <memory>

#include "framework/controls/keys.h"
#include "framework/ui/results.h"

namespace qev::module {

TfrmErroLanOrca::TfrmErroLanOrca(fw::ClientDataSet& products, const std::string& message)
    : Form("frmErroLanOrca", "TfrmErroLanOrca"),
      dtsProduto("dtsProduto", &products),
      memInforma(Add<fw::Memo>("memInforma")),
      dbgMensagem(Add<fw::DBGrid>("dbgMensagem")),
      btnOK(Add<fw::Button>("btnOK")) {
  SetCaption("Atenção");
  memInforma.ReadOnly = true;
  memInforma.SetText(message, fw::Notify::No);
  dbgMensagem.SetDataSource(&dtsProduto);
  dbgMensagem.AddColumnsFromFields();
  dbgMensagem.ReadOnly = true;
  dbgMensagem.EditingEnabled = false;
  btnOK.SetCaption("&OK");
  btnOK.OnClick = [this](fw::Control&) { btnOKClick(); };
}

void TfrmErroLanOrca::FormKeyDown(int& key, unsigned shift) {
  // Enter acts as OK and is swallowed; every other key goes to the base form.
  if (key == fw::VK_RETURN) {
    key = 0;
    btnOKClick();
    return;
  }
  Form::FormKeyDown(key, shift);
}

void TfrmErroLanOrca::btnOKClick() { SetModalResult(fw::mrOk); }

int CriaErroProd(fw::ClientDataSet& products, const std::string& message) {
  // FormCreate runs after construction and before ShowModal.
  auto dialog = std::make_unique<TfrmErroLanOrca>(products, message);
  dialog->FormCreate();
  return dialog->ShowModal();
}

}  // namespace qev::module
