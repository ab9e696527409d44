// Demo product tree, prices, costs, labour, halls and the lists the generator draws from.
#include <cmath>
#include <stdexcept>

#include "db/demo_company.h"
#include "db/tax_numbers.h"

namespace qev::db::demo {

// Rounds to cents half away from zero by applying std::round to the amount in cents; 90 * 1.07 *
// 0.93 = 89.559 gives 89.56. Every seeded price and cost passes through here.
double Cents(double value) { return std::round(value * 100.0) / 100.0; }

// Built once on the first call as a function-local static, so the returned reference and
// references to its products stay valid for the rest of the run.
const std::vector<Product>& Products() {
  // Leaves of the tree (level "5"); codes of the levels above are their prefixes.
  static const std::vector<Product> all = {
      {"0000001001", "1010101001", "Coxinha de frango", "CENTO", "0000000001", "001", "001", 95.00, 34.00, false, false, "", "", 0.12},
      {"0000001002", "1010101002", "Bolinha de queijo", "CENTO", "0000000001", "001", "001", 90.00, 31.00, false, false, "", "", 0.10},
      {"0000001003", "1010201001", "Canapé de salmão", "CENTO", "0000000001", "001", "001", 260.00, 120.00, false, false, "", "", 0.05},
      {"0000001004", "1020101001", "Filé mignon ao molho madeira", "KG", "0000000002", "001", "001", 189.90, 82.00, false, false, "", "", 0.25},
      {"0000001005", "1020101002", "Frango grelhado com ervas", "KG", "0000000002", "001", "001", 79.90, 28.00, false, false, "", "", 0.25},
      {"0000001006", "1020201001", "Risoto de cogumelos", "KG", "0000000002", "001", "001", 98.00, 36.00, false, false, "", "", 0.20},
      {"0000001007", "1020201002", "Penne ao pesto", "KG", "0000000002", "001", "001", 62.00, 19.50, false, false, "", "", 0.20},
      {"0000001008", "1030101001", "Brigadeiro gourmet", "CENTO", "0000000003", "001", "002", 180.00, 62.00, false, false, "", "", 0.06},
      {"0000001009", "1030101002", "Bem-casado", "CENTO", "0000000003", "001", "002", 320.00, 140.00, false, false, "", "", 0.01},
      {"0000001010", "1030201001", "Bolo de casamento três andares", "UN", "0000000003", "001", "002", 1450.00, 610.00, false, false, "", "IGUALAUM", 0},
      {"0000001011", "2010101001", "Refrigerante lata 350 ml (fardo 12)", "FARDO", "0000000004", "002", "003", 72.00, 2.00, false, false, "", "", 0.125},
      {"0000001012", "2010101002", "Suco natural de laranja", "L", "0000000004", "002", "003", 18.00, 6.40, false, false, "", "", 0.4},
      {"0000001013", "2010201001", "Água mineral 500 ml", "UN", "0000000004", "002", "003", 4.20, 1.10, false, false, "", "", 1.0},
      {"0000001014", "2020101001", "Cerveja long neck", "UN", "0000000005", "002", "003", 11.00, 4.60, false, false, "", "", 2.0},
      {"0000001015", "2020201001", "Espumante brut", "GARRAFA", "0000000005", "002", "003", 89.00, 41.00, false, false, "", "", 0.15},
      {"0000001016", "2020201002", "Vinho tinto seco", "GARRAFA", "0000000005", "002", "003", 79.00, 33.00, false, false, "", "", 0.2},
      {"0000001017", "3010101001", "Garçom", "DIARIA", "0000000006", "005", "004", 0, 0, true, true, "", "", 0},
      {"0000001018", "3010101002", "Maître", "DIARIA", "0000000006", "005", "004", 0, 0, true, true, "", "", 0},
      {"0000001019", "3010101003", "Copeiro", "DIARIA", "0000000006", "005", "004", 0, 0, true, true, "", "", 0},
      {"0000001020", "3010201001", "Cozinheiro", "DIARIA", "0000000006", "005", "001", 0, 0, true, true, "", "", 0},
      {"0000001021", "3010201002", "Auxiliar de cozinha", "DIARIA", "0000000006", "005", "001", 0, 0, true, true, "", "", 0},
      {"0000001022", "3020101001", "Locação do Salão Jardim das Flores", "UN", "0000000007", "004", "004", 0, 0, true, false, "001", "IGUALAUM", 0},
      {"0000001023", "3020101002", "Locação do Salão Cristal", "UN", "0000000007", "004", "004", 0, 0, true, false, "002", "IGUALAUM", 0},
      {"0000001024", "3020101003", "Limpeza pós-evento", "UN", "0000000006", "003", "004", 650.00, 300.00, true, false, "003", "IGUALAUM", 0},
      {"0000001025", "3020201001", "Mesa redonda com 8 cadeiras", "UN", "0000000007", "004", "005", 45.00, 12.00, true, false, "", "", 0.125},
      {"0000001026", "3020201002", "Toalha de mesa bordada", "UN", "0000000007", "004", "005", 18.00, 0.00, true, false, "", "", 0.125},
      {"0000001027", "3020301001", "Arranjo floral de mesa", "UN", "0000000007", "006", "005", 120.00, 48.00, true, false, "", "", 0.125},
      {"0000001028", "1040101001", "Farinha de trigo", "KG", "0000000001", "001", "001", 9.50, 4.20, false, false, "", "", 0},
      {"0000001029", "1040101002", "Frango desfiado", "KG", "0000000001", "001", "001", 38.00, 17.00, false, false, "", "", 0},
      {"0000001030", "1040101003", "Queijo muçarela", "KG", "0000000001", "001", "001", 52.00, 29.00, false, false, "", "", 0},
      {"0000001031", "1040101004", "Chocolate em pó 50%", "KG", "0000000003", "001", "002", 64.00, 33.00, false, false, "", "", 0},
  };
  return all;
}

// Built once on the first call, like Products.
const std::vector<Hall>& Halls() {
  static const std::vector<Hall> all = {
      {"001", "Salão Jardim das Flores", "0001", 8500.00, 0, "Av. Ibirapuera, 2500", "0001", "0000000001", 250},
      {"002", "Salão Cristal", "0001", 5800.00, 5, "Rua Cardeal Arcoverde, 900", "0001", "0000000002", 150},
      {"003", "Espaço Vila Cambuí", "0002", 9200.00, 0, "Rua Maria Monteiro, 700", "0002", "0000000007", 300},
      {"004", "Chácara Recanto Verde", "0002", 12500.00, 10, "Estrada Municipal do Jequitibá, km 3", "0003",
       "0000000013", 400},
      {"005", "Terraço Itaim", "0001", 4600.00, 0, "Rua Joaquim Floriano, 150", "0001", "0000000004", 120},
  };
  return all;
}

const std::vector<Client>& Clients() {
  // Filled once by an immediately invoked lambda, so codes and tax numbers are computed from the
  // seeds only on first use.
  static const std::vector<Client> all = [] {
    struct Seed {
      const char* kind;
      const char* base;
      const char* corporate;
      const char* trade;
    };
    const Seed seeds[] = {
        {"F", "529982247", "Ana Paula Souza Martins", "Ana Paula Souza"},
        {"F", "111444777", "Carlos Eduardo Lima", "Carlos Eduardo Lima"},
        {"F", "390533447", "Mariana Fernandes Alves", "Mariana Fernandes"},
        {"F", "275484389", "Rafael Gomes Teixeira", "Rafael Gomes"},
        {"J", "112223330001", "Tech Soluções em Software Ltda", "TechSol Software"},
        {"J", "448765120001", "Banco Horizonte S.A.", "Banco Horizonte"},
        {"F", "853513468", "Beatriz Nascimento Rocha", "Beatriz Nascimento"},
        {"J", "609874530001", "Colégio Santa Clara de Campinas", "Colégio Santa Clara"},
        {"J", "731902840001", "Metalúrgica Paulista Indústria Ltda", "Metalúrgica Paulista"},
        {"F", "046454286", "Lucas Pereira Antunes", "Lucas Pereira"},
        {"J", "285019370001", "Associação de Formandos de Campinas", "Formandos Campinas"},
        {"F", "714602380", "Gabriela Moreira Dias", "Gabriela Moreira"},
    };
    std::vector<Client> out;
    int n = 0;
    for (const Seed& s : seeds) {
      const std::string kind = s.kind;
      // Codes are numbered from 1 in seed order through Code(n, 6); a kind "F" base goes through
      // CpfFromBase and any other kind through CnpjFromBase.
      out.push_back({Code(++n, 6), kind, kind == "F" ? CpfFromBase(s.base) : CnpjFromBase(s.base), s.corporate, s.trade});
    }
    return out;
  }();
  return all;
}

const std::vector<Seller>& Sellers() {
  // The last two fields of each seller are empty or hold another listed seller's code.
  static const std::vector<Seller> all = {
      {"0001", "Marcos Oliveira", "", ""},          {"0002", "Patrícia Almeida", "", ""},
      {"0003", "Ricardo Santos", "", "0001"},       {"0004", "Fernanda Costa", "", "0002"},
      {"0005", "Juliana Ribeiro", "0003", "0001"},  {"0006", "Bruno Carvalho", "0003", "0001"},
      {"0007", "Camila Rocha", "0004", "0002"},     {"0008", "Thiago Martins", "0004", "0002"},
      {"0009", "Aline Ferreira", "", ""},
  };
  return all;
}

const Product& ProductByTree(const std::string& tree) {
  // Linear search by tree code. A code missing from Products throws std::out_of_range, so the
  // seeding stops rather than inserting a row with no product.
  for (const Product& p : Products())
    if (p.tree == tree) return p;
  throw std::out_of_range("no demo product " + tree);
}

namespace {

// Names of the levels above the leaves, by tree code.
const std::vector<std::pair<std::string, std::string>>& TreeNodes() {
  // Every level above the leaves, with codes of 1, 3, 5 or 7 characters, each two digits longer
  // than its parent, so 10101 sits under 101, which sits under 1.
  static const std::vector<std::pair<std::string, std::string>> nodes = {
      {"1", "Alimentação"}, {"101", "Salgados e entradas"}, {"10101", "Salgados"}, {"1010101", "Salgados fritos e assados"},
      {"10102", "Canapés"}, {"1010201", "Canapés frios"}, {"102", "Pratos principais"}, {"10201", "Carnes e aves"},
      {"1020101", "Carnes e aves quentes"}, {"10202", "Massas e risotos"}, {"1020201", "Massas e risotos quentes"},
      {"103", "Doces e sobremesas"}, {"10301", "Doces finos"}, {"1030101", "Doces de festa"}, {"10302", "Bolos"},
      {"1030201", "Bolos decorados"}, {"104", "Ingredientes"}, {"10401", "Insumos de cozinha"},
      {"1040101", "Insumos básicos"}, {"2", "Bebidas"}, {"201", "Bebidas não alcoólicas"}, {"20101", "Refrigerantes e sucos"},
      {"2010101", "Refrigerantes e sucos gelados"}, {"20102", "Águas"}, {"2010201", "Águas minerais"},
      {"202", "Bebidas alcoólicas"}, {"20201", "Cervejas"}, {"2020101", "Cervejas geladas"}, {"20202", "Vinhos e espumantes"},
      {"2020201", "Vinhos e espumantes nacionais"}, {"3", "Serviços"}, {"301", "Mão de obra"}, {"30101", "Equipe de salão"},
      {"3010101", "Garçons e copeiros"}, {"30102", "Equipe de cozinha"}, {"3010201", "Cozinheiros"},
      {"302", "Locação e estrutura"}, {"30201", "Salões e serviços do salão"}, {"3020101", "Locação de salões"},
      {"30202", "Mobiliário"}, {"3020201", "Mesas e enxoval"}, {"30203", "Decoração"}, {"3020301", "Arranjos"},
  };
  return nodes;
}

std::string Level(const std::string& tree) {
  // The level as a string, taken from the code's length: "1" gives "1", "10101" gives "3", and any
  // other length, such as a ten-digit leaf, gives "5".
  switch (tree.size()) {
    case 1: return "1";
    case 3: return "2";
    case 5: return "3";
    case 7: return "4";
    default: return "5";
  }
}

void SeedGroups(Database& db) {
  // Six total groups; leaves name them through total_group in SeedTree.
  for (auto [code, name] : {std::pair{"001", "Alimentação"}, {"002", "Bebidas"}, {"003", "Serviços"}, {"004", "Locação"},
                            {"005", "Mão de obra"}, {"006", "Decoração"}}) {
    InsertRow(db, "GRUPTOTAPROD", {{"CDGRTOTAPROD", code}, {"NMGRTOTAPROD", name}});
  }
  InsertRow(db, "GRUPPROD", {{"CDGRUPPROD", "0000000001"}, {"NMGRUPPROD", "Grupos do relatório do orçamento"}});
  InsertRow(db, "GRUPPROD", {{"CDGRUPPROD", "0000000002"}, {"NMGRUPPROD", "Kits de produtos"}});
  for (auto [code, name, dept] : {std::tuple{"0000000001", "Entradas e salgados", "001"}, {"0000000002", "Pratos principais", "001"},
                                  {"0000000003", "Sobremesas", "002"}, {"0000000004", "Bebidas não alcoólicas", "003"},
                                  {"0000000005", "Bebidas alcoólicas", "003"}, {"0000000006", "Serviços e equipe", "004"},
                                  {"0000000007", "Salão e estrutura", "005"}}) {
    // Seven subgroups under product group 0000000001, each tied to a department code; SeedTree
    // files every leaf under this group with its own subgroup.
    InsertRow(db, "SUBGRUPPROD", {{"CDGRUPPROD", "0000000001"}, {"CDSUBGRPROD", code}, {"NMSUBGRPROD", name},
                                  {"CDDEPTPEDORC", dept}});
  }
  // Group 0000000002 reuses subgroup code 0000000001, so a subgroup is identified only together
  // with its group.
  InsertRow(db, "SUBGRUPPROD", {{"CDGRUPPROD", "0000000002"}, {"CDSUBGRPROD", "0000000001"}, {"NMSUBGRPROD", "Kits de coquetel"},
                                {"CDDEPTPEDORC", "001"}});
  // SeedPrices puts item prices in tables 01 and 02 and labour prices in tables 03 and 04.
  for (auto [code, name] : {std::pair{"01", "Tabela de produtos 2025"}, {"02", "Tabela de produtos 2026"},
                            {"03", "Mão de obra 2025"}, {"04", "Mão de obra 2026"}}) {
    InsertRow(db, "PRECOBASE", {{"CDPRECOBASE", code}, {"DSPRECOBASE", name}});
  }
}

void SeedTree(Database& db) {
  // Inner nodes get codes numbered from 1 through Code(n, 10) in TreeNodes order; leaves then
  // follow with their own codes at level "5".
  int node = 0;
  for (const auto& [tree, name] : TreeNodes()) {
    // A node whose code starts with 3 gets type "S" and every other node "P"; leaves take the type
    // from their service flag instead.
    InsertRow(db, "PRODUTO", {{"CDPRODUTO", Code(++node, 10)}, {"CDARVPROD", tree}, {"CDNVPRODUTO", Level(tree)},
                              {"NMPRODUTO", name}, {"IDTIPOPRODOREV", tree[0] == '3' ? "S" : "P"}, {"IDATIVOPROD", "S"}});
  }
  for (const Product& p : Products()) {
    // An empty hall becomes a null column rather than an empty string, and an empty quantity rule
    // becomes "CONVIDADO". Some columns are set for one tree code only: IDPRODCUSFIXO "S" for
    // 3020101003, VRPEDESCPRODORC 5.0 for 2020101001, and HRLIMPRODORE "0720" for 1030201001.
    InsertRow(db, "PRODUTO",
              {{"CDPRODUTO", p.code}, {"CDARVPROD", p.tree}, {"CDNVPRODUTO", "5"}, {"NMPRODUTO", p.name},
               {"NMFANTPRODUTO", p.name}, {"SGUNIDADE", p.unit}, {"CDPRODESTO", p.code},
               {"CDGRUPPROD", "0000000001"}, {"CDSUBGRPROD", p.subgroup}, {"CDGRTOTAPROD", p.total_group},
               {"CDSALAOEVEN", p.hall.empty() ? Variant() : Variant(p.hall)}, {"CDDEPTPEDORC", p.department},
               {"IDTIPOPRODOREV", p.service ? "S" : "P"}, {"IDMAOOBRA", p.labour ? "S" : "N"},
               {"IDPRODCUSFIXO", p.tree == "3020101003" ? "S" : "N"},
               {"VRPEDESCPRODORC", p.tree == "2020101001" ? 5.0 : 0.0},
               {"HRLIMPRODORE", p.tree == "1030201001" ? Variant("0720") : Variant()},
               {"IDQTPADRPROD", p.quantity_rule.empty() ? "CONVIDADO" : p.quantity_rule},
               {"QTPRODCONV", p.per_guest}, {"IDATIVOPROD", "S"}});
  }
}

void SeedPrices(Database& db) {
  // Every price is valid until 31 December two years after the current year, so a fresh demo's
  // prices stay valid for over two years.
  const DateTime valid = DateTime::FromDate(DateTime::Today().Year() + 2, 12, 31);
  for (const Product& p : Products()) {
    // Labour and products with no positive price get no item price; labour is priced per shift
    // below.
    if (p.labour || p.price <= 0) continue;
    // Table 02 is table 01 plus 7%. Each table has two bands, 0 to 150 at full price and 151 to
    // 99999 at 93%. A 90.00 product gets 90.00 and 83.70 in table 01, and 96.30 and 89.56 in table
    // 02.
    for (auto [table, factor] : {std::pair{"01", 1.0}, {"02", 1.07}}) {
      InsertRow(db, "PRECOPROD", {{"CDPRECOBASE", table}, {"CDPRODUTO", p.code}, {"QTCONVINI", 0.0}, {"QTCONVFIM", 150.0},
                                  {"VRITEPREBASE", Cents(p.price * factor)}, {"DTVALIPRECO", valid}});
      InsertRow(db, "PRECOPROD", {{"CDPRECOBASE", table}, {"CDPRODUTO", p.code}, {"QTCONVINI", 151.0},
                                  {"QTCONVFIM", 99999.0}, {"VRITEPREBASE", Cents(p.price * factor * 0.93)},
                                  {"DTVALIPRECO", valid}});
    }
  }
  // Labour: charged and paid per shift; the night shift costs more.
  struct Rate {
    const char* tree;
    double charged;
    double paid;
  };
  // Each rate yields six rows: tables 03 and 04 (plus 6%) times shifts 01, 02 and 03, the last at
  // 25% more. Tree 3010101001 in table 04, shift 03, is charged 180 * 1.06 * 1.25 = 238.50 and
  // paid 120 * 1.06 * 1.25 = 159.00.
  for (const Rate& r : {Rate{"3010101001", 180, 120}, Rate{"3010101002", 350, 250}, Rate{"3010101003", 150, 100},
                        Rate{"3010201001", 300, 200}, Rate{"3010201002", 160, 110}}) {
    for (auto [table, factor] : {std::pair{"03", 1.0}, {"04", 1.06}}) {
      for (auto [shift, extra] : {std::pair{"01", 1.0}, {"02", 1.0}, {"03", 1.25}}) {
        InsertRow(db, "PRECOMAOOBRA", {{"CDPRECOBASE", table}, {"NRTURNO", shift}, {"CDPRODUTO", ProductByTree(r.tree).code},
                                       {"VRITEPREBASE", Cents(r.charged * factor * extra)},
                                       {"VRPAGOMAOOBRA", Cents(r.paid * factor * extra)}, {"DTVALIPRECO", valid}});
      }
    }
  }
  struct Staff {
    const char* service;
    const char* shift;
    const char* tree;
    double per_hundred;
  };
  // One service and shift pair can list several labour products; service 001 with shift 03 lists
  // four, each with its own per_hundred quantity.
  for (const Staff& s : {Staff{"001", "03", "3010101001", 5}, Staff{"001", "03", "3010101002", 1},
                         Staff{"001", "03", "3010201001", 2}, Staff{"001", "03", "3010201002", 3},
                         Staff{"002", "03", "3010101001", 4}, Staff{"002", "03", "3010101003", 2},
                         Staff{"003", "01", "3010101003", 2}, Staff{"004", "03", "3010101001", 8},
                         Staff{"004", "03", "3010101002", 2}, Staff{"005", "02", "3010201001", 2}}) {
    InsertRow(db, "TIPOSERVTURNO", {{"CDTPSERVEVEN", s.service}, {"NRTURNO", s.shift},
                                    {"CDPRODUTO", ProductByTree(s.tree).code}, {"QTPRODMOBRA", s.per_hundred}});
  }
}

}  // namespace

// The order follows the codes each step names: groups, subgroups and price tables first, then the
// product tree that refers to them, then prices that refer to products and price tables.
void SeedProducts(Database& db) {
  SeedGroups(db);
  SeedTree(db);
  SeedPrices(db);
}

// Writes cost rows for one branch, each cost scaled by factor and rounded to cents, so calls with
// different factors give branches different costs. Labour is skipped, and so are products with
// neither a price nor a hall, so hall rentals get a row even at price 0.
void SeedCosts(Database& db, const std::string& branch, double factor) {
  for (const Product& p : Products()) {
    if (p.labour || (p.price <= 0 && p.hall.empty())) continue;
    // Soft drinks are sold by the pack and bought by the can: cost = can cost x 12.
    const bool pack = p.tree == "2010101001";
    // Only the pack product gets IDPRODCOMPRA "S" and VRFATOCONV 12; every other product converts
    // 1 to 1, and its cost is its own cost times factor.
    InsertRow(db, "CUSTOPROD", {{"CDFILIAL", branch}, {"CDPRODUTO", p.code}, {"CDPRODESTO", p.code},
                                {"VRCOMPCUSTO", Cents(p.cost * factor)},
                                {"VRFATOCONV", pack ? 12.0 : 1.0}, {"IDPRODCOMPRA", pack ? "S" : "N"}});
  }
}

// Stock exists only for branches 0001 and 0002, with one row per branch for each listed product;
// tree 3020201001 gets 60 and 40 units.
void SeedStock(Database& db) {
  // Rented structure and drinks are counted; food is made to order.
  struct Stock {
    const char* tree;
    double first, second;
  };
  for (const Stock& s : {Stock{"3020201001", 60, 40}, Stock{"3020201002", 120, 80}, Stock{"3020301001", 30, 25},
                         Stock{"2020201001", 240, 180}, Stock{"2020201002", 300, 200}}) {
    // Looked up once and used for both branches' rows.
    const std::string product = ProductByTree(s.tree).code;
    InsertRow(db, "ESTOQUEPROD", {{"CDFILIAL", "0001"}, {"CDPRODUTO", product}, {"QTESTOQUE", s.first}});
    InsertRow(db, "ESTOQUEPROD", {{"CDFILIAL", "0002"}, {"CDPRODUTO", product}, {"QTESTOQUE", s.second}});
  }
}

}  // namespace qev::db::demo
