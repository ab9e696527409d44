// Demo branches with their quote parameters, operators with permissions, and
// the registers behind the item tools.
#include <map>
#include <tuple>
#include <mutex>

#include "db/demo_company.h"
#include "db/demo_seed.h"
#include "db/passwords.h"
#include "db/tax_numbers.h"

namespace qev::db::demo {

namespace {

// Argon2id is slow on purpose; the demo hashes each password once per process.
std::string CachedHash(const std::string& password) {
  // Static, so the mutex and the cache are shared by every call in the process. The map gains one
  // entry per distinct password and is never cleared.
  static std::mutex mutex;
  static std::map<std::string, std::string> hashes;
  std::lock_guard<std::mutex> lock(mutex);
  auto it = hashes.find(password);
  // The hash is computed while the lock is held. Concurrent callers wait, and only the first call
  // for a given password pays the cost.
  if (it == hashes.end()) it = hashes.emplace(password, HashPassword(password)).first;
  return it->second;
}

}  // namespace

// Inserts the branch, its quote parameters and a sequence row starting at 0. The tax-number base
// is "12345678" plus the 4-character code, and the phone ends in the code, e.g. "(11) 4000-0001".
void SeedBranch(Database& db, const std::string& code, const std::string& name, const std::string& municipality,
                const std::string& state, bool cost_pricing) {
  InsertRow(db, "FILIAL", {{"CDFILIAL", code}, {"NMFILIAL", name}, {"NMRAZSOCFILI", "Buffet Sabor & Festa Ltda"},
                           {"NRINSJURFILI", CnpjFromBase("12345678" + code)}, {"DSENDEFILI", "Av. Principal, " + code},
                           {"CDPAIS", "1058"}, {"SGESTADO", state}, {"CDMUNICIPIO", municipality},
                           {"NRTELEFILI", "(11) 4000-" + code}});
  // Branch "0001" gets one set of options and any other code gets the other set. The source of
  // unit prices is chosen separately by cost_pricing: "A" when true, "P" otherwise.
  const bool first = code == "0001";
  InsertRow(db, "PARAMORCA",
            {{"CDFILIAL", code},
             {"IDETAPENDCLIINF", "L"},
             {"IDORCFILHORETRO", first ? "N" : "S"},
             {"NRLIMLANORCFIL", "05"},
             {"IDETAPENDENTINF", first ? "L" : "O"},
             {"QTDIAVALORCA", 30.0},
             {"CDMODPGMOBRA", "00001"},
             {"CDPREBAMOBRA", "03"},
             {"DSMODPGTO", "Sinal de 30% na assinatura e saldo até a data do evento"},
             {"CDGRPRODRELORCA", "0000000001"},
             {"CDGRPRODKITORCA", "0000000002"},
             {"CDGROPEPROPRAZO", "03"},
             {"VRPELIMITEOREV", 85.0},
             {"CDPBASEITEM", "01"},
             {"IDORIGPRUNITORE", cost_pricing ? "A" : "P"},
             {"CDTIPOCUSTO", "01"},
             {"IDTPPRODPEDOREV", "N"},
             {"QTDIASRESSAL", 7.0},
             {"QTDIASVALANTEVE", 0.0},
             {"QTDIASVALPOSEVE", 0.0},
             {"IDVALESTLANOREV", first ? "A" : "B"},
             {"CDTPINDICE", "M"},
             {"IDPERVALOR", "M"},
             {"CDINDICE", "0001"},
             {"IDTPTRATDESCORE", first ? "A" : "B"},
             {"IDUTAPROVCOMORE", first ? "N" : "S"},
             {"VRPERCENTDESIST", 20.0},
             {"IDVERIFPRECOFORN", "N"},
             {"IDINCSALAORCFILHO", "S"},
             {"IDINCSALAOLANCORCA", "S"},
             {"VRPEMARLUCAVISO", 30.0},
             {"NMNIVMARLUCAVISO", "Margem recomendada"},
             {"VRPEMARLUCBLOQ", 15.0},
             {"NMNIVMARLUCBLOQ", "Margem mínima"},
             {"CDGRUPOPERMETC", "04"}});
  // Starts at 0; SeedQuotes raises it to the highest demo number of the branch.
  InsertRow(db, "SEQNRORCA", {{"CDFILIAL", code}, {"NRULTORCAEVENTO", 0}});
}

void SeedOperators(Database& db) {
  for (auto [code, name] : {std::pair{"01", "Administradores"}, {"02", "Vendedores"}, {"03", "Supervisores comerciais"},
                            {"04", "Aprovação de custos"}}) {
    InsertRow(db, "GRUPOPER", {{"CDGRUPOPER", code}, {"NMGRUPOPER", name}});
  }
  // groups and processing are indexed by the operator's position in DemoOperators, so that list
  // can have at most three entries. The first operator is in groups 01, 03 and 04, the second in
  // 02, and the third in 02, 03 and 04.
  const std::vector<std::vector<const char*>> groups = {{"01", "03", "04"}, {"02"}, {"02", "03", "04"}};
  // Processing permission: explicit, none, and the module default.
  const char* processing[] = {"QEV06400", "SEMACESSO", ""};
  size_t i = 0;
  for (const DemoOperator& op : DemoOperators()) {
    // Every demo operator is bound to branch 0001.
    InsertRow(db, "OPERADOR", {{"CDOPERADOR", op.code}, {"NMOPERADOR", op.name},
                               {"DSHASHSENHA", CachedHash(op.password)}, {"CDFILIAL", "0001"}, {"IDATIVOOPER", "S"}});
    for (const char* g : groups[i]) InsertRow(db, "OPERGRUPOP", {{"CDOPERADOR", op.code}, {"CDGRUPOPER", g}});
    // The same processing code fills all three permission columns of an operator.
    InsertRow(db, "OPERCONTROLE", {{"CDOPERADOR", op.code}, {"CDPROCHABLANOPE", processing[i]},
                                   {"CDPROCHABAPROPE", processing[i]}, {"CDPROCHABFECOPE", processing[i]}});
    ++i;
  }
  // Juliana works on her branch only: the quote screen opens on it.
  InsertRow(db, "PARAMOPERADOR", {{"CDOPERADOR", "000000000002"}, {"IDMODUFILI", "S"}});
  // Module-level defaults that apply to operators whose own processing code is empty, as for the
  // third operator.
  InsertRow(db, "PARAMCONTROLE", {{"CDMODULO", "QEV06400"}, {"CDPROCHABLANORE", "QEV06400"},
                                  {"CDPROCHABAPRORE", "QEV06400"}, {"CDPROCHABFECORE", "QEV06400"}});
}

void SeedItemTools(Database& db) {
  // Maps a product tree code to the product code through ProductByTree, so SeedProducts must have
  // run first.
  auto code = [](const char* tree) { return ProductByTree(tree).code; };
  InsertRow(db, "KITORCAEVEN", {{"CDKITORCAEVEN", "0000000001"}, {"NMKITORCAEVEN", "Kit coquetel básico"},
                                {"CDPRODSERV", code("3010101001")}});
  // Kit 0000000002 stores a null product, unlike kit 0000000001.
  InsertRow(db, "KITORCAEVEN", {{"CDKITORCAEVEN", "0000000002"}, {"NMKITORCAEVEN", "Kit doces de casamento"},
                                {"CDPRODSERV", Variant()}});
  for (auto [kit, tree, qty] : {std::tuple{"0000000001", "1010101001", 1.0}, {"0000000001", "1010101002", 1.0},
                                {"0000000001", "2010101001", 2.0}, {"0000000001", "2010201001", 24.0},
                                {"0000000002", "1030101001", 2.0}, {"0000000002", "1030101002", 1.0}}) {
    InsertRow(db, "ITKITORCAEVEN", {{"CDKITORCAEVEN", kit}, {"CDPRODUTO", code(tree)}, {"QTPRODKIT", qty}});
  }
  InsertRow(db, "GRUSUGESPROD", {{"CDGRUSUGESPROD", "0000000001"}, {"NMGRUSUGESPROD", "Acompanhamentos do filé"}});
  InsertRow(db, "SUGESPROD", {{"CDGRUSUGESPROD", "0000000001"}, {"CDPRODUTO", code("1020101001")}, {"NRORDEM", "0001"}});
  int n = 0;
  for (const char* tree : {"1020201001", "2020201002"}) {
    // ++n numbers the related suggestions 1 and 2 in loop order.
    InsertRow(db, "SUGESPRODRELAC", {{"CDGRUSUGESPROD", "0000000001"}, {"CDSUGESPRODRELAC", ++n},
                                     {"CDPRODUTORELAC", code(tree)}, {"IDQUANTPROD", "S"}, {"IDTOTALPROD", "S"}});
  }
  for (auto [dish, ingredient, qty] : {std::tuple{"1010101001", "1040101001", 0.02}, {"1010101001", "1040101002", 0.03},
                                       {"1010101002", "1040101001", 0.02}, {"1010101002", "1040101003", 0.025},
                                       {"1030101001", "1040101004", 0.015}}) {
    // Each pair links a dish to an ingredient with a quantity, and a dish may appear more than
    // once, as 1010101001 does with two ingredients.
    InsertRow(db, "RECEITA", {{"CDPRODUTO", code(dish)}, {"CDPRODINGRE", code(ingredient)}, {"QTINGRECONV", qty}});
  }
  // Client 0 gets an "R" entry and client 4 a "P" entry; these use the same client list as
  // SeedClients.
  InsertRow(db, "RESTRICLIENTE", {{"CDCLIENTE", Clients()[0].code}, {"CDPRODUTO", code("1010201001")}, {"IDRESTPREF", "R"}});
  InsertRow(db, "RESTRICLIENTE", {{"CDCLIENTE", Clients()[4].code}, {"CDPRODUTO", code("2020201001")}, {"IDRESTPREF", "P"}});
  for (auto [supplier, tree, price] : {std::tuple{"000001", "2020101001", 4.10}, {"000001", "2020201001", 38.50},
                                       {"000003", "1030101002", 125.00}, {"000002", "3020301001", 45.00}}) {
    // Every supplier price is valid until December 31 of the year after the current one.
    InsertRow(db, "PRECOFORNEC", {{"CDFORNECED", supplier}, {"CDPRODUTO", code(tree)}, {"VRPRECOFORN", price},
                                  {"DTVALIPRECO", DateTime::FromDate(DateTime::Today().Year() + 1, 12, 31)}});
  }
  // One event-type product is stored with quantity 0.0; the others carry positive quantities.
  for (auto [type, tree, qty] : {std::tuple{"001", "1030201001", 0.0}, {"001", "1030101002", 1.0},
                                 {"002", "2020201001", 15.0}, {"005", "1030101001", 6.0}}) {
    InsertRow(db, "TIPOEVENPROD", {{"CDTIPOEVENTO", type}, {"CDPRODUTO", code(tree)}, {"QTPRODCONV", qty}});
  }
  for (auto [service, tree, qty] : {std::tuple{"003", "2010101002", 40.0}, {"003", "2010201001", 100.0},
                                    {"002", "1010101001", 12.0}}) {
    InsertRow(db, "TIPOSERVPROD", {{"CDTPSERVEVEN", service}, {"CDPRODUTO", code(tree)}, {"QTPRODCONV", qty}});
  }
}

}  // namespace qev::db::demo

namespace qev::db {

// Built once, on the first call, and shared afterwards. The 12-digit codes are the ones the other
// seed functions refer to, e.g. "000000000002" in PARAMOPERADOR.
const std::vector<DemoOperator>& DemoOperators() {
  static const std::vector<DemoOperator> all = {
      {"000000000001", "Administrador do Sistema", "admin123"},
      {"000000000002", "Juliana Ribeiro", "juliana2025"},
      {"000000000003", "Ricardo Santos", "ricardo2025"},
  };
  return all;
}

}  // namespace qev::db
