#pragma once

#include <string>

#include "framework/controls/btn_pesquisa.h"
#include "framework/controls/edit.h"
#include "framework/controls/label.h"
#include "framework/dataset/client_data_set.h"
#include "framework/forms/frm_roti_geral.h"
#include "framework/net/net_connection.h"

namespace qev::module {

// The operator password confirmation (QEV00109): a member of an operator
// group authorises an operation with the password. The server checks the
// operator's group and password; the dialog never sees a stored password.
class TfrmConfereSenha : public fw::TfrmRotiGeral {
 public:
  TfrmConfereSenha(fw::NetConnection& server, std::string group, const std::string& title, const std::string& label);

  void sbtConfirmaClick() override;
  void edtOperadorExit();
  void sbtOperadorBeforePesq();
  void sbtOperadorAfterPesq();
  // Refuses an empty operator or one outside the group; shows the name.
  void Vd_Operador();
  // The operator chosen on confirmation; empty until then.
  const std::string& Operador() const { return operator_; }

  fw::Label& lblOperador;
  fw::Edit& edtOperador;
  fw::Edit& edtNmOperador;
  fw::Edit& edtSenha;
  fw::BtnPesquisa& sbtOperador;
  fw::ClientDataSet& qryPesqOper;

 private:
  [[noreturn]] void Refuse(fw::Edit& field, const std::string& key);

  fw::NetConnection& server_;
  std::string group_;
  std::string operator_;
  fw::ClientDataSet operators_{"qryPesqOper"};
};

// Opens the dialog for the operator group with the window title and the
// operator label; the authorising operator's code, or empty when cancelled.
// The server is the main screen's connection.
std::string CriaConfirSenha(fw::NetConnection& server, const std::string& group, const std::string& title,
                            const std::string& label);

}  // namespace qev::module
