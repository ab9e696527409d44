#pragma once

#include <string>

namespace qev::fw {
class ClientDataSet;
}

namespace qev::module {

class TfrmOrcaFesta;

// The hand-over of the quote to the sibling modules (LoadBPL), each with its
// parameter array.
class SiblingModules {
 public:
  explicit SiblingModules(TfrmOrcaFesta& screen) : f(screen) {}

  void sbtProcOrcaClick();         // QEV06400, then reload
  void sbtImprimirClick();         // QEV02500
  void btnListaConvClick();        // QEV07800
  void btnContratoClick();         // QEV05800
  void sbtManuProdKitOrcaClick();  // QEV12300, then Refresh
  void sbtImpClienteClick();       // QEV00105 from the toolbar, then reload

  // QEV00105 for the new client of the quote: origin "" (toolbar) or
  // "Orcamento" (new-client exit), with the screen's address and
  // interlocutor lists.
  void CadastroCliente(const std::string& origem, bool importa);
  // QEV00610: a list of offending products or labour headed by a catalogue text.
  void ListaProdutos(fw::ClientDataSet& rows, const std::string& textKey);
  // QEV03302: the standard-quote parameters of the current quote.
  void ParamOrcaPadrao();

 private:
  TfrmOrcaFesta& f;
};

}  // namespace qev::module
