// Product restriction of the client, realised percentage and the key filters
// of the header's number edits.
#include "framework/events/abort.h"
#include "framework/messages/messages.h"
#include "framework/net/check_result_serv.h"
#include "framework/ui/busy_animation.h"
#include "framework/ui/results.h"
#include "module/header/header_checks.h"
#include "module/money/payment_terms.h"
#include "module/shell/orca_festa_form.h"

namespace qev::module {

namespace {

constexpr char32_t kDecimalSeparator = U',';

bool IsLetterE(char32_t key) { return key == U'e' || key == U'E'; }

}  // namespace

// After a product is typed in an item: a product the client restricts is
// confirmed by the user; No takes it out of the item.
void HeaderChecks::Vd_Restricao() {
  const std::string client = f.cdsOrcaFesta.FieldByName("CDCLIENTE").AsString();
  fw::ClientDataSet& item = f.cdsItemOrca;
  const std::string product = item.FieldByName("CDPRODUTO").AsString();
  if (client.empty() || client == "*" || product.empty()) return;
  {
    fw::BusyAnimation busy;
    Variant result = f.netOrcaFesta.Call("GetRestri_Prefe", {client, product});
    fw::CheckResultServ(result, true, 0);
    TfrmOrcaFesta::LoadElement(cdsRestriCliente, result[0]);
  }
  if (cdsRestriCliente.IsEmpty()) return;
  if (f.msgPadrao.ShowMsg("Prod_Restr_Clie", fw::MsgDlgType::Confirmation, fw::mbYesNo) == fw::mrYes) return;
  for (const char* name : {"CDARVPROD", "NMPRODUTO", "CDPRODUTO"}) item.FieldByName(name).Clear();
  fw::Abort();
}

void HeaderChecks::dbeRealizadoExit() {
  if (!f.QuoteEditing()) return;
  const double realised = f.cdsOrcaFesta.FieldByName("VRPEREALOREV").AsFloat();
  if (realised < 0) Refuse(f.Get<fw::DBEdit>("dbeRealizado"), f.Msg("REAL_MENOR_ZERO"));
  if (realised > 0) f.PaymentTerms().Vd_VrParcelas("SEM_JUROS");
}

void HeaderChecks::dbeRealizadoKeyPress(char32_t& key) {
  if (IsLetterE(key) && f.cdsOrcaFesta.Active()) key = 0;
  if (key == U'+' || key == U'-') key = 0;
  if (key == kDecimalSeparator && f.Get<fw::DBEdit>("dbeRealizado").Text().find(',') != std::string::npos) key = 0;
}

// A count of contracting parties: whole and never negative.
void HeaderChecks::dbeContratantesKeyPress(char32_t& key) {
  if (IsLetterE(key) && f.cdsOrcaFesta.Active()) key = 0;
  if (key == U'+' || key == U'-' || key == kDecimalSeparator) key = 0;
}

void HeaderChecks::edtNrDiasKeyPress(char32_t& key) {
  if (key == kDecimalSeparator) key = 0;
}

}  // namespace qev::module
