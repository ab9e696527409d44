/*
 * Defines the columns of the quote's client datasets. Each Define function appends fields to the
 * ClientDataSet it is given, through fw::DefineFields, using Spec tables of name, type and size,
 * optionally followed by a display label, a display format and a visibility flag. The quote key
 * columns are hidden, and several lists end with a hidden integer NRVERSAO. The item list also
 * gets a calculated ValorTotal, filled by CalcItemLine through ItemLineTotal. Fields are appended
 * in the order of the calls and of the table entries, so that order is the column order.
 */
#include "module/quote/detail_records.h"

#include "core/decimal.h"
#include "core/line_total.h"
#include "framework/dataset/field_table.h"

namespace qev::module {

namespace {

using fw::ClientDataSet;
using fw::Field;

// One-letter aliases keep each Spec entry short. Float, DateTime, Memo and Integer columns are
// given size 0.
constexpr FieldType S = FieldType::String;
constexpr FieldType F = FieldType::Float;
constexpr FieldType D = FieldType::DateTime;
constexpr FieldType M = FieldType::Memo;
constexpr FieldType I = FieldType::Integer;

// Money is shown with two decimals and quantities with three, both with thousands separators.
constexpr const char* kMoney = "#,##0.00";
constexpr const char* kQuantity = "#,##0.000";

using Spec = fw::FieldSpec;

// N is deduced from the array, so a whole table is passed without a separate count.
template <size_t N>
void Add(ClientDataSet& cds, const Spec (&specs)[N]) {
  fw::DefineFields(cds, specs);
}

// The quote key every detail list carries, hidden.
void AddKey(ClientDataSet& cds) {
  // The key has sizes 4, 10 and 2. Every key column has an empty label and format and is hidden.
  const Spec key[] = {{"CDFILIAL", S, 4, "", "", false},
                      {"NRORCAEVENTO", S, 10, "", "", false},
                      {"NRSEQORCAEVE", S, 2, "", "", false}};
  Add(cds, key);
}

// NRVERSAO is appended after the other columns and hidden.
void AddVersion(ClientDataSet& cds) { cds.AddField("NRVERSAO", I).Visible = false; }

// The columns of cdsItemOrca after the supplier's kind of person, in order.
const Spec kItemColumns[] = {
    {"IDCHECK", S, 1, "Excluir"},
    {"CDFILIAL", S, 4, "", "", false},
    {"NRORCAEVENTO", S, 10, "", "", false},
    {"NRITEMORCEVE", S, 10, "Item", "", false},
    {"CDPRODUTO", S, 10, "Produto", "", false},
    {"CDARVPROD", S, 20, "Produto"},
    {"NMPRODUTO", S, 50, "Nome do Produto"},
    {"NMSUBGRPROD", S, 40, "Grupo", "", false},
    {"QTITEMORCEVE", F, 0, "Quantidade", kQuantity},
    {"QTADICORCEVE", F, 0, "Qt. Reserva", kQuantity},
    {"VRITEMORCEVE", F, 0, "Vr. Unitário", kMoney},
    {"SGUNIDADE", S, 10, "UN"},
    {"VRDESCITOREV", F, 0, "Vr. Desc.", kMoney},
    {"VRACREITOREV", F, 0, "Vr. Acres.", kMoney},
    {"CDGRTOTAPROD", S, 3, "Totalização"},
    {"NROPCAITOREV", S, 2, "Opção"},
    {"IDITOREVPROD", S, 1, "", "", false},
    {"NRSEQORCAEVE", S, 2, "", "", false},
};

// kItemTail is appended right after kItemColumns, so the item columns run from IDCHECK to
// IDCUSTOFIXO and then NRVERSAO.
const Spec kItemTail[] = {
    {"VRCUSTOTAL", F, 0, "Custo", kMoney},
    {"CDGRUPPRODREL", S, 10, "", "", false},
    {"CDSUBGRPRODREL", S, 10, "Grupo"},
    {"CDOPLIBPRORE", S, 12, "", "", false},
    {"CDSALAOEVEN", S, 3, "", "", false},
    {"DTLIBPRODORE", D, 0, "", "", false},
    {"VRCUSTOESTPROD", F, 0, "", "", false},
    {"NMFANTPRODOREV", S, 250, "Nome Fantasia do Produto"},
    {"TXOBSITEMOREV", S, 2000, "Observação"},
    {"NMRAZSOCFORN", S, 40, "Fornecedor"},
    {"NRINSJURFORN", S, 20, "Inscrição"},
    {"IDFATUITEMOREV", S, 1, "Faturar"},
    {"VRORIGITEMORCA", F, 0, "", "", false},
    {"IDTIPOPRODOREV", S, 1, "", "", false},
    {"CDDEPTPEDORC", S, 3, "", "", false},
    {"NRORDEMPRODORC", S, 3, "", "", false},
    {"NRORDRELORCA", S, 2, "", "", false},
    {"IDORIGITEM", S, 6, "", "", false},
    {"CDFORNECED", S, 21, "", "", false},
    {"IDCUSTOFIXO", S, 1, "Custo Fixo"},
};

// Only when withSupplierKind is true does the hidden IDTPIJURFORN come first. cdsItemOrca's column
// positions are then one further along than those of the auxiliary list.
void AddItemFields(ClientDataSet& cds, bool withSupplierKind) {
  if (withSupplierKind) cds.AddField("IDTPIJURFORN", S, 1).Visible = false;
  Add(cds, kItemColumns);
  Add(cds, kItemTail);
  AddVersion(cds);
}

// A line counts as named when it has a product code or a fancy name. An unnamed line gets a
// cleared total, so a blank line shows no amount.
void CalcItemLine(ClientDataSet& cds) {
  const bool named = !cds.FieldByName("CDPRODUTO").AsString().empty() ||
                     !cds.FieldByName("NMFANTPRODOREV").AsString().empty();
  Field& total = cds.FieldByName("ValorTotal");
  if (!named) {
    total.Clear();
    return;
  }
  total.SetValue(ItemLineTotal(cds.FieldByName("VRITEMORCEVE").AsFloat(), cds.FieldByName("QTITEMORCEVE").AsFloat(),
                               cds.FieldByName("VRDESCITOREV").AsFloat(),
                               cds.FieldByName("VRACREITOREV").AsFloat()));
}

}  // namespace

// The arguments go to LineTotalValue in the same order: price, quantity, discount, surcharge.
double ItemLineTotal(double price, double quantity, double discount, double surcharge) {
  return LineTotalValue(price, quantity, discount, surcharge);
}

// Only this list wires OnCalcFields to CalcItemLine, and only its ValorTotal gets the label "Valor
// Total".
void DefineItemOrcaFields(ClientDataSet& cds) {
  AddItemFields(cds, true);
  Field& total = cds.AddCalcField("ValorTotal", F);
  total.DisplayLabel = "Valor Total";
  total.DisplayFormat = kMoney;
  cds.OnCalcFields = CalcItemLine;
}

void DefineItemOrcaAuxFields(ClientDataSet& cds) {
  AddItemFields(cds, false);
  // The auxiliary list gets ValorTotal with the money format, but no OnCalcFields is set here.
  cds.AddCalcField("ValorTotal", F).DisplayFormat = kMoney;
}

void DefineTotalizacaoFields(ClientDataSet& cds) {
  const Spec specs[] = {{"CDGRTOTAPROD", S, 3, "Totalização"}, {"VRTOTAL", F, 0, "Valor", kMoney}};
  Add(cds, specs);
  // The index on the group code keeps totals listed by CDGRTOTAPROD.
  cds.SetIndexFieldNames("CDGRTOTAPROD");
}

void DefineOpcaoFields(ClientDataSet& cds) {
  const Spec specs[] = {{"NROPCAITOREV", S, 2, "Opção"}, {"VRTOTAL", F, 0, "Valor", kMoney}};
  Add(cds, specs);
  // The index on the option number keeps totals listed by NROPCAITOREV.
  cds.SetIndexFieldNames("NROPCAITOREV");
}

void DefineMaoObraFields(ClientDataSet& cds, bool withCheck) {
  // withCheck adds a leading IDCHECK column labelled "Excluir". VRPAGOMOBRA keeps a label and
  // money format but is hidden.
  if (withCheck) cds.AddField("IDCHECK", S, 1).DisplayLabel = "Excluir";
  const Spec specs[] = {
      {"CDFILIAL", S, 4, "", "", false},
      {"NRTURNO", S, 2, "Turno"},
      {"DSTURNO", S, 20, "Descrição do Turno"},
      {"NRORCAEVENTO", S, 10, "", "", false},
      {"NRSEQORCAEVE", S, 2, "", "", false},
      {"CDARVPROD", S, 20, "Mão de Obra"},
      {"CDPRODUTO", S, 10, "Mão de Obra", "", false},
      {"NMPRODUTO", S, 50, "Descrição da Mão de Obra"},
      {"QTPRODMOBRA", F, 0, "Quantidade", kQuantity},
      {"CDGRTOTAPROD", S, 3, "Totalizador"},
      {"VRCOBRMOBRA", F, 0, "Valor Cobrado", kMoney},
      {"VRPAGOMOBRA", F, 0, "Valor Pago", kMoney, false},
      {"VRORIGMOBRAORCA", F, 0, "", "", false},
      {"VRORIGPAGMOBRA", F, 0, "", "", false},
  };
  Add(cds, specs);
  AddVersion(cds);
}

// The visible hall columns come first and the hidden key and booking columns after them.
// VRCOBAGENSALAO is the column the confirmation sums into the quote's hall value.
void DefineSalaoEvenFields(ClientDataSet& cds) {
  const Spec specs[] = {
      {"CDSALAOEVEN", S, 3, "Código"},
      {"NMSALAOEVEN", S, 50, "Nome do Salão / Ambiente"},
      {"VRCOBAGENSALAO", F, 0, "Valor", kMoney},
      {"IDSITAGENSAL", S, 1, "Agendamento"},
      {"NRRESERSALAO", S, 2, "Nr. Reserva"},
      {"DTAGENDSALAO", D, 0, "", "", false},
      {"DTVALRESESAL", D, 0, "Validade"},
      {"CDFILIAL", S, 4, "", "", false},
      {"NRORCAEVENTO", S, 10, "", "", false},
      {"NRSEQORCAEVE", S, 2, "", "", false},
      {"CDOPERADOR", S, 12, "", "", false},
      {"QTHRDURASALEVEN", F, 0, "", "", false},
      {"HRINIUTILSALAO", S, 4, "", "", false},
      {"CDCLIENTE", S, 21, "", "", false},
      {"VRPEACRSALEV", F, 0, "", "", false},
      {"VRORIGSALAO", F, 0, "", "", false},
  };
  Add(cds, specs);
  AddVersion(cds);
}

void DefinePesqSalaoVuzFields(ClientDataSet& cds) {
  const Spec specs[] = {{"CDSALAOEVEN", S, 3, "Código"}, {"NMSALAOEVEN", S, 50, "Nome do Salão"}};
  Add(cds, specs);
}

void DefinePrazoPgtoFields(ClientDataSet& cds) {
  // Installments carry the due date, value, note, days and percentage visibly. The key and
  // NRPARCORCEVE are hidden.
  const Spec specs[] = {
      {"DTVENCPARCOREV", D, 0, "Vencimento"},
      {"VRPARCELAOREV", F, 0, "Valor", kMoney},
      {"DSOBSPARCOREV", S, 50, "Observação"},
      {"CDFILIAL", S, 4, "", "", false},
      {"NRORCAEVENTO", S, 10, "", "", false},
      {"NRSEQORCAEVE", S, 2, "", "", false},
      {"QTDIASPGTOREV", F, 0, "Prazo"},
      {"VRPERCPGTOREV", F, 0, "Percentual", "#0.00 %"},
      {"NRPARCORCEVE", S, 3, "", "", false},
  };
  Add(cds, specs);
  AddVersion(cds);
}

void DefineObsIntFields(ClientDataSet& cds) {
  // The internal note TXOBSINTOREV is a hidden memo next to the visible department columns.
  const Spec specs[] = {
      {"CDDEPTO", S, 3, "Código"},
      {"NMDEPTO", S, 30, "Nome do Departamento"},
      {"CDFILIAL", S, 4, "", "", false},
      {"NRORCAEVENTO", S, 10, "", "", false},
      {"TXOBSINTOREV", M, 0, "", "", false},
      {"NRSEQORCAEVE", S, 2, "", "", false},
  };
  Add(cds, specs);
  AddVersion(cds);
}

void DefineObsExtFields(ClientDataSet& cds) {
  // External observations hold only the key, one hidden memo and NRVERSAO.
  AddKey(cds);
  cds.AddField("TXOBSEXTOREV", M).Visible = false;
  AddVersion(cds);
}

void DefineEndeNovoClieFields(ClientDataSet& cds) {
  AddKey(cds);
  // These entries give only name, type and size. Only NRENDNOVOCLI is given the empty label, empty
  // format and false flag of a hidden column.
  const Spec specs[] = {
      {"NRINSJURORCA", S, 20},  {"IDTPINJUORCA", S, 1},  {"CDPAIS", S, 4},        {"SGESTADO", S, 2},
      {"CDMUNICIPIO", S, 4},    {"DSENDECLIORE", S, 50}, {"NMBAIRCLIORE", S, 30}, {"DSCOENDCLORE", S, 200},
      {"NRCEPCLIEORE", S, 15},  {"NRTELEXCLIOR", S, 25}, {"NRRAMACLIORE", S, 4},  {"NRTELECLIORE", S, 25},
      {"NRFAXCLIEORE", S, 25},  {"NMCONTCLIORE", S, 30}, {"NRTELECLIOR1", S, 25}, {"NRRAMACLIOR1", S, 4},
      {"CDBAIRRO", S, 10},      {"NRCELCLIORE1", S, 25}, {"NRTELERESOR1", S, 25}, {"DSPTOREFEORE", S, 30},
      {"DSEMAILCLOR1", S, 50},  {"DSEMAILCLOR2", S, 50}, {"NMPAIS", S, 30},       {"NMESTADO", S, 30},
      {"NMMUNICIPIO", S, 30},   {"NMBAIRRO", S, 50},     {"NMFANTCLIE", S, 50},   {"NMRAZSOCCLIE", S, 50},
      {"NRENDNOVOCLI", S, 3, "", "", false},
  };
  Add(cds, specs);
  AddVersion(cds);
}

void DefineInteclieOrevFields(ClientDataSet& cds) {
  AddKey(cds);
  const Spec specs[] = {
      {"CDINTECLIEOREV", S, 2},   {"NMINTECLIEOREV", S, 50}, {"DSCARGINCLOREV", S, 30},  {"IDTPINTECLOREV", S, 1},
      {"CDPAIS", S, 4},           {"SGESTADO", S, 2},        {"CDMUNICIPIO", S, 4},      {"DTNASCINCLOREV", D, 0},
      {"NRTEL1INCLOREV", S, 25},  {"NRRAM1INCLOREV", S, 4},  {"NRTEL2INCLOREV", S, 25},  {"NRRAM2INCLOREV", S, 4},
      {"NRFAXINCLOREV", S, 25},   {"IDENDEINCLOREV", S, 1},  {"DSENDEINCLOREV", S, 50},  {"NMBAIRINCLOREV", S, 30},
      {"NRCEPINCLOREV", S, 15},   {"DSEMAILICLOREV", S, 50}, {"NRCELULINCLOREV", S, 25}, {"NRTELREINCLOREV", S, 25},
      {"NMPAIS", S, 30},          {"NMMUNICIPIO", S, 30},
  };
  Add(cds, specs);
  AddVersion(cds);
}

void DefineCalcCustoFields(ClientDataSet& cds) {
  AddKey(cds);
  // The cost summary has no NRVERSAO. IDACIMAMETA is hidden beside the visible sale, cost and
  // percentage columns.
  const Spec specs[] = {
      {"CDDEPTO", S, 3, "Código"},        {"NMDEPTO", S, 30, "Departamento"}, {"VRVENDA", F, 0, "Venda", kMoney},
      {"VRCUSTO", F, 0, "Custo", kMoney}, {"VRPECUSTO", F, 0, "% Custo"},     {"VRPEMETACUSTO", F, 0, "% Meta"},
      {"IDACIMAMETA", S, 1, "", "", false},
  };
  Add(cds, specs);
}

void DefineLogAltItFields(ClientDataSet& cds) {
  AddKey(cds);
  // The item change log has the key but no NRVERSAO, and its entries carry no labels.
  const Spec specs[] = {
      {"NRITEMORCEVE", S, 10}, {"NRSEQLOGALT", I, 0},    {"DTULTATU", D, 0},       {"CDOPERADOR", S, 12},
      {"IDTPALTERACAO", S, 1}, {"CDPRODUTO", S, 10},     {"QTITEMANTERIOR", F, 0}, {"QTITEMATUAL", F, 0},
      {"VRITEMANTERIOR", F, 0}, {"VRITEMATUAL", F, 0},   {"DSALTERORCEVE", S, 200},
  };
  Add(cds, specs);
}

void DefineOperControleFields(ClientDataSet& cds) {
  // The operator control list has no quote key, only the operator and three codes.
  const Spec specs[] = {{"CDOPERADOR", S, 12},
                        {"CDPROCHABLANOPE", S, 30},
                        {"CDPROCHABAPROPE", S, 30},
                        {"CDPROCHABFECOPE", S, 30}};
  Add(cds, specs);
}

void DefineParamControleFields(ClientDataSet& cds) {
  const Spec specs[] = {{"CDPROCHABLANORE", S, 30}, {"CDPROCHABAPRORE", S, 30}, {"CDPROCHABFECORE", S, 30}};
  Add(cds, specs);
}

// The labels are passed in, so one two-column shape serves several product lookups.
void DefineProductListFields(ClientDataSet& cds, const char* codeLabel, const char* nameLabel) {
  const Spec specs[] = {{"CDARVPROD", S, 20, codeLabel}, {"NMPRODUTO", S, 50, nameLabel}};
  Add(cds, specs);
}

void DefineCursoFields(ClientDataSet& cds) {
  const Spec specs[] = {{"CDCURSO", S, 4, "Código"}, {"NMCURSO", S, 60, "Nome"}};
  Add(cds, specs);
}

void DefineCustoPesqProdFields(ClientDataSet& cds) {
  // Only CDARVPROD and NMPRODUTO are labelled. The other columns are given only name, type and
  // size.
  const Spec specs[] = {
      {"CDARVPROD", S, 20, "Código"}, {"NMPRODUTO", S, 50, "Nome"}, {"SGUNIDADE", S, 10},
      {"CDPRODESTO", S, 10},          {"CDPRODUTO", S, 10},        {"CDNVPRODUTO", S, 1},
      {"CDGRTOTAPROD", S, 3},         {"CDSALAOEVEN", S, 3},       {"VRPEDESCPRODORC", F, 0},
      {"NMFANTPRODUTO", S, 50},       {"CDDEPTPEDORC", S, 3},      {"IDTIPOPRODOREV", S, 1},
      {"IDPRODCUSFIXO", S, 1},
  };
  Add(cds, specs);
}

}  // namespace qev::module
