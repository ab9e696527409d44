/*
 * Defines the fixed field layouts (name, type, size, flags) that query results are reshaped into
 * before being sent to the quote screen. Small helpers build each FieldDef by type, and the
 * Branch, Number and Sequence helpers produce the three key columns that the detail layouts share.
 * Each public accessor builds its vector once, as a function-local static on the first call, and
 * then returns a reference to that same vector on every call. The order of entries in a vector is
 * the column order of the shaped packet. Only the layouts of stored rows end with Version().
 */
#include "server/methods/orca_festa_shapes.h"

namespace qev::server::orca {

namespace {

// String fields are the only ones that carry a width; flags default to none, so a plain S("X", n)
// is neither key nor fixed.
FieldDef S(const char* name, int size, unsigned flags = 0) { return {name, FieldType::String, size, flags}; }
// Float, DateTime and Memo fields always get size 0 and no flags, so none of them can be a key
// column.
FieldDef F(const char* name) { return {name, FieldType::Float, 0, 0}; }
FieldDef D(const char* name) { return {name, FieldType::DateTime, 0, 0}; }
FieldDef M(const char* name) { return {name, FieldType::Memo, 0, 0}; }
// Appended as the last field of every layout that holds stored rows; the query-only layouts such
// as totals, departments and parameters leave it out.
FieldDef Version() { return {"NRVERSAO", FieldType::Integer, 0, 0}; }

// The quote key as every detail list carries it.
FieldDef Branch() { return S("CDFILIAL", 4, kFieldKey); }
// Ten-character string, marked as key together with Branch() and Sequence().
FieldDef Number() { return S("NRORCAEVENTO", 10, kFieldKey); }
// The flags are OR-ed, so this column is both key and fixed, unlike the other two key helpers,
// which are key only.
FieldDef Sequence() { return S("NRSEQORCAEVE", 2, kFieldKey | kFieldFixed); }

}  // namespace

// Built once, on the first call; later calls return the same vector, so callers may keep the
// reference for the life of the program.
const Fields& QuoteFields() {
  static const Fields fields = {
      // Identification and state.
      Branch(), Number(), Sequence(), S("IDTPORCAEVEN", 1, kFieldFixed), S("IDSITUORCEVE", 1),
      S("IDORCAFILHODISTRATO", 1), S("DSTITUORCEVE", 100), D("DTINCLORCEVE"), S("CDOPEINCOREV", 12),
      S("NMOPERADOR", 40), D("DTVALIORCEVE"), S("CDALTEORCEVE", 30), S("CDOPEJUSTORC", 12),
      // Seller chain.
      S("CDVENDEDOR", 4), S("NMFANVEN", 50), S("CDSUPVENDEDOR", 4), S("NMFANSUP", 50), S("CDGERVENDEDOR", 4),
      S("NMFANGER", 50), S("CDVENDAPROVCOM", 4),
      // Client.
      S("IDSITCLIOREV", 1), S("CDCLIENTE", 21), S("NMFANTCLIE", 50), S("NRINSJURCLIE", 20), S("IDTPIJURCLIE", 1),
      S("NMCLIEORCEVE", 50), S("CDCLICONTORC", 21), S("CDINTECLIE", 2), S("NMINTECLIE", 50), S("CDTIPOCONT", 2),
      S("NMTIPOCONT", 30), F("QTCONTRATANTE"),
      // Event.
      S("CDTIPOEVENTO", 3), S("NMTIPOEVENTO", 30), S("CDTPSERVEVEN", 3), S("NMTPSERVEVEN", 30), D("DTEVENTO"),
      F("QTHREVENTO"), F("HORAINISERV"), F("QTCONVORCEVE"), F("QTADULORCEVE"), F("QTCRIAORCEVE"),
      F("NRDIASALTCONVORE"), F("VRUNITCONVEVE"), F("VRCONVEXTADU"), F("VRCONVEXTCRI"), F("VRPEREALOREV"),
      S("CDESCOLA", 10), S("NMESCOLA", 40), S("CDCURSO", 4), S("NMCURSO", 60), D("DTCONCLCURSO"),
      S("CDSALAOEVEN", 3), S("NMSALAOEVEN", 50), F("VRSALAORCEVE"), F("VRPEACRSALEV"), S("CDTPRECEOREV", 2),
      S("NMTPRECEOREV", 50),
      // Delivery address.
      S("IDENDENTOREV", 1), S("CDPAIS", 4), S("NMPAIS", 30), S("SGESTADO", 2), S("NMESTADO", 30),
      S("CDMUNICIPIO", 4), S("NMMUNICIPIO", 30), S("CDBAIRRO", 10), S("NMBAIRRO", 50), S("NMBAIENTOREV", 30),
      S("DSENDENTOREV", 50), S("DSCOMPENDORCEVE", 200), S("DSREFENDOREV", 50),
      // Prices and totals.
      S("CDPRECOBASE", 2), S("DSPRECOBASE", 30), S("CDPREBAMOBRA", 2), S("CDMODPGTO", 5), S("DSMODPGTO", 100),
      F("VRDESCORCEVE"), F("VRACREORCEVE"), F("VRTOTALOREV"), S("IDUTILCUSTOFIXOORCA", 1), F("VRPEJUROSEVENTO"),
      F("VRJUROSEVENTO"), S("IDTPPGTOOREV", 1),
      // Payment terms.
      S("IDTPFORMPGTOREV", 1), S("CDFORMPGTO", 2), S("NMFORMPGTO", 30), F("NRDIAPGTOREV"), F("QTPARCPGTOREV"),
      S("IDMESINIPGTOREV", 1),
      Version()};
  // Only the three key helpers carry flags here, plus the fixed IDTPORCAEVEN, so the row key is
  // branch, number and sequence.
  return fields;
}

// No field has a flag and there is no Version(), so this layout holds parameter values rather than
// an editable stored row.
const Fields& QuoteParamFields() {
  static const Fields fields = {
      S("IDETAPENDCLIINF", 1), S("IDORCFILHORETRO", 1), S("NRLIMLANORCFIL", 2), S("IDETAPENDENTINF", 1),
      F("QTDIAVALORCA"), S("CDMODPGMOBRA", 5), S("CDPREBAMOBRA", 2), S("DSPRECOMAOOBRA", 30),
      S("DSMODPGTO", 100), S("CDGRPRODRELORCA", 10), S("CDGRPRODKITORCA", 10), S("CDGROPEPROPRAZO", 2),
      F("VRPELIMITEOREV"), S("CDPBASEITEM", 2), S("DSPRECOITEM", 30), S("IDORIGPRUNITORE", 1),
      S("CDTIPOCUSTO", 2), S("IDTPPRODPEDOREV", 1), F("QTDIASRESSAL"), F("QTDIASVALANTEVE"),
      F("QTDIASVALPOSEVE"), S("IDVALESTLANOREV", 1), S("CDTPINDICE", 1), S("IDPERVALOR", 1), S("CDINDICE", 4),
      S("IDTPTRATDESCORE", 1), S("IDUTAPROVCOMORE", 1), F("VRPERCENTDESIST"), S("IDVERIFPRECOFORN", 1),
      S("IDINCSALAORCFILHO", 1), S("IDINCSALAOLANCORCA", 1)};
  return fields;
}

// Four columns form the key: branch, number, the item's own NRITEMORCEVE and the sequence. IDCHECK
// here is fixed, which it is not in LabourFields.
const Fields& ItemFields() {
  static const Fields fields = {
      S("IDTPIJURFORN", 1), S("IDCHECK", 1, kFieldFixed), Branch(), Number(), S("NRITEMORCEVE", 10, kFieldKey),
      S("CDPRODUTO", 10), S("CDARVPROD", 20), S("NMPRODUTO", 50), S("NMSUBGRPROD", 40), F("QTITEMORCEVE"),
      F("QTADICORCEVE"), F("VRITEMORCEVE"), S("SGUNIDADE", 10), F("VRDESCITOREV"), F("VRACREITOREV"),
      S("CDGRTOTAPROD", 3), S("NROPCAITOREV", 2), S("IDITOREVPROD", 1), Sequence(), F("VRCUSTOTAL"),
      S("CDGRUPPRODREL", 10), S("CDSUBGRPRODREL", 10), S("CDOPLIBPRORE", 12), S("CDSALAOEVEN", 3),
      D("DTLIBPRODORE"), F("VRCUSTOESTPROD"), S("NMFANTPRODOREV", 250), S("TXOBSITEMOREV", 2000),
      S("NMRAZSOCFORN", 40), S("NRINSJURFORN", 20), S("IDFATUITEMOREV", 1), F("VRORIGITEMORCA"),
      S("IDTIPOPRODOREV", 1), S("CDDEPTPEDORC", 3), S("NRORDEMPRODORC", 3), S("NRORDRELORCA", 2),
      S("IDORIGITEM", 6), S("CDFORNECED", 21), S("IDCUSTOFIXO", 1), Version()};
  return fields;
}

// Two columns, neither flagged as key: one total per CDGRTOTAPROD.
const Fields& GroupTotalFields() {
  static const Fields fields = {S("CDGRTOTAPROD", 3), F("VRTOTAL")};
  return fields;
}

// Same shape as GroupTotalFields, but keyed by option number instead of group.
const Fields& OptionTotalFields() {
  static const Fields fields = {S("NROPCAITOREV", 2), F("VRTOTAL")};
  return fields;
}

// Five columns are flagged as key: branch, NRTURNO, number, sequence and CDPRODUTO, so one product
// can appear once per shift of a quote.
const Fields& LabourFields() {
  static const Fields fields = {
      S("IDCHECK", 1), Branch(), S("NRTURNO", 2, kFieldKey), S("DSTURNO", 20), Number(), Sequence(),
      S("CDARVPROD", 20), S("CDPRODUTO", 10, kFieldKey), S("NMPRODUTO", 50), F("QTPRODMOBRA"),
      S("CDGRTOTAPROD", 3), F("VRCOBRMOBRA"), F("VRPAGOMOBRA"), F("VRORIGMOBRAORCA"), F("VRORIGPAGMOBRA"),
      Version()};
  return fields;
}

// The key is the hall code together with the quote key, so each hall appears once per quote.
const Fields& HallFields() {
  static const Fields fields = {
      S("CDSALAOEVEN", 3, kFieldKey), S("NMSALAOEVEN", 50), F("VRCOBAGENSALAO"), S("IDSITAGENSAL", 1),
      S("NRRESERSALAO", 2), D("DTAGENDSALAO"), D("DTVALRESESAL"), Branch(), Number(), Sequence(),
      S("CDOPERADOR", 12), F("QTHRDURASALEVEN"), S("HRINIUTILSALAO", 4), S("CDCLIENTE", 21), F("VRPEACRSALEV"),
      F("VRORIGSALAO"), Version()};
  return fields;
}

// NRPARCORCEVE is the last key column, and it is what tells apart the installments of one quote.
const Fields& InstallmentFields() {
  static const Fields fields = {
      D("DTVENCPARCOREV"), F("VRPARCELAOREV"), S("DSOBSPARCOREV", 50), Branch(), Number(), Sequence(),
      F("QTDIASPGTOREV"), F("VRPERCPGTOREV"), S("NRPARCORCEVE", 3, kFieldKey), Version()};
  return fields;
}

// The observation text is a Memo, so it has no declared width, unlike the String fields.
const Fields& InternalObsFields() {
  static const Fields fields = {S("CDDEPTO", 3, kFieldKey), S("NMDEPTO", 30), Branch(), Number(),
                                M("TXOBSINTOREV"), Sequence(), Version()};
  return fields;
}

// The key is the quote key alone, so this layout expects at most one external observation row per
// quote.
const Fields& ExternalObsFields() {
  static const Fields fields = {Branch(), Number(), Sequence(), M("TXOBSEXTOREV"), Version()};
  return fields;
}

// NRENDNOVOCLI, near the end, is the only key column besides the quote key.
const Fields& NewClientAddressFields() {
  static const Fields fields = {
      Branch(), Number(), Sequence(), S("NRINSJURORCA", 20), S("IDTPINJUORCA", 1), S("CDPAIS", 4),
      S("SGESTADO", 2), S("CDMUNICIPIO", 4), S("DSENDECLIORE", 50), S("NMBAIRCLIORE", 30),
      S("DSCOENDCLORE", 200), S("NRCEPCLIEORE", 15), S("NRTELEXCLIOR", 25), S("NRRAMACLIORE", 4),
      S("NRTELECLIORE", 25), S("NRFAXCLIEORE", 25), S("NMCONTCLIORE", 30), S("NRTELECLIOR1", 25),
      S("NRRAMACLIOR1", 4), S("CDBAIRRO", 10), S("NRCELCLIORE1", 25), S("NRTELERESOR1", 25),
      S("DSPTOREFEORE", 30), S("DSEMAILCLOR1", 50), S("DSEMAILCLOR2", 50), S("NMPAIS", 30), S("NMESTADO", 30),
      S("NMMUNICIPIO", 30), S("NMBAIRRO", 50), S("NMFANTCLIE", 50), S("NMRAZSOCCLIE", 50),
      S("NRENDNOVOCLI", 3, kFieldKey), Version()};
  return fields;
}

// CDINTECLIEOREV tells apart the interlocutors of one quote.
const Fields& InterlocutorFields() {
  static const Fields fields = {
      Branch(), Number(), Sequence(), S("CDINTECLIEOREV", 2, kFieldKey), S("NMINTECLIEOREV", 50),
      S("DSCARGINCLOREV", 30), S("IDTPINTECLOREV", 1), S("CDPAIS", 4), S("SGESTADO", 2), S("CDMUNICIPIO", 4),
      D("DTNASCINCLOREV"), S("NRTEL1INCLOREV", 25), S("NRRAM1INCLOREV", 4), S("NRTEL2INCLOREV", 25),
      S("NRRAM2INCLOREV", 4), S("NRFAXINCLOREV", 25), S("IDENDEINCLOREV", 1), S("DSENDEINCLOREV", 50),
      S("NMBAIRINCLOREV", 30), S("NRCEPINCLOREV", 15), S("DSEMAILICLOREV", 50), S("NRCELULINCLOREV", 25),
      S("NRTELREINCLOREV", 25), S("NMPAIS", 30), S("NMMUNICIPIO", 30), Version()};
  return fields;
}

// Keyed per department within a quote, with no Version(), so these rows are computed and never
// saved back through this layout.
const Fields& DepartmentCostFields() {
  static const Fields fields = {Branch(), Number(), Sequence(), S("CDDEPTO", 3, kFieldKey), S("NMDEPTO", 30),
                                F("VRVENDA"), F("VRCUSTO"), F("VRPECUSTO"), F("VRPEMETACUSTO"),
                                S("IDACIMAMETA", 1)};
  return fields;
}

// Three columns, keyed by department code alone.
const Fields& DepartmentFields() {
  static const Fields fields = {S("CDDEPTO", 3, kFieldKey), S("NMDEPTO", 30), F("VRPEMETACUSTO")};
  return fields;
}

// CDCLIENTE is the only key column, so this layout identifies client addresses by client code
// alone, without the quote key.
const Fields& ClientAddressFields() {
  static const Fields fields = {
      S("DSCOMPENDCLI", 200), S("DSPTOREFECLI", 30), S("DSENDECLIE", 50), S("CDPAIS", 4), S("NMPAIS", 30),
      S("SGESTADO", 2), S("NMESTADO", 30), S("CDMUNICIPIO", 4), S("NMMUNICIPIO", 30), S("CDBAIRRO", 10),
      S("NMBAIRRO", 50), S("CDCLIENTE", 21, kFieldKey), S("IDTPENDECLIE", 1)};
  return fields;
}

// No key and no Version: five event columns read from the main quote.
const Fields& MainQuoteEventFields() {
  static const Fields fields = {D("DTEVENTO"), S("CDTIPOEVENTO", 3), S("CDTPSERVEVEN", 3), F("QTHREVENTO"),
                                S("CDTPRECEOREV", 2)};
  return fields;
}

// A single unflagged column.
const Fields& FixedCostFields() {
  static const Fields fields = {S("IDUTILCUSTOFIXOORCA", 1)};
  return fields;
}

// Same column name as Sequence(), but declared here with no key or fixed flags.
const Fields& HighestSequenceFields() {
  static const Fields fields = {S("NRSEQORCAEVE", 2)};
  return fields;
}

// Carries the quote key through the shared helpers but has no Version().
const Fields& SuggestedItemFields() {
  static const Fields fields = {Branch(), Number(), Sequence(), S("CDPRODUTO", 10)};
  return fields;
}

}  // namespace qev::server::orca
