// The screen's read-only lookups run unchanged on the demo data of both engines.
#include <gtest/gtest.h>

#include "backend_fixture.h"
#include "db/tax_numbers.h"

namespace qev::db {
namespace {

using testing::SeededTest;

// One lookup the screen runs: its SQL exactly as the screen sends it, the named parameters bound
// to it, and what the demo data must give back. An entry whose field is nullptr checks only the
// row count.
struct Lookup {
  const char* name;
  const char* sql;
  // Each key fills the :P_ placeholder of the same name in sql. An empty list means the statement
  // has no placeholders.
  Params params;
  size_t rows;             // rows expected (0 with at_least: any number above)
  // When true, rows is a floor checked with EXPECT_GE rather than an exact count. Only qryProduto
  // uses it, with 70, so products added to the demo data do not fail it.
  bool at_least;
  const char* field;       // a field of the first row...
  Variant first;           // ...and its value
};

// The list is built once, on the first call, as a function-local static and returned by reference,
// so both tests share the same entries. Entries are positional:
// ResultFieldsHaveTheScreensTypesAndSizes reads index 36 (qryCliente) and index 4
// (qryVd_TipoEvento). Inserting or removing an entry before those makes that test run the wrong
// SQL.
const std::vector<Lookup>& Lookups() {
  // Several screens pair a filter with a flag, as in ((CDFORNECED = :P_CDFORNECED) OR
  // (:P_TCDFORNECED = 'T')). A flag of 'T' makes that condition true for every row, and any other
  // flag leaves the comparison in force. So qryFornecedorIt (check) drops the code filter, keeps
  // the NRINSJURFORN filter and finds one supplier, while (list) sets both flags and gets all 4;
  // qryFormPgto uses the same scheme. The zero-row entries, "unknown" and "outside the group",
  // check that a lookup that matches nothing returns an empty packet rather than an error.
  static const std::vector<Lookup> all = {
      {"qryFilial", "SELECT CDFILIAL, NMFILIAL FROM FILIAL ORDER BY CDFILIAL", {}, 2, false, "NMFILIAL", "São Paulo - Moema"},
      {"qryVd_Filial", "SELECT CDFILIAL, NMFILIAL\nFROM FILIAL\nWHERE CDFILIAL = :P_CDFILIAL\nORDER BY CDFILIAL",
       {{"P_CDFILIAL", "0002"}}, 1, false, "NMFILIAL", "Campinas - Cambuí"},
      {"qryVd_Filial unknown", "SELECT CDFILIAL, NMFILIAL FROM FILIAL WHERE CDFILIAL = :P_CDFILIAL ORDER BY CDFILIAL",
       {{"P_CDFILIAL", "9999"}}, 0, false, nullptr, Variant()},
      {"qryTipoEvento",
       "SELECT CDTIPOEVENTO,NMTIPOEVENTO, NRDIASALTCONV, VRPEJUROSTIPOEVENTO, IDPEJUROSTIPOEVENTO FROM TIPOEVENTO "
       "ORDER BY CDTIPOEVENTO",
       {}, 5, false, "NRDIASALTCONV", 10.0},
      {"qryVd_TipoEvento",
       "SELECT CDTIPOEVENTO, NMTIPOEVENTO, IDDEGUSTPEVE, DTULTATUTPEV, CDTPCTRECEBORE, NRDIASALTCONV, "
       "VRPEJUROSTIPOEVENTO, IDPEJUROSTIPOEVENTO FROM TIPOEVENTO WHERE CDTIPOEVENTO = :P_CDTIPOEVENTO",
       {{"P_CDTIPOEVENTO", "001"}}, 1, false, "IDPEJUROSTIPOEVENTO", "EVENTO"},
      {"qryTipoServ", "SELECT CDTPSERVEVEN, NMTPSERVEVEN FROM TIPOSERVEVEN WHERE 'A' = 'A' ORDER BY CDTPSERVEVEN", {}, 5,
       false, "NMTPSERVEVEN", "Buffet completo"},
      {"qryVd_TipoServ", "SELECT CDTPSERVEVEN, NMTPSERVEVEN FROM TIPOSERVEVEN WHERE CDTPSERVEVEN = :P_CDTPSERVEVEN",
       {{"P_CDTPSERVEVEN", "003"}}, 1, false, "NMTPSERVEVEN", "Coffee break"},
      {"qryPais", "SELECT CDPAIS, NMPAIS FROM PAIS ORDER BY NMPAIS, CDPAIS", {}, 3, false, "NMPAIS", "Argentina"},
      {"qryEstado",
       "SELECT E.SGESTADO, E.NMESTADO FROM ESTADO E, PAIS P WHERE E.CDPAIS = P.CDPAIS AND E.CDPAIS = :P_CDPAIS "
       "ORDER BY E.SGESTADO",
       {{"P_CDPAIS", "1058"}}, 3, false, "SGESTADO", "MG"},
      {"qryMunicipio",
       "SELECT M.CDMUNICIPIO, M.NMMUNICIPIO FROM MUNICIPIO M, ESTADO E WHERE M.SGESTADO = E.SGESTADO AND "
       "M.SGESTADO = :P_SGESTADO ORDER BY M.NMMUNICIPIO, M.CDMUNICIPIO",
       {{"P_SGESTADO", "SP"}}, 5, false, "NMMUNICIPIO", "Campinas"},
      {"qryBairro",
       "SELECT CDBAIRRO, NMBAIRRO FROM BAIRRO WHERE CDPAIS = :P_CDPAIS AND SGESTADO = :P_SGESTADO AND CDMUNICIPIO = "
       ":P_CDMUNICIPIO ORDER BY NMBAIRRO, CDBAIRRO",
       {{"P_CDPAIS", "1058"}, {"P_SGESTADO", "SP"}, {"P_CDMUNICIPIO", "0002"}}, 5, false, "NMBAIRRO", "Barão Geraldo"},
      {"qryVd_Pais", "SELECT CDPAIS, NMPAIS FROM PAIS WHERE CDPAIS = :P_CDPAIS", {{"P_CDPAIS", "1058"}}, 1, false,
       "NMPAIS", "Brasil"},
      {"qryVd_Estado", "SELECT SGESTADO, NMESTADO FROM ESTADO WHERE SGESTADO = :P_SGESTADO", {{"P_SGESTADO", "SP"}}, 1,
       false, "NMESTADO", "São Paulo"},
      {"qryVd_Municipio", "SELECT CDMUNICIPIO, NMMUNICIPIO FROM MUNICIPIO WHERE CDMUNICIPIO = :P_CDMUNICIPIO",
       {{"P_CDMUNICIPIO", "0003"}}, 1, false, "NMMUNICIPIO", "Valinhos"},
      {"qryVd_Bairro",
       "SELECT CDBAIRRO, NMBAIRRO FROM BAIRRO WHERE CDPAIS = :P_CDPAIS AND SGESTADO = :P_SGESTADO AND CDMUNICIPIO = "
       ":P_CDMUNICIPIO AND CDBAIRRO = :P_CDBAIRRO ORDER BY NMBAIRRO, CDBAIRRO",
       {{"P_CDPAIS", "1058"}, {"P_SGESTADO", "SP"}, {"P_CDMUNICIPIO", "0001"}, {"P_CDBAIRRO", "0000000001"}}, 1, false,
       "NMBAIRRO", "Moema"},
      {"qryEscola", "SELECT CDESCOLA, NMESCOLA FROM ESCOLA ORDER BY CDESCOLA, NMESCOLA", {}, 5, false, "CDESCOLA", "01"},
      {"qryVdEscola", "SELECT CDESCOLA, NMESCOLA FROM ESCOLA WHERE CDESCOLA = :P_CDESCOLA", {{"P_CDESCOLA", "02"}}, 1,
       false, "NMESCOLA", "Universidade Campineira"},
      {"qryTipoCont", "SELECT DISTINCT T.CDTIPOCONT, T.NMTIPOCONT FROM TIPOCONT T ORDER BY T.CDTIPOCONT", {}, 5, false,
       "NMTIPOCONT", "Indicação"},
      {"qryVd_TipoCont",
       "SELECT DISTINCT T.CDTIPOCONT, T.NMTIPOCONT FROM TIPOCONT T WHERE T.CDTIPOCONT = :P_CDTIPOCONT ORDER BY "
       "T.CDTIPOCONT",
       {{"P_CDTIPOCONT", "04"}}, 1, false, "NMTIPOCONT", "Feira de noivas"},
      {"qryVdGrTotaProd", "SELECT  CDGRTOTAPROD\nFROM   GRUPTOTAPROD\nWHERE  CDGRTOTAPROD = :P_CDGRTOTAPROD",
       {{"P_CDGRTOTAPROD", "002"}}, 1, false, "CDGRTOTAPROD", "002"},
      {"qryFornecedorIt (check)",
       "SELECT CDFORNECED, NRINSJURFORN, NMRAZSOCFORN, IDTPIJURFORN\n  FROM FORNECEDOR\n WHERE ((CDFORNECED   = "
       ":P_CDFORNECED)   OR (:P_TCDFORNECED   = 'T'))\n   AND ((NRINSJURFORN = :P_NRINSJURFORN) OR (:P_TNRINSJURFORN = "
       "'T'))",
       {{"P_CDFORNECED", ""}, {"P_TCDFORNECED", "T"}, {"P_NRINSJURFORN", CpfFromBase("451236789")}, {"P_TNRINSJURFORN", ""}}, 1,
       false, "CDFORNECED", "000004"},
      {"qryFornecedorIt (list)",
       "SELECT CDFORNECED, NRINSJURFORN, NMRAZSOCFORN, IDTPIJURFORN\n  FROM FORNECEDOR\n WHERE ((CDFORNECED   = "
       ":P_CDFORNECED)   OR (:P_TCDFORNECED   = 'T'))\n   AND ((NRINSJURFORN = :P_NRINSJURFORN) OR (:P_TNRINSJURFORN = "
       "'T'))",
       {{"P_CDFORNECED", ""}, {"P_TCDFORNECED", "T"}, {"P_NRINSJURFORN", ""}, {"P_TNRINSJURFORN", "T"}}, 4, false,
       nullptr, Variant()},
      {"qryVdSubGrupo",
       "SELECT CDGRUPPROD, CDSUBGRPROD, NMSUBGRPROD\nFROM SUBGRUPPROD\nWHERE CDGRUPPROD  = :P_CDGRUPPROD\n  AND "
       "CDSUBGRPROD = :P_CDSUBGRPROD",
       {{"P_CDGRUPPROD", "0000000001"}, {"P_CDSUBGRPROD", "0000000003"}}, 1, false, "NMSUBGRPROD", "Sobremesas"},
      {"qrySubGrupProd",
       "SELECT CDGRUPPROD, CDSUBGRPROD, NMSUBGRPROD\nFROM SUBGRUPPROD\nWHERE CDGRUPPROD = :P_CDGRUPPROD\nORDER BY "
       "CDSUBGRPROD",
       {{"P_CDGRUPPROD", "0000000001"}}, 7, false, "NMSUBGRPROD", "Entradas e salgados"},
      {"qryPesqTota", "SELECT \n   CDGRTOTAPROD, \n   NMGRTOTAPROD\nFROM \n   GRUPTOTAPROD\nORDER BY \n   CDGRTOTAPROD",
       {}, 6, false, "NMGRTOTAPROD", "Alimentação"},
      {"qryPrecoBase",
       "SELECT \n   CDPRECOBASE, \n   DSPRECOBASE\nFROM \n   PRECOBASE\nORDER BY\n   CDPRECOBASE, \n   DSPRECOBASE", {},
       4, false, "CDPRECOBASE", "01"},
      {"qryVd_PrcBase",
       "SELECT \n   CDPRECOBASE, \n   DSPRECOBASE\nFROM \n   PRECOBASE\nWHERE \n   CDPRECOBASE = :P_CDPRECOBASE",
       {{"P_CDPRECOBASE", "03"}}, 1, false, "DSPRECOBASE", "Mão de obra 2025"},
      {"qryPreBase", "SELECT CDPRECOBASE, DSPRECOBASE FROM PRECOBASE WHERE CDPRECOBASE = :P_CDPRECOBASE",
       {{"P_CDPRECOBASE", "01"}}, 1, false, "DSPRECOBASE", "Tabela de produtos 2025"},
      {"qryVd_Equipe", "SELECT NRTURNO, DSTURNO\nFROM TURNO\nWHERE NRTURNO = :P_NRTURNO", {{"P_NRTURNO", "03"}}, 1, false,
       "DSTURNO", "Noite"},
      {"qryTurno", "SELECT NRTURNO, DSTURNO FROM TURNO ORDER BY NRTURNO, DSTURNO", {}, 3, false, "DSTURNO", "Manhã"},
      {"qryVd_PrcBaseMO", "SELECT CDPRECOBASE, DSPRECOBASE FROM PRECOBASE WHERE CDPRECOBASE = :P_CDPRECOBASE",
       {{"P_CDPRECOBASE", "04"}}, 1, false, "DSPRECOBASE", "Mão de obra 2026"},
      {"qryFormPgto (list)",
       "SELECT CDFORMPGTO, NMFORMPGTO FROM FORMPGTO WHERE (CDFORMPGTO = :P_CDFORMPGTO OR :P_TCDFORMPGTO = 'T') ORDER "
       "BY CDFORMPGTO",
       {{"P_CDFORMPGTO", ""}, {"P_TCDFORMPGTO", "T"}}, 4, false, "NMFORMPGTO", "Boleto bancário"},
      {"qryFormPgto (one)",
       "SELECT CDFORMPGTO, NMFORMPGTO FROM FORMPGTO WHERE (CDFORMPGTO = :P_CDFORMPGTO OR :P_TCDFORMPGTO = 'T') ORDER "
       "BY CDFORMPGTO",
       {{"P_CDFORMPGTO", "03"}, {"P_TCDFORMPGTO", ""}}, 1, false, "NMFORMPGTO", "Transferência ou PIX"},
      {"qryVdDepto", "SELECT CDDEPTO, NMDEPTO FROM DEPARTAMENTO WHERE CDDEPTO = :P_CDDEPTO", {{"P_CDDEPTO", "002"}}, 1,
       false, "NMDEPTO", "Confeitaria"},
      {"qryDepartamento", "SELECT CDDEPTO, NMDEPTO FROM DEPARTAMENTO ORDER BY CDDEPTO, NMDEPTO", {}, 6, false,
       "NMDEPTO", "Cozinha"},
      {"qryVendedor", "SELECT CDVENDEDOR, NMFANVEN FROM VENDEDOR ORDER BY CDVENDEDOR", {}, 9, false, "NMFANVEN",
       "Marcos Oliveira"},
      {"qryCliente",
       "SELECT C.CDCLIENTE , C.IDTPIJURCLIE, C.NRINSJURCLIE, C.NMFANTCLIE, C.NMRAZSOCCLIE, P.NMPAIS, M.SGESTADO , "
       "M.NMMUNICIPIO , E.DSENDECLIE FROM CLIENTE C, PAIS P, MUNICIPIO M, ENDECLIE E WHERE (C.CDCLIENTE = "
       "E.CDCLIENTE ) AND (E.CDPAIS = M.CDPAIS ) AND (E.SGESTADO = M.SGESTADO ) AND (E.CDMUNICIPIO = M.CDMUNICIPIO) "
       "AND (M.CDPAIS = P.CDPAIS ) AND (IDTPENDECLIE = 'P') ORDER BY NRINSJURCLIE",
       {}, 12, false, "NRINSJURCLIE", CpfFromBase("046454286")},
      {"qryTipoEvento (filter)", "SELECT CDTIPOEVENTO, NMTIPOEVENTO FROM TIPOEVENTO ORDER BY CDTIPOEVENTO, NMTIPOEVENTO",
       {}, 5, false, "NMTIPOEVENTO", "Casamento"},
      {"qryTipoServ (filter)", "SELECT CDTPSERVEVEN, NMTPSERVEVEN FROM TIPOSERVEVEN ORDER BY CDTPSERVEVEN, NMTPSERVEVEN",
       {}, 5, false, "CDTPSERVEVEN", "001"},
      {"qryProduto", "SELECT CDARVPROD, NMPRODUTO FROM PRODUTO ORDER BY CDARVPROD", {}, 70, true, "CDARVPROD", "1"},
      {"qryPesqProduto", "SELECT CDARVPROD, CDPRODUTO, NMPRODUTO FROM PRODUTO WHERE CDNVPRODUTO = :P_CDNVPRODUTO ORDER BY CDARVPROD",
       {{"P_CDNVPRODUTO", "5"}}, 31, false, "NMPRODUTO", "Coxinha de frango"},
      {"qryVd_Produto", "SELECT CDARVPROD, CDPRODUTO, NMPRODUTO FROM PRODUTO WHERE CDARVPROD = :P_CDARVPROD",
       {{"P_CDARVPROD", "1020101001"}}, 1, false, "NMPRODUTO", "Filé mignon ao molho madeira"},
      {"qryPesqNivel", "SELECT CDARVPROD, NMPRODUTO FROM PRODUTO WHERE CDNVPRODUTO <> '5' ORDER BY CDARVPROD", {}, 43,
       false, "NMPRODUTO", "Alimentação"},
      {"qryVd_Nivel", "SELECT CDARVPROD, NMPRODUTO FROM PRODUTO WHERE CDNVPRODUTO <> '5' AND CDARVPROD = :P_CDARVPROD",
       {{"P_CDARVPROD", "102"}}, 1, false, "NMPRODUTO", "Pratos principais"},
      {"qryOperador",
       "SELECT OP.CDOPERADOR, OP.NMOPERADOR FROM OPERADOR OP, OPERGRUPOP OG WHERE OG.CDOPERADOR = "
       ":P_CDOPERADOR AND OG.CDGRUPOPER = :P_CDGRUPOPER AND OP.CDOPERADOR = OG.CDOPERADOR",
       {{"P_CDOPERADOR", "000000000003"}, {"P_CDGRUPOPER", "03"}}, 1, false, "NMOPERADOR", "Ricardo Santos"},
      {"qryOperador (outside the group)",
       "SELECT OP.CDOPERADOR, OP.NMOPERADOR FROM OPERADOR OP, OPERGRUPOP OG WHERE OG.CDOPERADOR = "
       ":P_CDOPERADOR AND OG.CDGRUPOPER = :P_CDGRUPOPER AND OP.CDOPERADOR = OG.CDOPERADOR",
       {{"P_CDOPERADOR", "000000000002"}, {"P_CDGRUPOPER", "03"}}, 0, false, nullptr, Variant()},
      {"qryPesqOper",
       "SELECT OP.CDOPERADOR, OP.NMOPERADOR FROM OPERGRUPOP OG, OPERADOR OP WHERE OG.CDGRUPOPER = :P_CDGRUPOPER AND "
       "OP.CDOPERADOR = OG.CDOPERADOR",
       {{"P_CDGRUPOPER", "04"}}, 2, false, nullptr, Variant()},
  };
  return all;
}

// The fixture comes from SeededTest, which supplies db(). The row counts and first values in the
// list hold only for the demo data it seeds.
class ScreenLookupsTest : public SeededTest {};

// Every lookup runs inside one test, so a change to the demo data shows up as a list of named
// failures instead of stopping at the first one.
TEST_P(ScreenLookupsTest, RunUnchangedOnTheDemoData) {
  for (const Lookup& l : Lookups()) {
    // Every failure inside this iteration is tagged with the lookup's name, since all of them are
    // reported at the same source lines.
    SCOPED_TRACE(l.name);
    DataPacket p;
    try {
      // The SQL is passed on unchanged, so any syntax one engine does not accept surfaces here as
      // a DatabaseError.
      p = db().Query(l.sql, l.params);
    } catch (const DatabaseError& e) {
      ADD_FAILURE() << e.what();
      // The error text is recorded and the loop moves on, so one rejected statement does not hide
      // the results of the lookups after it.
      continue;
    }
    if (l.at_least) {
      EXPECT_GE(p.RowCount(), l.rows);
    } else {
      // Exact count for every entry but qryProduto. For example, qryVd_Filial with P_CDFILIAL
      // "0002" must return exactly 1 row.
      EXPECT_EQ(p.RowCount(), l.rows);
    }
    // Both conditions are needed. field is nullptr for the count-only entries, and when the count
    // check has already failed with 0 rows, Value(0, ...) would read a row that does not exist.
    if (l.field && p.RowCount() > 0) {
      EXPECT_EQ(p.Value(0, l.field), l.first);
    }
  }
}

// The field definitions the engine reports are checked separately from the rows, because the
// screens rely on them for types and display sizes.
TEST_P(ScreenLookupsTest, ResultFieldsHaveTheScreensTypesAndSizes) {
  // Index 36 must stay qryCliente. The whole FieldDef list is compared in select order, with the
  // sizes taken from the declared column widths, such as 21 for CDCLIENTE.
  DataPacket p = db().Query(Lookups()[36].sql);  // qryCliente
  const std::vector<FieldDef> expected = {
      {"CDCLIENTE", FieldType::String, 21, 0},   {"IDTPIJURCLIE", FieldType::String, 1, 0},
      {"NRINSJURCLIE", FieldType::String, 20, 0}, {"NMFANTCLIE", FieldType::String, 50, 0},
      {"NMRAZSOCCLIE", FieldType::String, 50, 0}, {"NMPAIS", FieldType::String, 30, 0},
      {"SGESTADO", FieldType::String, 2, 0},      {"NMMUNICIPIO", FieldType::String, 30, 0},
      {"DSENDECLIE", FieldType::String, 50, 0}};
  EXPECT_EQ(p.Fields(), expected);
  // Index 4 is qryVd_TipoEvento with its parameter, and only the types are compared here, in
  // select order. So DTULTATUTPEV must come back as DateTime, and NRDIASALTCONV and
  // VRPEJUROSTIPOEVENTO as Float, on both engines.
  p = db().Query(Lookups()[4].sql, Lookups()[4].params);  // qryVd_TipoEvento
  std::vector<FieldType> types;
  for (const auto& f : p.Fields()) types.push_back(f.type);
  EXPECT_EQ(types, (std::vector<FieldType>{FieldType::String, FieldType::String, FieldType::String,
                                           FieldType::DateTime, FieldType::String, FieldType::Float, FieldType::Float,
                                           FieldType::String}));
}

// Instantiates the parameterised suite, so each TEST_P above runs once per engine.
QEV_ON_BOTH_ENGINES(ScreenLookupsTest);

}  // namespace
}  // namespace qev::db
