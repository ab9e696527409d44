#pragma once

#include <string>

#include "framework/controls/button.h"
#include "framework/controls/db_edit.h"
#include "framework/controls/db_grid.h"
#include "framework/controls/label.h"
#include "framework/controls/panel.h"
#include "framework/dataset/client_data_set.h"
#include "framework/forms/dialog_form.h"
#include "framework/net/net_connection.h"

namespace qev::modules {

// What the caller hands over: the quote and the screen's two lists.
struct CadNovoClieParams {
  std::string origin;  // "Orcamento" from the new-client exit, "" from the button
  std::string branch, number, sequence;
  // From the button the quote is browsed: the dialog reads the lists and
  // saves what the user confirms itself. From the exit the quote is being
  // edited and the screen's confirmation saves them.
  bool savesItself = false;
  fw::DataSource* addresses = nullptr;      // dtsEndeNovoClie
  fw::DataSource* interlocutors = nullptr;  // dtsInteclieOrev
};

// The new client's addresses and interlocutors, edited in place on the
// screen's lists. Confirming checks every address (street, neighbourhood,
// postal code, country, state and municipality registered) and every
// interlocutor's name; the first address is the main one.
class TfrmCadNovoClie : public fw::DialogForm {
 public:
  explicit TfrmCadNovoClie(const CadNovoClieParams& params);

  void FormShow() override;
  void ConfirmClick() override;
  void sbtCancelClick() override;

  void dbeCepExit();
  void dbeEstadoExit();
  void dbeMunicipioExit();
  void sbtIncEnderecoClick();
  void sbtExcEnderecoClick();
  void sbtIncInterlocutorClick();
  void sbtExcInterlocutorClick();

  fw::GroupBox& grbEnderecos;
  fw::Panel& panBotEnd;
  fw::SpeedButton& sbtIncEndereco;
  fw::SpeedButton& sbtExcEndereco;
  fw::DBGrid& dbgEnderecos;
  fw::Panel& panEndereco;
  fw::DBEdit& dbeEndereco;
  fw::DBEdit& dbeComplemento;
  fw::DBEdit& dbeBairro;
  fw::DBEdit& dbeCep;
  fw::DBEdit& dbePais;
  fw::DBEdit& dbeEstado;
  fw::DBEdit& dbeMunicipio;
  fw::DBEdit& dbeNmMunicipio;
  fw::DBEdit& dbeTelefone;
  fw::DBEdit& dbeCelular;
  fw::DBEdit& dbeEmail;
  fw::DBEdit& dbeContato;
  fw::DBEdit& dbePontoRef;
  fw::GroupBox& grbInterlocutores;
  fw::Panel& panBotInt;
  fw::SpeedButton& sbtIncInterlocutor;
  fw::SpeedButton& sbtExcInterlocutor;
  fw::DBGrid& dbgInterlocutores;
  fw::Panel& panInterlocutor;
  fw::DBEdit& dbeNmInterlocutor;
  fw::DBEdit& dbeCargo;
  fw::DBEdit& dbeTelInterlocutor;
  fw::DBEdit& dbeCelInterlocutor;
  fw::DBEdit& dbeEmailInterlocutor;

  fw::NetConnection netCadNovoClie;
  fw::NetConnection netOrcaFesta;

 private:
  fw::ClientDataSet& Enderecos() const { return *params_.addresses->DataSet(); }
  fw::ClientDataSet& Interlocutores() const { return *params_.interlocutors->DataSet(); }
  fw::DBEdit& Bound(const char* name, fw::Control& parent, fw::DataSource* source, const char* field,
                    const char* label, int left, int top, int width);
  void Wire();
  void ForgetDistrictCode();
  void LoadLists();
  void PostLists();
  // The check of one address row; on failure the row is current, its field
  // has the focus and the operation aborts.
  void CheckAddress(int recNo);
  void CheckInterlocutor(int recNo);
  void Fail(fw::ClientDataSet& cds, int recNo, fw::DBEdit& edit, const char* key);
  void SaveLists();

  CadNovoClieParams params_;
};

// Opens the registration modally over the screen's lists.
int CadastraNovoCliente(const CadNovoClieParams& params);

}  // namespace qev::modules
