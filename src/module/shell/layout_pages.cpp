// The additional-data page (halls, delivery address, graduation, contact),
// the observation page and the payment page.
#include "module/shell/layout.h"

namespace qev::module::layout {

namespace {

// Builds three tabs of the quote screen: additional data (halls grid, delivery address, graduation
// and contact), observations with an internal and an external rich-text editor, and payment. Most
// edits are bound to fields of f.dtsPadrao, and each grid has its own data source. Code, search
// button and name boxes follow the same Bound, Lookup and NameBox pattern as the other pages.
// EditorToolbar serves both observation editors and tells their controls apart only by a name
// suffix. The Build functions only create and place controls and keep no state between calls.
void HallGrid(TfrmOrcaFesta& f, fw::Control& page) {
  auto& g = Group(f, "grbSalao", page, "Salões", 8, 4, 984, 150);
  auto& grid = Put<fw::DBGrid>(f, "dbgSalaoOrca", g, 8, 16, 968, 126);
  grid.SetDataSource(&f.dtsSalaoEven);
  struct Col {
    const char* field;
    int width;
    bool readOnly;
    bool ellipsis;
  };
  for (const Col& c : {Col{"CDSALAOEVEN", 60, false, true}, Col{"NMSALAOEVEN", 300, true, false},
                       Col{"VRCOBAGENSALAO", 100, false, false}, Col{"IDSITAGENSAL", 100, true, false},
                       Col{"NRRESERSALAO", 80, true, false}, Col{"DTVALRESESAL", 100, true, false}}) {
    // Titles come straight from the labels of cdsSalaoEven's fields rather than through the grid's
    // data set, so each title depends on cdsSalaoEven having that field.
    fw::Column& col = grid.AddColumn(c.field, f.cdsSalaoEven.FieldByName(c.field).DisplayLabel, c.width);
    col.ReadOnly = c.readOnly;
    col.EllipsisButton = c.ellipsis;
    // Only the charged-value column is right-aligned; the other columns keep the default
    // alignment.
    if (std::string(c.field) == "VRCOBAGENSALAO") col.Alignment = fw::TAlignment::Right;
  }
  // The reservation days of the quote parameters travel with the grid, hidden.
  grid.AddColumn("QTDIASRESSAL", "", 0).Visible = false;
}

void DeliveryAddress(TfrmOrcaFesta& f, fw::Control& page) {
  auto& source = Put<fw::ComboBox>(f, "cbbEndeCliente", page, 130, 162, 200, kEditHeight);
  source.Items = {"Outro Endereço", "Endereço do Cliente", "Endereço do Salão"};
  // Index 0, "Outro Endereço", is selected at the start, and the order of the items fixes which
  // index means which address source.
  source.SetItemIndex(0);
  Caption(f, "lblEndeCliente", page, "Endereço de Entrega", 8, 166, 118, &source);
  // The search button sits just right of the combo (130 + 200 + 2 = 332).
  auto& choose = Put<fw::BtnPesquisa>(f, "sbtEndeClie", page, 332, 162, kButtonSize, kButtonSize);
  choose.Hint = "Endereço";

  // Rows step by 24 from top 16 (16, 40, 64, 88, 112). The district row at 134 steps by only 22,
  // which keeps it inside the group's height of 158.
  auto& g = Group(f, "grbEndereco", page, "Endereço", 8, 188, 590, 158);
  auto& street = Bound(f, "dbeEndereco", g, f.dtsPadrao, "DSENDENTOREV", 110, 16, 470);
  Caption(f, "lblEndereco", g, "Endereço", 8, 20, 98, &street);
  auto& complement = Bound(f, "dbeComplemento", g, f.dtsPadrao, "DSCOMPENDORCEVE", 110, 40, 470);
  Caption(f, "lblComplemento", g, "Complemento", 8, 44, 98, &complement);
  auto& reference = Bound(f, "dbePontoRef", g, f.dtsPadrao, "DSREFENDOREV", 110, 64, 470);
  Caption(f, "lblPontoRef", g, "Ponto de Referência", 8, 68, 98, &reference);
  auto& country = Bound(f, "dbePaisNorm", g, f.dtsPadrao, "CDPAIS", 110, 88, 40);
  Caption(f, "lblPais", g, "País", 8, 92, 98, &country);
  Lookup(f, "btpPaisNorm", g, country, "País", "Não há país cadastrado.", 152, 88);
  NameBox(f, "edtNmPais", g, 176, 88, 140);
  auto& state = Bound(f, "dbeEstado", g, f.dtsPadrao, "SGESTADO", 376, 88, 30);
  Caption(f, "lblEstado", g, "Estado", 330, 92, 42, &state);
  // The empty-list messages for state and city refer to the country and the state already entered,
  // so these lookups read as a chain: country, then state, then city.
  Lookup(f, "btpEstado", g, state, "Estado", "Não há estado cadastrado para o país informado.", 408, 88);
  auto& city = Bound(f, "dbeCdMuniClie", g, f.dtsPadrao, "CDMUNICIPIO", 110, 112, 40);
  Caption(f, "lblMunicipio", g, "Município", 8, 116, 98, &city);
  Lookup(f, "btpMunicipiClie", g, city, "Município", "Não há município cadastrado para o estado informado.", 152,
         112);
  NameBox(f, "edtNmMuniClie", g, 176, 112, 404);
  auto& district = Bound(f, "dbeCdBairClie", g, f.dtsPadrao, "CDBAIRRO", 110, 134, 70);
  Caption(f, "lblBairro", g, "Bairro", 8, 138, 98, &district);
  Lookup(f, "btnBairro", g, district, "Bairro", "Não há bairro cadastrado.", 182, 134);
  NameBox(f, "edtNmBairClie", g, 206, 134, 374);
}

void Graduation(TfrmOrcaFesta& f, fw::Control& page) {
  // The graduation group ends at 162 + 102 = 264, leaving a gap before the contact group at 270.
  auto& g = Group(f, "grbFormatura", page, "Formatura", 606, 162, 386, 102);
  auto& school = Bound(f, "dbeEscola", g, f.dtsPadrao, "CDESCOLA", 90, 16, 70);
  Caption(f, "lblEscola", g, "Faculdade", 8, 20, 78, &school);
  Lookup(f, "btnEscola", g, school, "Faculdade", "Não há faculdade cadastrada.", 162, 16);
  NameBox(f, "edtEscola", g, 186, 16, 192);
  auto& course = Bound(f, "dbeCurso", g, f.dtsPadrao, "CDCURSO", 90, 42, 40);
  Caption(f, "lblCurso", g, "Curso", 8, 46, 78, &course);
  Lookup(f, "btnCurso", g, course, "Curso", "Não há curso cadastrado.", 132, 42);
  NameBox(f, "edtCurso", g, 156, 42, 222);
  // The course completion date is an unbound date editor.
  auto& done = Put<fw::DateEditPlus>(f, "depDtConclCurso", g, 90, 68, 90, kEditHeight);
  Caption(f, "lblDtConclCurso", g, "Conclusão", 8, 72, 78, &done);

  auto& c = Group(f, "grbContato", page, "Contato", 606, 270, 386, 48);
  auto& type = Bound(f, "dbeCdTipoCont", c, f.dtsPadrao, "CDTIPOCONT", 110, 16, 32);
  Caption(f, "lblTipoCont", c, "Tipo de Contato", 8, 20, 98, &type);
  Lookup(f, "btnTipoCont", c, type, "Tipo de Contato", "Não há Tipo de Contato cadastrado.", 144, 16);
  NameBox(f, "edtNmTipoCont", c, 168, 16, 210);
}

// The formatting toolbar of a rich-text editor (suffix "Int" or "Ext").
void EditorToolbar(TfrmOrcaFesta& f, fw::Control& parent, const std::string& suffix) {
  // Buttons are placed 24 apart, starting at left 4. The four editing buttons land at 4, 28, 52
  // and 76, leaving left at 100. The font combo then takes 104 to 244 and the size combo 248 to
  // 292. Left jumps by 200 to 300, so the eight formatting buttons sit at 300, 324 and so on up to
  // 468.
  auto& bar = Box(f, "fpnEditor" + suffix, parent, 0, 0, 1000, 30, fw::TAlign::Top);
  struct B {
    const char* name;
    const char* hint;
  };
  int left = 4;
  for (const B& b : {B{"sbtRecortar", "Recortar"}, B{"sbtCopiar", "Copiar"}, B{"sbtColar", "Colar"},
                     B{"sbtVoltar", "Voltar"}}) {
    // The suffix gives each editor its own control names, such as sbtRecortarInt and
    // sbtRecortarExt, so both toolbars can live on one form.
    Tool(f, b.name + suffix, bar, b.hint, left, 4);
    left += 24;
  }
  auto& font = Put<fw::ComboBox>(f, "cbbFonte" + suffix, bar, left + 4, 4, 140, kEditHeight);
  font.Hint = "Fonte";
  // Tab skips the font and size boxes.
  font.TabStop = false;
  auto& size = Put<fw::ComboBox>(f, "cbbTamanho" + suffix, bar, left + 148, 4, 44, kEditHeight);
  size.Hint = "Tamanho";
  size.TabStop = false;
  // The size list is fixed, while the font box gets no items here.
  size.Items = {"8", "9", "10", "11", "12", "14", "16", "18", "20", "24", "28", "36"};
  left += 200;
  for (const B& b : {B{"sbtNegrito", "Negrito"}, B{"sbtItalico", "Itálico"}, B{"sbtSublinhado", "Sublinhado"},
                     B{"sbtEsquerda", "Alinhar à esquerda"}, B{"sbtCentro", "Alinhar centralizado"},
                     B{"sbtDireita", "Alinhar à direita"}, B{"sbtMarcador", "Marcador"}, B{"sbtCores", "Cores"}}) {
    Tool(f, b.name + suffix, bar, b.hint, left, 4);
    left += 24;
  }
}

}  // namespace

// The three helpers fill separate areas: halls at the top from 4 to 154, the address from 162 on
// the left, and graduation and contact from 162 on the right.
void BuildAdditionalPage(TfrmOrcaFesta& f) {
  fw::TabSheet& page = f.Get<fw::TabSheet>("tshDadosAdic");
  HallGrid(f, page);
  DeliveryAddress(f, page);
  Graduation(f, page);
}

void BuildObservationPage(TfrmOrcaFesta& f) {
  fw::TabSheet& page = f.Get<fw::TabSheet>("tshObservacao");
  auto& pages = Put<fw::PageControl>(f, "pgcObservacao", page, 0, 0, 1008, 490);
  pages.Align = fw::TAlign::Client;
  auto& internal = Put<fw::TabSheet>(f, "tshObsInt", pages, 0, 0, 0, 0);
  internal.SetCaption("Interna");
  auto& external = Put<fw::TabSheet>(f, "tshObsExt", pages, 0, 0, 0, 0);
  external.SetCaption("Externa");

  // The department grid and the internal rich edit share dtsObsInt, so the editor shows
  // TXOBSINTOREV of the department row that is current in the grid.
  auto& departments = Put<fw::DBGrid>(f, "dbgObsInt", internal, 0, 0, 1000, 120);
  departments.Align = fw::TAlign::Top;
  departments.SetDataSource(&f.dtsObsInt);
  departments.AddColumn("CDDEPTO", "Código", 60).EllipsisButton = true;
  departments.AddColumn("NMDEPTO", "Nome do Departamento", 300).ReadOnly = true;
  auto& intBar = Box(f, "panEditorInt", internal, 0, 120, 1000, 340, fw::TAlign::Client);
  // The toolbar takes the top 30 of the editor panel, and the rich edit starts at 30 and fills the
  // rest.
  EditorToolbar(f, intBar, "Int");
  auto& intText = Put<fw::RichEdit>(f, "memObsInt", intBar, 0, 30, 1000, 310);
  intText.Align = fw::TAlign::Client;
  intText.SetDataSource(&f.dtsObsInt);
  intText.SetDataField("TXOBSINTOREV");

  // The external tab has no department grid: its toolbar goes straight onto the tab, and the text
  // is TXOBSEXTOREV of dtsObsExt.
  EditorToolbar(f, external, "Ext");
  auto& extText = Put<fw::RichEdit>(f, "memObsExt", external, 0, 30, 1000, 430);
  extText.Align = fw::TAlign::Client;
  extText.SetDataSource(&f.dtsObsExt);
  extText.SetDataField("TXOBSEXTOREV");
}

void BuildPaymentPage(TfrmOrcaFesta& f) {
  fw::TabSheet& page = f.Get<fw::TabSheet>("tshFormaPgto");
  // Three payment modes, none of which is selected by this code.
  auto& modes = Put<fw::RadioGroup>(f, "drgFormPgto", page, 8, 4, 420, 92);
  modes.SetCaption("Forma de Pagamento");
  modes.Items = {"Sem Forma de Pagamento (Vencimento na data do evento)", "Pagamento Fixo no Dia",
                 "Pela Forma de Pagamento"};
  // The spin edits, labels and check box read as one sentence across the row: fixed day, "com",
  // installment count, "parcela(s)", then "(" and the check box whose caption closes the bracket.
  auto& day = Put<fw::SpinEdit>(f, "speDiaFixo", page, 440, 40, 44, kEditHeight);
  // The day ranges from 1 to 31 and the installment count from 1 to 99. Both start at 1, inside
  // their ranges, set with fw::Notify::No.
  day.MinValue = 1;
  day.MaxValue = 31;
  day.SetValue(1, fw::Notify::No);
  Caption(f, "lblCom", page, "com", 490, 44, 24);
  auto& count = Put<fw::SpinEdit>(f, "speParcela", page, 518, 40, 44, kEditHeight);
  count.MinValue = 1;
  count.MaxValue = 99;
  count.SetValue(1, fw::Notify::No);
  Caption(f, "lblParcelas", page, "parcela(s)", 568, 44, 56);
  Caption(f, "lblParenteses", page, "(", 628, 44, 8);
  auto& nextMonth = Put<fw::CheckBox>(f, "dckProxMes", page, 638, 42, 120, 17);
  nextMonth.SetCaption("1ª Próximo Mês )");

  auto& form = Bound(f, "dbeCDFORMPGTO", page, f.dtsPadrao, "CDFORMPGTO", 130, 104, 32);
  Caption(f, "lblFormPgto", page, "Forma de Pagamento", 8, 108, 118, &form);
  Lookup(f, "btpFormPgto", page, form, "Forma de Pagamento", "Não há forma de pagamento cadastrada.", 164, 104);
  // The payment form name is bound but read-only and skipped by Tab, so only the code and its
  // lookup are meant for input.
  auto& formName = Bound(f, "dbeNMFORMPGTO", page, f.dtsPadrao, "NMFORMPGTO", 188, 104, 240);
  formName.ReadOnly = true;
  formName.TabStop = false;

  auto& g = Group(f, "grbParcAuto", page, "Parcelamento Automático", 440, 96, 552, 96);
  auto& base = Total(f, "nedValorPgto", g, 90, 16, 100);
  Caption(f, "lblValorPgto", g, "Valor s/ Juros", 8, 20, 80, &base);
  auto& interest = Put<fw::NumberEdit>(f, "nedPercentJuros", g, 270, 16, 60, kEditHeight);
  // The interest percentage takes two decimals.
  interest.SetDecimals(2);
  Caption(f, "lblPercentJuros", g, "% de Juros", 200, 20, 66, &interest);
  auto& simple = Put<fw::RadioButton>(f, "rbtJurosSimples", g, 340, 18, 100, 17);
  simple.SetCaption("Juros Simples");
  // Simple interest starts checked. The compound button shares group g with it and is not checked
  // here.
  simple.SetChecked(true, fw::Notify::No);
  Put<fw::RadioButton>(f, "rbtJurosCompostos", g, 444, 18, 104, 17).SetCaption("Juros Compostos");
  auto& installments = Put<fw::Edit>(f, "edtQtParcelas", g, 90, 44, 30, kEditHeight);
  // The two-character limits cap the typed installment count and term at 99.
  installments.MaxLength = 2;
  Caption(f, "lblQtParcelas", g, "Qt.Parcelas", 8, 48, 80, &installments);
  auto& days = Put<fw::Edit>(f, "edtPrazoDias", g, 210, 44, 30, kEditHeight);
  days.MaxLength = 2;
  Caption(f, "lblPrazoDias", g, "Prazo (dias)", 130, 48, 76, &days);
  auto& note = Put<fw::Edit>(f, "edtDesc", g, 90, 68, 330, kEditHeight);
  Caption(f, "lblDesc", g, "Descrição", 8, 72, 80, &note);
  // This Tool gets its size here, 110 by 26, unlike the toolbar buttons placed 24 apart.
  Tool(f, "sbtParcAutomatico", g, "Gerar Parcelas", 430, 66, 110, 26);

  // The payment-term grid shows term days, a read-only percentage, due date, value and note, with
  // the numeric columns right-aligned.
  auto& grid = Put<fw::DBGrid>(f, "dbgPrazoPgClie", page, 8, 200, 984, 286);
  grid.SetDataSource(&f.dtsPrazoPgto);
  grid.AddColumn("QTDIASPGTOREV", "Prazo", 60).Alignment = fw::TAlignment::Right;
  fw::Column& percent = grid.AddColumn("VRPERCPGTOREV", "Percentual", 80);
  percent.ReadOnly = true;
  percent.Alignment = fw::TAlignment::Right;
  grid.AddColumn("DTVENCPARCOREV", "Vencimento", 100);
  grid.AddColumn("VRPARCELAOREV", "Valor", 100).Alignment = fw::TAlignment::Right;
  grid.AddColumn("DSOBSPARCOREV", "Observação", 400);
}

}  // namespace qev::module::layout
