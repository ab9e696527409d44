/*
 * Describes the columns of the quote record and of the quote parameters as field tables that
 * fw::DefineFields turns into dataset fields. For the quote record it then adds the calculated
 * CLIENTE and NMORCA, which CalcQuoteFields fills from the client and number fields through
 * QuoteClientName and QuoteDisplayName. It shows only the list columns in the grid, sets display
 * formats and attaches display handlers. The handlers hold copies of the functions in
 * QuoteRecordTexts, so the struct passed in need not outlive the call.
 */
#include "module/quote/quote_record.h"

#include "framework/dataset/field_table.h"

namespace qev::module {
namespace {

using fw::ClientDataSet;
using fw::FieldSpec;

// One-letter aliases keep the field tables below in aligned columns.
constexpr FieldType S = FieldType::String;
constexpr FieldType F = FieldType::Float;
constexpr FieldType D = FieldType::DateTime;
constexpr FieldType I = FieldType::Integer;

// Columns of cdsOrcaFesta in their order.
const FieldSpec kQuoteFields[] = {
    // Identification and state
    {"CDFILIAL", S, 4, ""},
    {"NRORCAEVENTO", S, 10, "Nr. Orçamento"},
    {"NRSEQORCAEVE", S, 2, "Seq."},
    {"IDTPORCAEVEN", S, 1, ""},
    {"IDSITUORCEVE", S, 1, "Situação"},
    {"IDORCAFILHODISTRATO", S, 1, ""},
    {"DSTITUORCEVE", S, 100, "Título do Orçamento"},
    {"DTINCLORCEVE", D, 0, "Inclusão"},
    {"CDOPEINCOREV", S, 12, ""},
    {"NMOPERADOR", S, 40, ""},
    {"DTVALIORCEVE", D, 0, ""},
    {"CDALTEORCEVE", S, 30, ""},
    {"CDOPEJUSTORC", S, 12, ""},
    // Seller chain
    {"CDVENDEDOR", S, 4, ""},
    {"NMFANVEN", S, 50, ""},
    {"CDSUPVENDEDOR", S, 4, ""},
    {"NMFANSUP", S, 50, ""},
    {"CDGERVENDEDOR", S, 4, ""},
    {"NMFANGER", S, 50, ""},
    {"CDVENDAPROVCOM", S, 4, ""},
    // Client
    {"IDSITCLIOREV", S, 1, ""},
    {"CDCLIENTE", S, 21, ""},
    {"NMFANTCLIE", S, 50, "Cliente"},
    {"NRINSJURCLIE", S, 20, ""},
    {"IDTPIJURCLIE", S, 1, ""},
    {"NMCLIEORCEVE", S, 50, "Novo Cliente"},
    {"CDCLICONTORC", S, 21, ""},
    {"CDINTECLIE", S, 2, ""},
    {"NMINTECLIE", S, 50, ""},
    {"CDTIPOCONT", S, 2, ""},
    {"NMTIPOCONT", S, 30, ""},
    {"QTCONTRATANTE", F, 0, "Contratantes"},
    // Event
    {"CDTIPOEVENTO", S, 3, ""},
    {"NMTIPOEVENTO", S, 30, "Evento"},
    {"CDTPSERVEVEN", S, 3, ""},
    {"NMTPSERVEVEN", S, 30, "Serviço"},
    {"DTEVENTO", D, 0, "Data do Evento "},
    {"QTHREVENTO", F, 0, ""},
    {"HORAINISERV", F, 0, ""},
    {"QTCONVORCEVE", F, 0, "Nr. Convidados"},
    {"QTADULORCEVE", F, 0, "Adultos"},
    {"QTCRIAORCEVE", F, 0, "Crianças"},
    {"NRDIASALTCONVORE", F, 0, "Nr. de dias para Alterar Convidados"},
    {"VRUNITCONVEVE", F, 0, "Vr. Unit. do Convidado"},
    {"VRCONVEXTADU", F, 0, ""},
    {"VRCONVEXTCRI", F, 0, ""},
    {"VRPEREALOREV", F, 0, ""},
    {"CDESCOLA", S, 10, ""},
    {"NMESCOLA", S, 40, ""},
    {"CDCURSO", S, 4, ""},
    {"NMCURSO", S, 60, ""},
    {"DTCONCLCURSO", D, 0, ""},
    {"CDSALAOEVEN", S, 3, ""},
    {"NMSALAOEVEN", S, 50, ""},
    {"VRSALAORCEVE", F, 0, ""},
    {"VRPEACRSALEV", F, 0, ""},
    {"CDTPRECEOREV", S, 2, ""},
    {"NMTPRECEOREV", S, 50, ""},
    // Delivery address
    {"IDENDENTOREV", S, 1, ""},
    {"CDPAIS", S, 4, ""},
    {"NMPAIS", S, 30, ""},
    {"SGESTADO", S, 2, ""},
    {"NMESTADO", S, 30, ""},
    {"CDMUNICIPIO", S, 4, ""},
    {"NMMUNICIPIO", S, 30, ""},
    {"CDBAIRRO", S, 10, ""},
    {"NMBAIRRO", S, 50, ""},
    {"NMBAIENTOREV", S, 30, ""},
    {"DSENDENTOREV", S, 50, ""},
    {"DSCOMPENDORCEVE", S, 200, ""},
    {"DSREFENDOREV", S, 50, ""},
    // Prices and totals
    {"CDPRECOBASE", S, 2, ""},
    {"DSPRECOBASE", S, 30, ""},
    {"CDPREBAMOBRA", S, 2, ""},
    {"CDMODPGTO", S, 5, ""},
    {"DSMODPGTO", S, 100, ""},
    {"VRDESCORCEVE", F, 0, ""},
    {"VRACREORCEVE", F, 0, ""},
    {"VRTOTALOREV", F, 0, ""},
    {"IDUTILCUSTOFIXOORCA", S, 1, ""},
    {"VRPEJUROSEVENTO", F, 0, ""},
    {"VRJUROSEVENTO", F, 0, ""},
    {"IDTPPGTOOREV", S, 1, ""},
    // Payment terms
    {"IDTPFORMPGTOREV", S, 1, ""},
    {"CDFORMPGTO", S, 2, ""},
    {"NMFORMPGTO", S, 30, ""},
    {"NRDIAPGTOREV", F, 0, ""},
    {"QTPARCPGTOREV", F, 0, ""},
    {"IDMESINIPGTOREV", S, 1, ""},
    // Row version the server checks when the quote's change set is applied.
    {"NRVERSAO", I, 0, ""},
};

// Columns of cdsParamOrca that the screen reads by FieldByName, such as IDORIGPRUNITORE for the
// item page layout and IDUTAPROVCOMORE for the approval colours.
const FieldSpec kParamFields[] = {
    {"IDETAPENDCLIINF", S, 1, ""},   {"IDORCFILHORETRO", S, 1, ""},   {"NRLIMLANORCFIL", S, 2, ""},
    {"IDETAPENDENTINF", S, 1, ""},   {"QTDIAVALORCA", F, 0, ""},      {"CDMODPGMOBRA", S, 5, ""},
    {"CDPREBAMOBRA", S, 2, ""},      {"DSPRECOMAOOBRA", S, 30, ""},   {"DSMODPGTO", S, 100, ""},
    {"CDGRPRODRELORCA", S, 10, ""},  {"CDGRPRODKITORCA", S, 10, ""},  {"CDGROPEPROPRAZO", S, 2, ""},
    {"VRPELIMITEOREV", F, 0, ""},    {"CDPBASEITEM", S, 2, ""},       {"DSPRECOITEM", S, 30, ""},
    {"IDORIGPRUNITORE", S, 1, ""},   {"CDTIPOCUSTO", S, 2, ""},       {"IDTPPRODPEDOREV", S, 1, ""},
    {"QTDIASRESSAL", F, 0, ""},      {"QTDIASVALANTEVE", F, 0, ""},   {"QTDIASVALPOSEVE", F, 0, ""},
    {"IDVALESTLANOREV", S, 1, ""},   {"CDTPINDICE", S, 1, ""},        {"IDPERVALOR", S, 1, ""},
    {"CDINDICE", S, 4, ""},          {"IDTPTRATDESCORE", S, 1, ""},   {"IDUTAPROVCOMORE", S, 1, ""},
    {"VRPERCENTDESIST", F, 0, ""},   {"IDVERIFPRECOFORN", S, 1, ""},  {"IDINCSALAORCFILHO", S, 1, ""},
    {"IDINCSALAOLANCORCA", S, 1, ""},
};

// Columns shown in the list grid, in order; every other field is hidden there.
const char* const kListColumns[] = {"NRORCAEVENTO", "NRSEQORCAEVE", "CLIENTE",      "IDSITUORCEVE", "NMTIPOEVENTO",
                                    "DTEVENTO",     "NMTPSERVEVEN", "DTINCLORCEVE", "DSTITUORCEVE"};

// A linear search of kListColumns by exact, case-sensitive name.
bool IsListColumn(const std::string& name) {
  for (const char* c : kListColumns) {
    if (name == c) return true;
  }
  return false;
}

// Fills both calculated fields of the current row, CLIENTE first because NMORCA is built from it;
// a registered client ("C") with the trade name Alfa on quote 12, sequence 02 gives "12/02 -
// Alfa".
void CalcQuoteFields(ClientDataSet& cds) {
  const std::string client =
      QuoteClientName(cds.FieldByName("IDSITCLIOREV").AsString(), cds.FieldByName("NMFANTCLIE").AsString(),
                      cds.FieldByName("NMCLIEORCEVE").AsString());
  cds.FieldByName("CLIENTE").SetValue(client);
  cds.FieldByName("NMORCA").SetValue(QuoteDisplayName(cds.FieldByName("NRORCAEVENTO").AsString(),
                                                      cds.FieldByName("NRSEQORCAEVE").AsString(), client));
}

}  // namespace

std::string QuoteClientName(const std::string& idSitClient, const std::string& tradeName,
                            const std::string& newClientName) {
  // Only "C" picks the trade name; any other value, an empty one included, picks the new client's
  // name.
  return idSitClient == "C" ? tradeName : newClientName;
}

std::string QuoteDisplayName(const std::string& number, const std::string& sequence, const std::string& client) {
  // The main sequence "00" shows the number alone: "12", "00", "Alfa" give "12 - Alfa"; an empty
  // client still leaves the trailing " - ".
  std::string shown = sequence == "00" ? number : number + "/" + sequence;
  return shown + " - " + client;
}

void DefineOrcaFestaFields(ClientDataSet& cds, const QuoteRecordTexts& texts) {
  // The stored fields are defined before the calculated ones, so their order follows kQuoteFields
  // and CLIENTE and NMORCA come last.
  fw::DefineFields(cds, kQuoteFields);
  cds.AddCalcField("CLIENTE", FieldType::String, 50).DisplayLabel = "Cliente";
  cds.AddCalcField("NMORCA", FieldType::String, 80);
  cds.OnCalcFields = CalcQuoteFields;

  // Runs after the calculated fields exist, so CLIENTE is shown in the list while NMORCA is
  // hidden, like every field outside kListColumns.
  for (const auto& f : cds.Fields()) f->Visible = IsListColumn(f->FieldName());
  cds.FieldByName("VRUNITCONVEVE").DisplayFormat = "#,##0.00";
  // The list shows the event's day and hour, and the day of inclusion.
  cds.FieldByName("DTEVENTO").DisplayFormat = "dd/mm/yyyy hh:nn";
  cds.FieldByName("DTINCLORCEVE").DisplayFormat = "dd/mm/yyyy";

  // Copied so that the lambda owns the function instead of referring to the caller's texts.
  auto situationText = texts.situationText;
  cds.FieldByName("IDSITUORCEVE").OnGetText = [situationText](fw::Field& f, std::string& text, bool display) {
    // The catalogue text replaces the code only for display; edit text, or a missing
    // situationText, gives the raw code.
    text = display && situationText ? situationText(f.AsString()) : f.AsString();
  };
  cds.FieldByName("IDTPFORMPGTOREV").OnGetText = [](fw::Field& f, std::string& text, bool) {
    // An empty payment mode reads as "E", the same default MostraFormaPgto gives it.
    text = f.AsString().empty() ? "E" : f.AsString();
  };
  auto masked = texts.maskedTaxNumber;
  cds.FieldByName("NRINSJURCLIE").OnGetText = [masked](fw::Field& f, std::string& text, bool display) {
    // The mask depends on the person kind IDTPIJURCLIE of the same record; without a mask function
    // the digits are shown as stored.
    const std::string kind = f.DataSet().FieldByName("IDTPIJURCLIE").AsString();
    text = display && masked ? masked(kind, f.AsString()) : f.AsString();
  };
}

// The parameters need only their table: no calculated fields or handlers.
void DefineParamOrcaFields(ClientDataSet& cds) { fw::DefineFields(cds, kParamFields); }

}  // namespace qev::module
