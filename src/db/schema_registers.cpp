// Registers of the company that the screen's lookups and the server's methods read.
#include "db/schema_tables.h"

namespace qev::db {

namespace {

// Four levels, from country down to neighbourhood, each listed after the table it references.
// MUNICIPIO has a one-column key but references ESTADO by both CDPAIS and SGESTADO. BAIRRO carries
// country, state and municipality in its key, yet references only CDMUNICIPIO.
std::vector<TableSpec> Geography() {
  return {
      Table("PAIS").Cols({S("CDPAIS", 4), S("NMPAIS", 30)}).Key({"CDPAIS"}),
      Table("ESTADO")
          .Cols({S("CDPAIS", 4), S("SGESTADO", 2), S("NMESTADO", 30)})
          .Key({"CDPAIS", "SGESTADO"})
          .Ref({"CDPAIS"}, "PAIS")
          .Index("IX_ESTADO_SGESTADO", {"SGESTADO"}),
      Table("MUNICIPIO")
          .Cols({S("CDMUNICIPIO", 4), S("CDPAIS", 4), S("SGESTADO", 2), S("NMMUNICIPIO", 30)})
          .Key({"CDMUNICIPIO"})
          .Ref({"CDPAIS", "SGESTADO"}, "ESTADO")
          .Index("IX_MUNICIPIO_ESTADO", {"SGESTADO", "NMMUNICIPIO"}),
      Table("BAIRRO")
          .Cols({S("CDPAIS", 4), S("SGESTADO", 2), S("CDMUNICIPIO", 4), S("CDBAIRRO", 10), S("NMBAIRRO", 50)})
          .Key({"CDPAIS", "SGESTADO", "CDMUNICIPIO", "CDBAIRRO"})
          .Ref({"CDMUNICIPIO"}, "MUNICIPIO"),
  };
}

// FILIAL heads this group, and RegisterTables places Company before Events and Products. So
// SALAOEVEN and CUSTOPROD, which reference FILIAL, are created after it.
std::vector<TableSpec> Company() {
  return {
      Table("FILIAL")
          .Cols({S("CDFILIAL", 4), S("NMFILIAL", 30), S("NMRAZSOCFILI", 50), S("NRINSJURFILI", 20),
                 S("DSENDEFILI", 50), S("CDPAIS", 4), S("SGESTADO", 2), S("CDMUNICIPIO", 4), S("CDBAIRRO", 10),
                 S("NRTELEFILI", 25)})
          .Key({"CDFILIAL"}),
      Table("DEPARTAMENTO")
          .Cols({S("CDDEPTO", 3), S("NMDEPTO", 30), F("VRPEMETACUSTO")})
          .Key({"CDDEPTO"}),
      Table("VENDEDOR")
          .Cols({S("CDVENDEDOR", 4), S("IDTPIJURVEN", 1), S("NRINSJURVEN", 20), S("NMRAZSOCVEN", 50),
                 S("NMFANVEN", 50), S("SGVENDEDOR", 2), S("CDVENDEDORSUP", 4), S("CDVENDEDORGER", 4),
                 S("CDFILIAL", 4), F("VRPEMAXDESVE"), S("IDATIVOVEN", 1)})
          .Key({"CDVENDEDOR"})
          .RefTo({"CDVENDEDORSUP"}, "VENDEDOR", {"CDVENDEDOR"})
          .RefTo({"CDVENDEDORGER"}, "VENDEDOR", {"CDVENDEDOR"}),
      Table("ESCOLA").Cols({S("CDESCOLA", 10), S("NMESCOLA", 40)}).Key({"CDESCOLA"}),
      Table("CURSO").Cols({S("CDCURSO", 4), S("NMCURSO", 60)}).Key({"CDCURSO"}),
      Table("TIPOCONT").Cols({S("CDTIPOCONT", 2), S("NMTIPOCONT", 30)}).Key({"CDTIPOCONT"}),
      Table("TPRECEOREV")
          .Cols({S("CDTPRECEOREV", 2), S("NMTPRECEOREV", 50), S("IDTPRECEOREV", 1)})
          .Key({"CDTPRECEOREV"}),
      Table("FORMPGTO")
          .Cols({S("CDFORMPGTO", 2), S("NMFORMPGTO", 30), F("QTPARCFORMPGTO"), F("QTDIASINTFORMPGTO")})
          .Key({"CDFORMPGTO"}),
      Table("MODPGTO").Cols({S("CDMODPGTO", 5), S("DSMODPGTO", 100)}).Key({"CDMODPGTO"}),
      Table("INDICE")
          .Cols({S("CDINDICE", 4), S("NMINDICE", 30), S("CDTPINDICE", 1)})
          .Key({"CDINDICE"}),
      Table("MOVINDICE")
          .Cols({S("CDINDICE", 4), S("IDPERVALOR", 1), D("DTMOVINDICE"), F("VRINDICE")})
          .Key({"CDINDICE", "IDPERVALOR", "DTMOVINDICE"})
          .Ref({"CDINDICE"}, "INDICE"),
  };
}

// CLIENTE precedes the three tables that reference it with the flag true. FORNECEDOR carries no
// reference and is a parent for PRECOFORNEC in migration 4.
std::vector<TableSpec> Clients() {
  return {
      Table("CLIENTE")
          .Cols({S("CDCLIENTE", 21), S("IDTPIJURCLIE", 1), S("NRINSJURCLIE", 20), S("NMRAZSOCCLIE", 50),
                 S("NMFANTCLIE", 50), S("NRTELECLIE", 25), S("NRTELECLIE1", 25), S("NRCELULARCLI", 25),
                 S("NRTELRESICLI", 25), S("DSEMAILCLIE", 50), D("DTCADACLIE")})
          .Key({"CDCLIENTE"})
          .Index("IX_CLIENTE_INSCRICAO", {"NRINSJURCLIE"}),
      // IDTPENDECLIE: "P" main address, "E" delivery, "C" billing.
      Table("ENDECLIE")
          .Cols({S("CDCLIENTE", 21), S("NRSEQENDECLIE", 3), S("IDTPENDECLIE", 1), S("DSENDECLIE", 50),
                 S("DSCOMPENDCLI", 200), S("DSPTOREFECLI", 30), S("CDPAIS", 4), S("SGESTADO", 2),
                 S("CDMUNICIPIO", 4), S("CDBAIRRO", 10), S("NRCEPCLIE", 15), S("NMCONTCLIE", 30)})
          .Key({"CDCLIENTE", "NRSEQENDECLIE"})
          .Ref({"CDCLIENTE"}, "CLIENTE", true),
      Table("OBSCLIENTE")
          .Cols({S("CDCLIENTE", 21), D("DTHROBSCLIE"), S("CDOPERADOR", 12), M("DSOBSERVCLIE")})
          .Key({"CDCLIENTE", "DTHROBSCLIE"})
          .Ref({"CDCLIENTE"}, "CLIENTE", true),
      Table("INTECLIE")
          .Cols({S("CDCLIENTE", 21), S("CDINTECLIE", 2), S("NMINTECLIE", 50), S("DSTPINTECLIE", 15),
                 S("NRTELEINTECLIE", 25), S("DSEMAILINTECLIE", 50)})
          .Key({"CDCLIENTE", "CDINTECLIE"})
          .Ref({"CDCLIENTE"}, "CLIENTE", true),
      Table("FORNECEDOR")
          .Cols({S("CDFORNECED", 21), S("IDTPIJURFORN", 1), S("NRINSJURFORN", 20), S("NMRAZSOCFORN", 40),
                 S("NMFANTFORN", 40)})
          .Key({"CDFORNECED"})
          .Index("IX_FORNECEDOR_INSCRICAO", {"NRINSJURFORN"}),
  };
}

// These types and shifts are what PRECOMAOOBRA and TIPOSERVTURNO reference here, and what
// TIPOEVENPROD and TIPOSERVPROD reference in migration 4. TURNO holds its start and end times as
// four-character strings.
std::vector<TableSpec> Events() {
  return {
      Table("TIPOEVENTO")
          .Cols({S("CDTIPOEVENTO", 3), S("NMTIPOEVENTO", 30), F("NRDIASALTCONV"), F("VRPEJUROSTIPOEVENTO"),
                 S("IDPEJUROSTIPOEVENTO", 30), S("IDDEGUSTPEVE", 1), D("DTULTATUTPEV"), S("CDTPCTRECEBORE", 6),
                 S("IDUTILCUSTOFIXOEVEN", 1)})
          .Key({"CDTIPOEVENTO"}),
      Table("TIPOSERVEVEN")
          .Cols({S("CDTPSERVEVEN", 3), S("NMTPSERVEVEN", 30), F("VRPELUCROTPSERV")})
          .Key({"CDTPSERVEVEN"}),
      Table("TURNO")
          .Cols({S("NRTURNO", 2), S("DSTURNO", 20), S("HRINITURNO", 4), S("HRFIMTURNO", 4)})
          .Key({"NRTURNO"}),
      Table("SALAOEVEN")
          .Cols({S("CDSALAOEVEN", 3), S("NMSALAOEVEN", 50), S("CDFILIAL", 4), F("QTCAPACSALAO"),
                 F("VRPEACRSALEV"), S("CDPAIS", 4), S("SGESTADO", 2), S("CDMUNICIPIO", 4), S("CDBAIRRO", 10),
                 S("DSENDSALAOEV", 50), S("DSCOMPENDSAL", 200), S("NRCEPSALAOEV", 15), S("NRRAMASALAEV", 4),
                 S("NRFAXSALAOEV", 25), S("NMCONTSALAEV", 30), S("NRTELESALEV1", 25), S("NRRAMASALEV1", 4),
                 S("NRCELSALAEV1", 25), S("DSPTOREFESAL", 30), S("DSEMAILSALA1", 50), S("DSEMAILSALA2", 50)})
          .Key({"CDSALAOEVEN"})
          .Ref({"CDFILIAL"}, "FILIAL"),
      // Price of a hall from DTINIVIGSALAO on (the latest start not after the event date applies).
      Table("PRECOSALAO")
          .Cols({S("CDSALAOEVEN", 3), D("DTINIVIGSALAO"), F("VRITEPREBASE")})
          .Key({"CDSALAOEVEN", "DTINIVIGSALAO"})
          .Ref({"CDSALAOEVEN"}, "SALAOEVEN", true),
  };
}

// Group and price-table registers come first, then PRODUTO, then the price, cost and labour tables
// that reference it. The order inside the vector is the order of creation.
std::vector<TableSpec> Products() {
  return {
      Table("GRUPTOTAPROD").Cols({S("CDGRTOTAPROD", 3), S("NMGRTOTAPROD", 30)}).Key({"CDGRTOTAPROD"}),
      Table("GRUPPROD").Cols({S("CDGRUPPROD", 10), S("NMGRUPPROD", 40)}).Key({"CDGRUPPROD"}),
      Table("SUBGRUPPROD")
          .Cols({S("CDGRUPPROD", 10), S("CDSUBGRPROD", 10), S("NMSUBGRPROD", 40), S("CDDEPTPEDORC", 3)})
          .Key({"CDGRUPPROD", "CDSUBGRPROD"})
          .Ref({"CDGRUPPROD"}, "GRUPPROD"),
      Table("PRECOBASE").Cols({S("CDPRECOBASE", 2), S("DSPRECOBASE", 30)}).Key({"CDPRECOBASE"}),
      // The product tree: CDARVPROD is the tree code (levels of 1, 2, 2, 2 and 3
      // digits), CDNVPRODUTO its level ("1" to "5"; "5" is a product that can be quoted).
      // IDTIPOPRODOREV "P" product, "S" service; IDMAOOBRA "S" for labour services.
      Table("PRODUTO")
          .Cols({S("CDPRODUTO", 10), S("CDARVPROD", 20), S("CDNVPRODUTO", 1), S("NMPRODUTO", 50),
                 S("NMFANTPRODUTO", 250), S("SGUNIDADE", 10), S("CDPRODESTO", 10), S("CDGRUPPROD", 10),
                 S("CDSUBGRPROD", 10), S("CDGRTOTAPROD", 3), S("CDSALAOEVEN", 3), S("CDDEPTPEDORC", 3),
                 S("IDTIPOPRODOREV", 1), S("IDMAOOBRA", 1), S("IDPRODCUSFIXO", 1), F("VRPEDESCPRODORC"),
                 S("HRLIMPRODORE", 5), S("IDQTPADRPROD", 10), F("QTPRODCONV"), S("IDATIVOPROD", 1)})
          .Key({"CDPRODUTO"})
          .Index("IX_PRODUTO_ARVORE", {"CDARVPROD"}, true)
          .Index("IX_PRODUTO_SALAO", {"CDSALAOEVEN"}),
      // Price of a product in a price table for a range of guests, valid until DTVALIPRECO.
      Table("PRECOPROD")
          .Cols({S("CDPRECOBASE", 2), S("CDPRODUTO", 10), F("QTCONVINI"), F("QTCONVFIM"), F("VRITEPREBASE"),
                 D("DTVALIPRECO")})
          .Key({"CDPRECOBASE", "CDPRODUTO", "QTCONVINI"})
          .Ref({"CDPRECOBASE"}, "PRECOBASE")
          .Ref({"CDPRODUTO"}, "PRODUTO", true),
      // Purchase cost of a product per branch; IDPRODCOMPRA "S": cost = VRCOMPCUSTO x VRFATOCONV.
      Table("CUSTOPROD")
          .Cols({S("CDFILIAL", 4), S("CDPRODUTO", 10), S("CDPRODESTO", 10), F("VRCOMPCUSTO"), F("VRFATOCONV"),
                 S("IDPRODCOMPRA", 1)})
          .Key({"CDFILIAL", "CDPRODUTO"})
          .Ref({"CDFILIAL"}, "FILIAL")
          .Ref({"CDPRODUTO"}, "PRODUTO", true),
      // Labour service price in a price table for a shift: charged and paid.
      Table("PRECOMAOOBRA")
          .Cols({S("CDPRECOBASE", 2), S("NRTURNO", 2), S("CDPRODUTO", 10), F("VRITEPREBASE"), F("VRPAGOMAOOBRA"),
                 D("DTVALIPRECO")})
          .Key({"CDPRECOBASE", "NRTURNO", "CDPRODUTO"})
          .Ref({"CDPRECOBASE"}, "PRECOBASE")
          .Ref({"NRTURNO"}, "TURNO")
          .Ref({"CDPRODUTO"}, "PRODUTO", true),
      // Default labour of a service type; QTPRODMOBRA per hundred guests.
      Table("TIPOSERVTURNO")
          .Cols({S("CDTPSERVEVEN", 3), S("NRTURNO", 2), S("CDPRODUTO", 10), F("QTPRODMOBRA")})
          .Key({"CDTPSERVEVEN", "NRTURNO", "CDPRODUTO"})
          .Ref({"CDTPSERVEVEN"}, "TIPOSERVEVEN", true)
          .Ref({"NRTURNO"}, "TURNO")
          .Ref({"CDPRODUTO"}, "PRODUTO"),
  };
}

}  // namespace

// The five groups are joined in a fixed order, because later groups reference earlier ones.
// SALAOEVEN in Events refers to FILIAL in Company, and PRECOMAOOBRA in Products refers to TURNO in
// Events.
std::vector<TableSpec> RegisterTables() {
  std::vector<TableSpec> all;
  // Each group vector in the braced list is copied into group by value before its tables are
  // appended.
  for (auto group : {Geography(), Company(), Clients(), Events(), Products()}) {
    // Appending at the end keeps each group's own order, so parents listed before children within
    // a group stay before them.
    all.insert(all.end(), group.begin(), group.end());
  }
  return all;
}

}  // namespace qev::db
