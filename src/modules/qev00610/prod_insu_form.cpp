/*
 * Shows the caller's rows read-only, under a heading, in a modal dialog. The constructor binds the
 * grid to a data source over the caller's dataset and builds one read-only column per field.
 * MostraProdInsu creates the form, moves the dataset's cursor to its first row and shows it
 * modally.
 */
#include "modules/qev00610/prod_insu_form.h"

#include "framework/controls/panel.h"

namespace qev::modules {

TfrmProdInsu::TfrmProdInsu(fw::ClientDataSet& rows, const std::string& heading)
    : fw::DialogForm("frmProdInsu", "TfrmProdInsu", "sbtFechar", "Fechar"),
      lblTitulo(Add<fw::Label>("lblTitulo")),
      dbgProdInsu(Add<fw::DBGrid>("dbgProdInsu")),
      dtsProdInsu("dtsProdInsu", &rows) {
  SetCaption(msgPadrao.Msg("CAPTION"));
  // Only the close button stays visible, because the list offers nothing to confirm or cancel.
  sbtCancel.SetVisible(false);
  lblTitulo.Align = fw::TAlign::Top;
  lblTitulo.SetCaption(heading);
  dbgProdInsu.Align = fw::TAlign::Client;
  dbgProdInsu.ReadOnly = true;
  dbgProdInsu.EditingEnabled = false;
  dbgProdInsu.SetDataSource(&dtsProdInsu);
  // Columns come from whatever fields the caller's dataset has, so any layout of offending rows
  // can be shown.
  dbgProdInsu.AddColumnsFromFields();
  for (int i = 0; i < dbgProdInsu.ColumnCount(); ++i) dbgProdInsu.Columns(i).ReadOnly = true;
  Width = 720;
  Height = 420;
}

void MostraProdInsu(fw::ClientDataSet& rows, const std::string& heading) {
  auto form = fw::CreateForm<TfrmProdInsu>(rows, heading);
  // The cursor is moved only on an open, non-empty dataset; otherwise the grid just shows nothing.
  if (rows.Active() && !rows.IsEmpty()) rows.First();
  form->ShowModal();
}

}  // namespace qev::modules
