// The screen's own menu items: the pages of "Operação" and the tools of
// "Manutenção". The base screen gives the record items, mnuFiltro, the
// list and form page items and the navigation items.
#include "module/shell/layout.h"

namespace qev::module::layout {

namespace {

fw::MenuItem& Item(TfrmOrcaFesta& f, const std::string& name, fw::MenuItem& parent, const std::string& caption,
                   const std::string& shortcut, fw::Control& follows) {
  auto& item = f.Add<fw::MenuItem>(name, &parent);
  item.SetCaption(caption);
  item.ShortCut = shortcut;
  item.Follow(&follows);
  return item;
}

}  // namespace

void BuildMenus(TfrmOrcaFesta& f) {
  struct Page {
    const char* item;
    const char* caption;
    const char* page;
  };
  for (const Page& p : {Page{"mnuItens", "I&tens", "tshItens"}, Page{"mnuMaoOBra", "&Mão de Obra", "tshMaoObra"},
                        Page{"mnuDadosAdic", "&Dados Adicionais", "tshDadosAdic"},
                        Page{"mnuObser", "&Observação", "tshObservacao"},
                        Page{"mnuFormaPgto", "Forma de &Pagamento", "tshFormaPgto"}}) {
    Item(f, p.item, f.mnuOperacao, p.caption, "", f.Get<fw::TabSheet>(p.page)).RadioItem = true;
  }

  struct Tool {
    const char* item;
    const char* caption;
    const char* shortcut;
    const char* button;
  };
  // mnuFiltro ("Fi&ltrar", Ctrl+L) comes from the base screen.
  const Tool tools[] = {
      {"mnuPesqIngred", "Pesquisa In&gredientes", "Ctrl+N", "sbtPesqIngred"},
      {"mnuPesqKit", "Pesquisa de &Kit", "Ctrl+K", "sbtPesqKit"},
      {"mnuImpOrca", "Importar &Orçamento", "Ctrl+O", "sbtImpOrca"},
      {"mnuDescGeral", "&Desconto Geral", "Ctrl+D", "sbtDescGeral"},
      {"mnuIncOrcFilho", "Incluir Orçamento Fil&ho", "Ctrl+H", "sbtIncOrcFilho"},
      {"mnuCadAuto", "Cada&stramento Automático de Observações", "Ctrl+A", "sbtCadAuto"},
      {"mnuCalcular", "Calc&ular", "Ctrl+U", "sbtCalcular"},
      {"mnuConsultaProdVuz", "Consulta Produto", "Ctrl+E", "sbtConsultaProdVuz"},
      {"mnuImpCliente", "Impo&rtar Cliente", "Ctrl+R", "sbtImpCliente"},
      {"mnuImpLancPadrao", "I&mportar Lançamento Padrão", "Ctrl+M", "sbtImpLancPadrao"},
      {"mnuImpProd", "Importar Produ&to", "Ctrl+P", "sbtImpProd"},
      {"mnuParamLancPadrao", "&Parâmetros do Orçamento Padrão", "Ctrl+G", "sbtParamOrcPadrao"},
      {"mnuProcOrca", "Processar &Orçamento", "Ctrl+T", "sbtProcOrca"},
      {"mnuListaConv", "Lista de Convidados", "Ctrl+B", "btnListaConv"},
      {"mnuContrato", "Emissão de Contrato", "Ctrl+J", "btnContrato"},
      {"mnuManuProdKitOrca", "Manutenção do Kit de Produtos por Orçamento", "Ctrl+Q", "sbtManuProdKitOrca"},
  };
  for (const Tool& t : tools) Item(f, t.item, f.mnuManutencao, t.caption, t.shortcut, f.Get<fw::Control>(t.button));
  // The framework's list item is off on this screen.
  f.mnuListagem.Follow(nullptr);
  f.mnuListagem.SetEnabled(false);
}

}  // namespace qev::module::layout
