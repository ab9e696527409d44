/*
 * Edits the current item's observation through a one-row in-memory dataset bound to a memo. The
 * constructor defines the fields, creates the dataset and appends its only row. FormActivate
 * copies any existing item text into that row, and typing puts the row into edit. Confirm reads
 * the memo, refuses blank text, posts the row, then writes the text into the item's field, putting
 * the item into edit if needed. CriaObsItOrca creates the dialog and shows it modally.
 */
#include "module/items/item_obs_dialog.h"

#include <memory>

#include "framework/dataset/field_table.h"
#include "framework/routines/mens_erro.h"
#include "framework/routines/strings.h"
#include "framework/ui/app_context.h"

namespace qev::module {

namespace {

bool Editing(const fw::ClientDataSet& cds) {
  return cds.State() == fw::DataSetState::Edit || cds.State() == fw::DataSetState::Insert;
}

}  // namespace

TfrmObsItOrca::TfrmObsItOrca(fw::ClientDataSet& items)
    : TfrmRotiGeral("frmObsItOrca", "TfrmObsItOrca"), dbmObsItOrca(Add<fw::Memo>("dbmObsItOrca")), items_(items) {
  SetCaption("Observação do Item");
  const fw::FieldSpec fields[] = {{"CDFILIAL", FieldType::String, 4},
                                  {"NRORCAEVENTO", FieldType::String, 10},
                                  {"NRSEQORCAEVE", FieldType::String, 2},
                                  {"NRITEMORCEVE", FieldType::String, 10, "Item"},
                                  {"TXOBSITEMOREV", FieldType::String, 2000}};
  fw::DefineFields(cdsObsItOrca, fields);
  cdsObsItOrca.CreateDataSet();
  // The row is appended now so the memo has a record to edit before the dialog is activated.
  cdsObsItOrca.Append();
  dbmObsItOrca.SetDataSource(&dtsObsItOrca);
  dbmObsItOrca.SetDataField("TXOBSITEMOREV");
  // The memo's limit matches the 2000-character field size.
  dbmObsItOrca.MaxLength = 2000;
  dbmObsItOrca.OnChange = [this](fw::Control&) { dbmObsItOrcaChange(); };
}

void TfrmObsItOrca::FormActivate() {
  TfrmRotiGeral::FormActivate();
  const std::string text = items_.FieldByName("TXOBSITEMOREV").AsString();
  if (text.empty()) return;
  if (!Editing(cdsObsItOrca)) cdsObsItOrca.Edit();
  cdsObsItOrca.FieldByName("TXOBSITEMOREV").SetAsString(text);
}

void TfrmObsItOrca::dbmObsItOrcaChange() {
  if (!Editing(cdsObsItOrca)) cdsObsItOrca.Edit();
}

void TfrmObsItOrca::sbtConfirmaClick() {
  // UpdateRecord pushes the memo's text into the field before it is read.
  dbmObsItOrca.UpdateRecord();
  const std::string text = cdsObsItOrca.FieldByName("TXOBSITEMOREV").AsString();
  if (fw::Trim(text).empty()) {
    dbmObsItOrca.SetFocus();
    fw::MensErro(msgPadrao.Msg("OBS_N_INF"), true);
  }
  cdsObsItOrca.Post();
  if (!Editing(items_)) items_.Edit();
  items_.FieldByName("TXOBSITEMOREV").SetAsString(text);
  fw::CurrentUi().ShowInfo(msgPadrao.Msg("Sucesso"));
  TfrmRotiGeral::sbtConfirmaClick();
}

int CriaObsItOrca(fw::ClientDataSet& items) {
  std::unique_ptr<TfrmObsItOrca> dialog = fw::CreateForm<TfrmObsItOrca>(items);
  return dialog->ShowModal();
}

}  // namespace qev::module
