// The quotes: header, the eight detail lists and the item change log.
#include "db/schema_tables.h"

namespace qev::db {

namespace {

// Every detail list carries the quote key and goes with its quote.
TableSpec Detail(std::string name) {
  // Detail only adds the reference to the quote. Each caller still declares CDFILIAL, NRORCAEVENTO
  // and NRSEQORCAEVE itself, first in its Cols list, so the reference's columns exist in the
  // table.
  TableSpec t = Table(std::move(name));
  t.Ref({"CDFILIAL", "NRORCAEVENTO", "NRSEQORCAEVE"}, "ORCAEVENTO", true);
  return t;
}

// ORCAEVENTO is the parent that every Detail table references. Its columns are split across
// several Cols calls, one per topic. Names sit beside their codes (NMFANVEN beside CDVENDEDOR,
// NMTIPOEVENTO beside CDTIPOEVENTO) with no Ref to the registers, so the quote keeps its own copy
// of each name.
TableSpec Header() {
  TableSpec t = Table("ORCAEVENTO");
  // Identification and state.
  t.Cols({S("CDFILIAL", 4), S("NRORCAEVENTO", 10), S("NRSEQORCAEVE", 2), S("IDTPORCAEVEN", 1),
          S("IDSITUORCEVE", 1), S("IDORCAFILHODISTRATO", 1), S("IDORCAPADRAO", 1), S("DSTITUORCEVE", 100),
          D("DTINCLORCEVE"), S("CDOPEINCOREV", 12), S("NMOPERADOR", 40), D("DTVALIORCEVE"), S("CDALTEORCEVE", 30),
          S("CDOPEJUSTORC", 12)});
  // Seller chain.
  t.Cols({S("CDVENDEDOR", 4), S("NMFANVEN", 50), S("SGVENDORCEVE", 2), S("CDSUPVENDEDOR", 4), S("NMFANSUP", 50),
          S("CDGERVENDEDOR", 4), S("NMFANGER", 50), S("CDVENDAPROVCOM", 4)});
  // Client.
  t.Cols({S("IDSITCLIOREV", 1), S("CDCLIENTE", 21), S("NMFANTCLIE", 50), S("NRINSJURCLIE", 20),
          S("IDTPIJURCLIE", 1), S("NMCLIEORCEVE", 50), S("CDCLICONTORC", 21), S("CDINTECLIE", 2),
          S("NMINTECLIE", 50), S("CDTIPOCONT", 2), S("NMTIPOCONT", 30), F("QTCONTRATANTE")});
  // Event.
  t.Cols({S("CDTIPOEVENTO", 3), S("NMTIPOEVENTO", 30), S("CDTPSERVEVEN", 3), S("NMTPSERVEVEN", 30),
          D("DTEVENTO"), F("QTHREVENTO"), F("HORAINISERV"), F("QTCONVORCEVE"), F("QTADULORCEVE"),
          F("QTCRIAORCEVE"), F("NRDIASALTCONVORE"), F("VRUNITCONVEVE"), F("VRCONVEXTADU"), F("VRCONVEXTCRI"),
          F("VRPEREALOREV"), S("CDESCOLA", 10), S("NMESCOLA", 40), S("CDCURSO", 4), S("NMCURSO", 60),
          D("DTCONCLCURSO"), S("CDSALAOEVEN", 3), S("NMSALAOEVEN", 50), F("VRSALAORCEVE"), F("VRPEACRSALEV"),
          S("CDTPRECEOREV", 2), S("NMTPRECEOREV", 50)});
  // Delivery address.
  t.Cols({S("IDENDENTOREV", 1), S("CDPAIS", 4), S("NMPAIS", 30), S("SGESTADO", 2), S("NMESTADO", 30),
          S("CDMUNICIPIO", 4), S("NMMUNICIPIO", 30), S("CDBAIRRO", 10), S("NMBAIRRO", 50), S("NMBAIENTOREV", 30),
          S("DSENDENTOREV", 50), S("DSCOMPENDORCEVE", 200), S("DSREFENDOREV", 50)});
  // Prices, totals and payment terms.
  t.Cols({S("CDPRECOBASE", 2), S("DSPRECOBASE", 30), S("CDPREBAMOBRA", 2), S("CDMODPGTO", 5), S("DSMODPGTO", 100),
          F("VRDESCORCEVE"), F("VRACREORCEVE"), F("VRTOTALOREV"), S("IDUTILCUSTOFIXOORCA", 1),
          F("VRPEJUROSEVENTO"), F("VRJUROSEVENTO"), S("IDTPPGTOOREV", 1), S("IDTPFORMPGTOREV", 1),
          S("CDFORMPGTO", 2), S("NMFORMPGTO", 30), F("NRDIAPGTOREV"), F("QTPARCPGTOREV"), S("IDMESINIPGTOREV", 1)});
  // DTULTATU is declared in its own call, after every topic group.
  t.Cols({D("DTULTATU")});
  // Versioned is called on the header and on each Detail table, but not on LOGALTITORCA.
  t.Versioned();
  // This three-column key is what Detail references, so every detail list points at it.
  t.Key({"CDFILIAL", "NRORCAEVENTO", "NRSEQORCAEVE"});
  // The date and situation indexes both lead with CDFILIAL, so they serve one branch's quotes by
  // event date or by situation. The client index has no branch column and spans all branches.
  t.Index("IX_ORCAEVENTO_DATA", {"CDFILIAL", "DTEVENTO"});
  t.Index("IX_ORCAEVENTO_SITUACAO", {"CDFILIAL", "IDSITUORCEVE"});
  t.Index("IX_ORCAEVENTO_CLIENTE", {"CDCLIENTE"});
  return t;
}

// Items are numbered by NRITEMORCEVE within a quote. CDPRODUTO is not in the key, so one product
// may fill several items. IX_ITORCAEVENTO_PRODUTO finds a product's items across all quotes.
TableSpec Items() {
  TableSpec t = Detail("ITORCAEVENTO");
  t.Cols({S("CDFILIAL", 4), S("NRORCAEVENTO", 10), S("NRSEQORCAEVE", 2), S("NRITEMORCEVE", 10),
          S("CDPRODUTO", 10), S("CDARVPROD", 20), S("NMPRODUTO", 50), S("NMFANTPRODOREV", 250), S("SGUNIDADE", 10),
          F("QTITEMORCEVE"), F("QTADICORCEVE"), F("VRITEMORCEVE"), F("VRDESCITOREV"), F("VRACREITOREV"),
          F("VRCUSTOTAL"), F("VRCUSTOESTPROD"), F("VRORIGITEMORCA"), S("CDGRTOTAPROD", 3), S("NROPCAITOREV", 2),
          S("IDITOREVPROD", 1), S("CDGRUPPRODREL", 10), S("CDSUBGRPRODREL", 10), S("NMSUBGRPROD", 40),
          S("CDOPLIBPRORE", 12), D("DTLIBPRODORE"), S("CDSALAOEVEN", 3), S("TXOBSITEMOREV", 2000),
          S("IDTPIJURFORN", 1), S("CDFORNECED", 21), S("NRINSJURFORN", 20), S("NMRAZSOCFORN", 40),
          S("IDFATUITEMOREV", 1), S("IDTIPOPRODOREV", 1), S("CDDEPTPEDORC", 3), S("NRORDEMPRODORC", 3),
          S("NRORDRELORCA", 2), S("IDORIGITEM", 6), S("IDCUSTOFIXO", 1)});
  t.Versioned();
  t.Key({"CDFILIAL", "NRORCAEVENTO", "NRSEQORCAEVE", "NRITEMORCEVE"});
  t.Index("IX_ITORCAEVENTO_PRODUTO", {"CDPRODUTO"});
  return t;
}

// A labour line is keyed by shift and product, so a product appears at most once per shift in a
// quote. The same service in shifts "01" and "02" gives two rows.
TableSpec Labour() {
  TableSpec t = Detail("MOBRAORCAEVE");
  t.Cols({S("CDFILIAL", 4), S("NRORCAEVENTO", 10), S("NRSEQORCAEVE", 2), S("NRTURNO", 2), S("DSTURNO", 20),
          S("CDPRODUTO", 10), S("CDARVPROD", 20), S("NMPRODUTO", 50), F("QTPRODMOBRA"), S("CDGRTOTAPROD", 3),
          F("VRCOBRMOBRA"), F("VRPAGOMOBRA"), F("VRORIGMOBRAORCA"), F("VRORIGPAGMOBRA")});
  t.Versioned();
  t.Key({"CDFILIAL", "NRORCAEVENTO", "NRSEQORCAEVE", "NRTURNO", "CDPRODUTO"});
  return t;
}

// There is one row per hall in a quote. The index on CDSALAOEVEN and DTAGENDSALAO reads a hall's
// bookings by date across all quotes, with no branch column in it.
TableSpec Halls() {
  TableSpec t = Detail("SALAOORCAEVE");
  t.Cols({S("CDFILIAL", 4), S("NRORCAEVENTO", 10), S("NRSEQORCAEVE", 2), S("CDSALAOEVEN", 3),
          S("NMSALAOEVEN", 50), F("VRCOBAGENSALAO"), S("IDSITAGENSAL", 1), S("NRRESERSALAO", 2),
          D("DTAGENDSALAO"), D("DTVALRESESAL"), S("CDOPERADOR", 12), F("QTHRDURASALEVEN"), S("HRINIUTILSALAO", 4),
          S("CDCLIENTE", 21), F("VRPEACRSALEV"), F("VRORIGSALAO")});
  t.Versioned();
  t.Key({"CDFILIAL", "NRORCAEVENTO", "NRSEQORCAEVE", "CDSALAOEVEN"});
  t.Index("IX_SALAOORCAEVE_AGENDA", {"CDSALAOEVEN", "DTAGENDSALAO"});
  return t;
}

TableSpec Installments() {
  // NRPARCORCEVE numbers the installments of a quote ("001", ...); the server gives it.
  TableSpec t = Detail("PRAZOPGTOORCA");
  // NRPARCORCEVE is three-character text. With zero-padded values such as "002" and "010", text
  // order of the key matches numeric order; unpadded "10" would sort before "2".
  t.Cols({S("CDFILIAL", 4), S("NRORCAEVENTO", 10), S("NRSEQORCAEVE", 2), S("NRPARCORCEVE", 3),
          D("DTVENCPARCOREV"), F("VRPARCELAOREV"), S("DSOBSPARCOREV", 50), F("QTDIASPGTOREV"), F("VRPERCPGTOREV")});
  t.Versioned();
  t.Key({"CDFILIAL", "NRORCAEVENTO", "NRSEQORCAEVE", "NRPARCORCEVE"});
  return t;
}

// One memo per department in a quote, keyed by CDDEPTO. NMDEPTO is copied beside the code.
TableSpec InternalObservations() {
  TableSpec t = Detail("OBSINTOREV");
  t.Cols({S("CDFILIAL", 4), S("NRORCAEVENTO", 10), S("NRSEQORCAEVE", 2), S("CDDEPTO", 3), S("NMDEPTO", 30),
          M("TXOBSINTOREV")});
  t.Versioned();
  t.Key({"CDFILIAL", "NRORCAEVENTO", "NRSEQORCAEVE", "CDDEPTO"});
  return t;
}

// The key is the quote key alone, so a quote holds at most one external observation.
TableSpec ExternalObservation() {
  TableSpec t = Detail("OBSEXTOREV");
  t.Cols({S("CDFILIAL", 4), S("NRORCAEVENTO", 10), S("NRSEQORCAEVE", 2), M("TXOBSEXTOREV")});
  t.Versioned();
  t.Key({"CDFILIAL", "NRORCAEVENTO", "NRSEQORCAEVE"});
  return t;
}

TableSpec NewClientAddresses() {
  // NRENDNOVOCLI numbers the addresses of the quote's new client ("001", ...); the server gives it.
  TableSpec t = Detail("ENDNOVOCLIORE");
  // The key is the quote key plus NRENDNOVOCLI, so each quote numbers its own addresses
  // independently of other quotes.
  t.Cols({S("CDFILIAL", 4), S("NRORCAEVENTO", 10), S("NRSEQORCAEVE", 2), S("NRENDNOVOCLI", 3),
          S("NRINSJURORCA", 20), S("IDTPINJUORCA", 1), S("CDPAIS", 4), S("SGESTADO", 2), S("CDMUNICIPIO", 4),
          S("DSENDECLIORE", 50), S("NMBAIRCLIORE", 30), S("DSCOENDCLORE", 200), S("NRCEPCLIEORE", 15),
          S("NRTELEXCLIOR", 25), S("NRRAMACLIORE", 4), S("NRTELECLIORE", 25), S("NRFAXCLIEORE", 25),
          S("NMCONTCLIORE", 30), S("NRTELECLIOR1", 25), S("NRRAMACLIOR1", 4), S("CDBAIRRO", 10),
          S("NRCELCLIORE1", 25), S("NRTELERESOR1", 25), S("DSPTOREFEORE", 30), S("DSEMAILCLOR1", 50),
          S("DSEMAILCLOR2", 50), S("NMPAIS", 30), S("NMESTADO", 30), S("NMMUNICIPIO", 30), S("NMBAIRRO", 50),
          S("NMFANTCLIE", 50), S("NMRAZSOCCLIE", 50)});
  t.Versioned();
  t.Key({"CDFILIAL", "NRORCAEVENTO", "NRSEQORCAEVE", "NRENDNOVOCLI"});
  return t;
}

TableSpec Interlocutors() {
  TableSpec t = Detail("INTECLIEOREV");
  // CDINTECLIEOREV, up to two characters, tells apart the interlocutors of one quote and completes
  // the key.
  t.Cols({S("CDFILIAL", 4), S("NRORCAEVENTO", 10), S("NRSEQORCAEVE", 2), S("CDINTECLIEOREV", 2),
          S("NMINTECLIEOREV", 50), S("DSCARGINCLOREV", 30), S("IDTPINTECLOREV", 1), S("CDPAIS", 4),
          S("SGESTADO", 2), S("CDMUNICIPIO", 4), D("DTNASCINCLOREV"), S("NRTEL1INCLOREV", 25),
          S("NRRAM1INCLOREV", 4), S("NRTEL2INCLOREV", 25), S("NRRAM2INCLOREV", 4), S("NRFAXINCLOREV", 25),
          S("IDENDEINCLOREV", 1), S("DSENDEINCLOREV", 50), S("NMBAIRINCLOREV", 30), S("NRCEPINCLOREV", 15),
          S("DSEMAILICLOREV", 50), S("NRCELULINCLOREV", 25), S("NRTELREINCLOREV", 25), S("NMPAIS", 30),
          S("NMMUNICIPIO", 30)});
  t.Versioned();
  t.Key({"CDFILIAL", "NRORCAEVENTO", "NRSEQORCAEVE", "CDINTECLIEOREV"});
  return t;
}

// LOGALTITORCA is built with Table, not Detail, and has no Ref, which is how its rows outlive the
// quote. NRSEQLOGALT follows NRITEMORCEVE in the key, so one item can hold any number of log rows
// told apart by it.
TableSpec ItemChangeLog() {
  // IDTPALTERACAO: "I" included, "A" altered, "E" deleted. Kept after the quote goes.
  return Table("LOGALTITORCA")
      .Cols({S("CDFILIAL", 4), S("NRORCAEVENTO", 10), S("NRSEQORCAEVE", 2), S("NRITEMORCEVE", 10),
             I("NRSEQLOGALT"), D("DTULTATU"), S("CDOPERADOR", 12), S("IDTPALTERACAO", 1), S("CDPRODUTO", 10),
             F("QTITEMANTERIOR"), F("QTITEMATUAL"), F("VRITEMANTERIOR"), F("VRITEMATUAL"),
             S("DSALTERORCEVE", 200)})
      .Key({"CDFILIAL", "NRORCAEVENTO", "NRSEQORCAEVE", "NRITEMORCEVE", "NRSEQLOGALT"});
}

}  // namespace

// The header comes first and the detail lists after it, matching the parents-before-children
// creation order that schema_tables.h states. LOGALTITORCA has no reference, so its place in the
// list does not depend on the others.
std::vector<TableSpec> QuoteTables() {
  return {Header(),
          Items(),
          Labour(),
          Halls(),
          Installments(),
          InternalObservations(),
          ExternalObservation(),
          NewClientAddresses(),
          Interlocutors(),
          ItemChangeLog()};
}

}  // namespace qev::db
