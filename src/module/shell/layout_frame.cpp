// The frame of the screen: helpers, the branch panel, the list page, the
// totals panel and the toolbar.
#include "module/shell/layout.h"

namespace qev::module::layout {

// The label is kLabelHeight (13) pixels tall. With no focus control given, its accelerator focuses
// nothing.
fw::Label& Caption(TfrmOrcaFesta& f, const std::string& name, fw::Control& parent, const std::string& text, int left,
                   int top, int width, fw::Control* focus) {
  auto& label = Put<fw::Label>(f, name, parent, left, top, width, kLabelHeight);
  label.SetCaption(text);
  label.FocusControl = focus;
  return label;
}

fw::GroupBox& Group(TfrmOrcaFesta& f, const std::string& name, fw::Control& parent, const std::string& caption,
                    int left, int top, int width, int height) {
  auto& group = Put<fw::GroupBox>(f, name, parent, left, top, width, height);
  group.SetCaption(caption);
  return group;
}

fw::Panel& Box(TfrmOrcaFesta& f, const std::string& name, fw::Control& parent, int left, int top, int width,
               int height, fw::TAlign align) {
  auto& panel = Put<fw::Panel>(f, name, parent, left, top, width, height);
  panel.Align = align;
  return panel;
}

// The edit is kEditHeight (21) pixels tall and is bound to the given field of the given source.
fw::DBEdit& Bound(TfrmOrcaFesta& f, const std::string& name, fw::Control& parent, fw::DataSource& source,
                  const std::string& field, int left, int top, int width) {
  auto& edit = Put<fw::DBEdit>(f, name, parent, left, top, width, kEditHeight);
  edit.SetDataSource(&source);
  edit.SetDataField(field);
  return edit;
}

// Read-only and drawn in the button-face colour; tabbing skips it.
fw::Edit& NameBox(TfrmOrcaFesta& f, const std::string& name, fw::Control& parent, int left, int top, int width) {
  auto& edit = Put<fw::Edit>(f, name, parent, left, top, width, kEditHeight);
  edit.ReadOnly = true;
  edit.TabStop = false;
  edit.Color = fw::TColor::BtnFace;
  return edit;
}

// Read-only with two decimals; tabbing skips it, and the branch panel zeroes it on entry.
fw::NumberEdit& Total(TfrmOrcaFesta& f, const std::string& name, fw::Control& parent, int left, int top, int width) {
  auto& edit = Put<fw::NumberEdit>(f, name, parent, left, top, width, kEditHeight);
  edit.ReadOnly = true;
  edit.TabStop = false;
  edit.SetDecimals(2);
  return edit;
}

// The box is 44 pixels wide, and MaxLength 5 fits the five characters of "HH:MM".
fw::MaskEdit& HourEdit(TfrmOrcaFesta& f, const std::string& name, fw::Control& parent, int left, int top) {
  auto& edit = Put<fw::MaskEdit>(f, name, parent, left, top, 44, kEditHeight);
  edit.SetEditMask("99:99;0; ");
  edit.MaxLength = 5;
  return edit;
}

// The button is tied to its edit, and its hint repeats the title.
fw::BtnPesquisa& Lookup(TfrmOrcaFesta& f, const std::string& name, fw::Control& parent, fw::Control& edit,
                        const std::string& title, const std::string& emptyText, int left, int top) {
  auto& button = Put<fw::BtnPesquisa>(f, name, parent, left, top, kButtonSize, kButtonSize);
  button.AssociatedEdit = &edit;
  button.Title = title;
  button.EmptyText = emptyText;
  button.Hint = title;
  return button;
}

// The hint repeats the caption; the size defaults to kButtonSize (22) square.
fw::SpeedButton& Tool(TfrmOrcaFesta& f, const std::string& name, fw::Control& parent, const std::string& caption,
                      int left, int top, int width, int height) {
  auto& button = Put<fw::SpeedButton>(f, name, parent, left, top, width, height);
  button.SetCaption(caption);
  button.Hint = caption;
  return button;
}

// Always returns true. The pages start at 74, which is the top of the branch panel (40) plus its
// height (34). The totals panel sits at 590, which is 74 plus kPagesHeightWithTotals (516), so it
// begins where the pages end.
bool BuildLayout(TfrmOrcaFesta& f) {
  f.SetCaption("Lançamento do Orçamento de Eventos");
  f.Width = 1016;
  f.Height = 734;
  f.KeyPreview = true;
  f.panBotoes.Height = 40;
  BuildBranchPanel(f);
  // The pages in their order; their contents follow.
  auto& pages = f.pgcPadrao;
  pages.Top = 74;
  pages.Height = kPagesHeightWithTotals;
  // These five pages get a zero rectangle from Put; only their captions are set here.
  Put<fw::TabSheet>(f, "tshItens", pages, 0, 0, 0, 0).SetCaption("Itens");
  Put<fw::TabSheet>(f, "tshMaoObra", pages, 0, 0, 0, 0).SetCaption("Mão de Obra");
  Put<fw::TabSheet>(f, "tshDadosAdic", pages, 0, 0, 0, 0).SetCaption("Dados Adicionais");
  Put<fw::TabSheet>(f, "tshObservacao", pages, 0, 0, 0, 0).SetCaption("Observação");
  Put<fw::TabSheet>(f, "tshFormaPgto", pages, 0, 0, 0, 0).SetCaption("Forma de Pagamento");
  BuildListPage(f);
  BuildHeaderPage(f);
  BuildItemsPage(f);
  BuildLabourPage(f);
  BuildAdditionalPage(f);
  BuildObservationPage(f);
  BuildPaymentPage(f);
  BuildTotalsPanel(f);
  BuildToolbar(f);
  BuildMenus(f);
  return true;
}

// The code edit sits at 48 and is 44 wide, the lookup at 94 (48+44+2) and the name box at 118
// (94+22+2). The mask and MaxLength 4 limit the code to four digits, and the "Filial" caption's
// accelerator moves the focus to the code edit. The screen code is right-aligned in 940 to 1004.
void BuildBranchPanel(TfrmOrcaFesta& f) {
  auto& panel = Box(f, "panFilial", f, 0, 40, 1016, 34, fw::TAlign::Top);
  auto& code = Put<fw::MaskEdit>(f, "medCdFilial", panel, 48, 6, 44, kEditHeight);
  code.SetEditMask("9999;0; ");
  code.MaxLength = 4;
  Caption(f, "lblFilial", panel, "Filial", 8, 10, 36, &code);
  Lookup(f, "btnFilial", panel, code, "Filial", "Não há filial cadastrada.", 94, 6);
  NameBox(f, "edtNmFilial", panel, 118, 6, 260).SetEnabled(false);
  auto& name = Put<fw::DBText>(f, "dbtNome", panel, 400, 10, 480, kLabelHeight);
  name.SetDataSource(&f.dtsPadrao);
  name.SetDataField("NMORCA");
  name.FontBold = true;
  auto& screenCode = Caption(f, "lblCodTela", panel, "QEV00100", 940, 10, 64);
  screenCode.Alignment = fw::TAlignment::Right;
}

void BuildListPage(TfrmOrcaFesta& f) {
  struct Col {
    const char* field;
    const char* title;
    int width;
  };
  const Col columns[] = {
      {"NRORCAEVENTO", "Nr. Orçamento", 84}, {"NRSEQORCAEVE", "Seq.", 32},    {"CLIENTE", "Cliente", 220},
      {"IDSITUORCEVE", "Situação", 140},     {"NMTIPOEVENTO", "Evento", 120}, {"DTEVENTO", "Data do Evento ", 110},
      {"NMTPSERVEVEN", "Serviço", 140},      {"DTINCLORCEVE", "Inclusão", 110},
      {"DSTITUORCEVE", "Título do Orçamento", 260},
  };
  // Columns are added in array order; the grid is read-only.
  for (const Col& c : columns) f.dbgPadrao.AddColumn(c.field, c.title, c.width);
  f.dbgPadrao.ReadOnly = true;

  // The legend is docked at the bottom of the list page. A blue 14-pixel read-only box stands as
  // the swatch for approved quotes, and the red caption marks quotes generated by a distrato.
  auto& legend = Box(f, "panLegenda", f.tshFolhaDados, 0, 466, 1008, 24, fw::TAlign::Bottom);
  auto& approved = Put<fw::DBEdit>(f, "dbeOrcaAprCOm", legend, 8, 5, 14, 14);
  approved.Color = fw::TColor::Blue;
  approved.ReadOnly = true;
  approved.TabStop = false;
  Caption(f, "lblOrcaAprCom", legend, "Orçamento aprovado comercialmente", 26, 6, 220);
  auto& cancelled = Caption(f, "Label46", legend, "Orçamento Gerado pelo Distrato", 270, 6, 220);
  cancelled.FontColor = fw::TColor::Red;
}

void BuildTotalsPanel(TfrmOrcaFesta& f) {
  auto& panel = Box(f, "panPaiValores", f, 0, 590, 1016, 60, fw::TAlign::Bottom);
  struct T {
    const char* name;
    const char* label;
  };
  const T totals[] = {
      {"nedTotalItem", "Total Itens"}, {"nedVrMaoObra", "Mão de Obra"},  {"nedSalao", "Salão"},
      {"nedDesconto", "Desconto"},     {"nedAcrescimo", "Acréscimo"},    {"nedCustoFixo", "Custo Fixo"},
      {"nedTotLiq", "Total Líquido"},  {"nedTotReali", "Total Realizado"}, {"nedTotalGeral", "Total Geral"},
      {"nedVrPessoa", "Valor por Pessoa"},
  };
  // The ten total boxes are 92 wide at steps of 100 from 8, so the last one spans 908 to 1000
  // within 1016. Each caption sits above its box, at 10 against 28.
  int left = 8;
  for (const T& t : totals) {
    auto& box = Total(f, t.name, panel, left, 28, 92);
    // The label name drops the "ned" prefix: "nedTotalItem" gives "lblTotalItem".
    Caption(f, std::string("lbl") + (t.name + 3), panel, t.label, left, 10, 92, &box);
    left += 100;
  }
}

void BuildToolbar(TfrmOrcaFesta& f) {
  struct B {
    const char* name;
    const char* caption;
  };
  // After the base's record buttons and navigator.
  const B buttons[] = {
      {"sbtProcOrca", "Processar Orçamento"},
      {"sbtPesqIngred", "Pesquisa Ingredientes"},
      {"sbtPesqKit", "Pesquisa de Kit"},
      {"sbtImpOrca", "Importar Orçamento"},
      {"sbtDescGeral", "Desconto Geral"},
      {"sbtIncOrcFilho", "Incluir Orçamento Filho"},
      {"sbtCadAuto", "Cadastro Automático de Observações"},
      {"sbtCalcular", "Calcular"},
      {"sbtConsultaProdVuz", "Consulta Produto"},
      {"sbtImpCliente", "Importar Cliente"},
      {"sbtImpLancPadrao", "Importar Orçamento Padrão"},
      {"sbtImpProd", "Importar Produto"},
      {"sbtParamOrcPadrao", "Parâmetros do Orçamento Padrão"},
      {"sbtManuProdKitOrca", "Manutenção do Kit de Produtos por Orçamento"},
      {"sbtMultGrupProd", "Inclusão de Produtos por Grupo"},
      {"sbtOrdenarProd", "Ordenar Produto"},
      {"sbtRateioQtde", "Rateio de Quantidade"},
      {"sbtTrocaGrupo", "Troca de Grupo"},
      {"sbtTpEvenServ", "Produtos por Tipo de Evento ou de Serviço"},
  };
  int left = 8;
  // This re-lays the children panBotoes already holds before any button below is added; if it ran
  // later, it would move the new buttons too. The navigator is 100 wide, every other child is 26,
  // and the gap is 2.
  for (fw::Control* c : f.panBotoes.Children()) {
    c->Left = left;
    c->Top = 8;
    c->Width = c->KindName() == std::string("DBNavigator") ? 100 : 26;
    c->Height = 26;
    left += c->Width + 2;
  }
  left += 8;
  // After an 8-pixel gap come nineteen 26-wide buttons at steps of 28.
  for (const B& b : buttons) {
    Tool(f, b.name, f.panBotoes, b.caption, left, 8, 26, 26);
    left += 28;
  }
  // Two 60-wide text buttons follow, 4 pixels past the last tool and at steps of 64; tabbing skips
  // them.
  for (const B& b : {B{"btnListaConv", "Lista de Convidados"}, B{"btnContrato", "Emissão de Contrato"}}) {
    auto& button = Put<fw::Button>(f, b.name, f.panBotoes, left + 4, 8, 60, 26);
    button.SetCaption(b.caption);
    button.Hint = b.caption;
    button.TabStop = false;
    left += 64;
  }
}

}  // namespace qev::module::layout
