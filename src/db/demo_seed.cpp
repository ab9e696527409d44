// The demo company and the scale data for benchmarks.
#include "db/demo_seed.h"

#include <map>

#include "db/demo_company.h"

namespace qev::db {

namespace demo {

namespace {

// IsEmpty relies on this count always returning exactly one row.
constexpr char kCountBranches[] = "SELECT COUNT(*) AS QT FROM FILIAL";
constexpr char kSetLastNumber[] = "UPDATE SEQNRORCA SET NRULTORCAEVENTO = :P_NR WHERE CDFILIAL = :P_CDFILIAL";

// Fills the fields positionally. Fields not set here keep their QuoteSpec defaults, and callers
// adjust them afterwards through q.back().
QuoteSpec Quote(const std::string& branch, long long number, const std::string& situation, int client,
                const std::string& event_type, const std::string& service_type, double guests, int days,
                const std::string& hall, int seller, const std::string& payment, const std::string& title) {
  QuoteSpec q;
  q.branch = branch;
  q.number = number;
  q.situation = situation;
  q.client = client;
  q.event_type = event_type;
  q.service_type = service_type;
  q.guests = guests;
  q.days_from_today = days;
  q.hall = hall;
  q.seller = seller;
  q.payment = payment;
  q.title = title;
  return q;
}

// Copies the parent's branch, number, client, seller and event type. It resets the situation to
// "1", drops the hall and discount, sets payment "E" and halves the guests, so 180 becomes 90.
QuoteSpec Child(const QuoteSpec& parent, const std::string& sequence, const std::string& service_type, int days,
                int hour) {
  QuoteSpec c = parent;
  c.sequence = sequence;
  c.situation = "1";
  c.service_type = service_type;
  c.days_from_today = days;
  c.hour = hour;
  c.hall = "";
  c.payment = "E";
  c.discount = 0;
  c.guests = parent.guests / 2;
  return c;
}

// Order matters. The child quotes at the end take their parents by index: q[13] is branch 0001
// number 14, q[17] is branch 0002 number 1 and q[10] is branch 0001 number 11. Inserting or moving
// an earlier entry changes which parent each child takes.
std::vector<QuoteSpec> DemoQuotes() {
  std::vector<QuoteSpec> q;
  // São Paulo: no commercial approval in use; prices from the price table.
  q.push_back(Quote("0001", 1, "1", 0, "001", "001", 180, 120, "001", 4, "V", "Casamento Ana Paula e Pedro"));
  q.push_back(Quote("0001", 2, "1", 1, "003", "005", 60, 45, "", 5, "E", "Aniversário de 50 anos do Carlos"));
  q.push_back(Quote("0001", 3, "2", 4, "004", "002", 120, 30, "005", 4, "F", "Confraternização TechSol"));
  q.push_back(Quote("0001", 4, "3", 5, "004", "004", 80, 15, "002", 2, "V", "Jantar de diretoria Banco Horizonte"));
  q.push_back(Quote("0001", 5, "4", 2, "001", "001", 150, -10, "001", 4, "V", "Casamento Mariana e Felipe"));
  q.push_back(Quote("0001", 6, "5", 3, "003", "002", 40, -20, "", 5, "E", "Aniversário Rafael"));
  q.push_back(Quote("0001", 7, "6", 6, "005", "001", 200, -40, "001", 4, "V", "Festa de 15 anos da Beatriz"));
  q.push_back(Quote("0001", 8, "7", 8, "004", "003", 90, -95, "", 2, "E", "Coffee break de treinamento"));
  q.push_back(Quote("0001", 9, "8", 9, "003", "005", 50, 60, "", 5, "E", "Aniversário Lucas - cancelado"));
  q.push_back(Quote("0001", 10, "9", 11, "001", "001", 220, 200, "001", 4, "V", "Casamento Gabriela e Thiago"));
  q.push_back(Quote("0001", 11, "0", 1, "001", "004", 100, 90, "002", 5, "V", "Bodas de prata - distrato"));
  // Client -1 is paired with a new_client name instead of a position in Clients().
  q.push_back(Quote("0001", 12, "1", -1, "003", "002", 35, 25, "", 5, "E", "Chá de bebê"));
  q.back().new_client = "Renata Cardoso";
  q.push_back(Quote("0001", 13, "1", 4, "004", "003", 60, 10, "", 4, "E", "Workshop de vendas TechSol"));
  q.push_back(Quote("0001", 14, "2", 7, "002", "001", 300, 150, "001", 2, "V", "Formatura Medicina 2026"));
  q.back().school = "01";
  q.back().course = "0001";
  // Replaces the title given to Quote just above.
  q.back().title = "FORMATURA DO CURSO DE Medicina DA FACULDADE  Faculdade Paulista de Medicina";
  q.push_back(Quote("0001", 15, "1", 0, "001", "001", 150, 100, "001", 4, "E", "Orçamento padrão - casamento 150 convidados"));
  q.back().standard = true;
  q.push_back(Quote("0001", 16, "1", 5, "004", "004", 50, 35, "002", 2, "V", "Jantar de fim de ano Banco Horizonte"));
  q.back().discount = 500;
  q.push_back(Quote("0001", 17, "1", -1, "003", "005", 80, 50, "", 5, "E", "Churrasco de aniversário"));
  q.back().new_client = "Marcelo Tavares";
  // Campinas: commercial approval in use; prices from cost.
  q.push_back(Quote("0002", 1, "1", 10, "002", "001", 250, 180, "003", 6, "V", "Formatura Direito 2026"));
  q.back().school = "02";
  q.back().course = "0002";
  q.push_back(Quote("0002", 2, "1", 7, "004", "003", 70, 20, "", 7, "E", "Reunião de pais e mestres"));
  q.back().approved_by = "0004";
  q.push_back(Quote("0002", 3, "2", 8, "004", "005", 150, 40, "004", 6, "F", "Churrasco dos funcionários"));
  q.push_back(Quote("0002", 4, "3", 9, "003", "002", 45, 12, "", 7, "E", "Aniversário Lucas Pereira"));
  q.push_back(Quote("0002", 5, "6", 3, "001", "001", 120, -30, "003", 6, "V", "Casamento Rafael e Luiza"));
  q.push_back(Quote("0002", 6, "7", 10, "002", "004", 90, -120, "", 7, "E", "Jantar de formatura 2024"));
  q.push_back(Quote("0002", 7, "8", 6, "005", "002", 70, 70, "", 6, "E", "Festa de 15 anos - cancelada"));
  q.push_back(Quote("0002", 8, "1", -1, "001", "001", 130, 240, "004", 6, "V", "Casamento no campo"));
  q.back().new_client = "Fernanda Lopes";
  q.push_back(Quote("0002", 9, "1", 8, "004", "003", 40, 8, "", 8, "E", "Coffee break da auditoria"));
  q.push_back(Quote("0002", 10, "9", 2, "003", "005", 60, 160, "", 7, "E", "Aniversário adiado"));
  q.push_back(Quote("0002", 11, "1", 4, "004", "002", 110, 55, "003", 6, "V", "Lançamento de produto TechSol"));

  // Child quotes: further events of the same contract.
  const QuoteSpec wedding = q[0];
  // wedding was copied out of q[0] first, because push_back may reallocate q and invalidate
  // references into it.
  q.push_back(Child(wedding, "01", "003", 119, 10));
  q.back().title = "Coffee break do ensaio";
  q.push_back(Child(wedding, "02", "002", 121, 12));
  q.back().title = "Almoço do dia seguinte";
  q.push_back(Child(q[13], "01", "002", 149, 19));
  q.back().title = "Coquetel da colação de grau";
  q.push_back(Child(q[17], "01", "003", 179, 9));
  q.back().title = "Coffee break da colação";
  // Built as a local so that cancellation_child is set before the spec enters the vector.
  QuoteSpec cancellation = Child(q[10], "01", "004", 90, 20);
  cancellation.cancellation_child = true;
  cancellation.title = "Distrato - devolução de itens";
  q.push_back(cancellation);
  return q;
}

}  // namespace

// After writing every quote, stores each branch's highest number in SEQNRORCA, so that later
// numbering continues after the demo: 17 for 0001 and 11 for 0002. Child quotes repeat their
// parent's number and do not raise it.
void SeedQuotes(Database& db) {
  std::map<std::string, long long> last;
  for (const QuoteSpec& q : DemoQuotes()) {
    WriteQuote(db, q, MenuFor(q));
    // operator[] starts an unseen branch at 0 before max is taken.
    last[q.branch] = std::max(last[q.branch], q.number);
  }
  for (const auto& [branch, number] : last) {
    db.Execute(kSetLastNumber, {{"P_NR", static_cast<int64_t>(number)}, {"P_CDFILIAL", branch}});
  }
  // A tasting is scheduled for the first wedding.
  InsertRow(db, "DEGUSTACAO", {{"CDFILIAL", "0001"}, {"NRORCAEVENTO", Code(1, 10)}, {"NRSEQORCAEVE", "00"},
                               {"DTDEGUSTACAO", DateTime::Today().AddDays(20).WithTime(15, 0)},
                               {"IDSITDEGUST", "A"}, {"CDOPERADOR", "000000000002"}});
}

bool IsEmpty(Database& db) { return db.Query(kCountBranches).Rows()[0][0].AsInteger() == 0; }

// Geography comes before the branches and clients that use its municipality and district codes.
// SeedItemTools runs after SeedClients and SeedEvents, whose suppliers, clients and event and
// service types its rows reference. Branch 0002 gets costs with factor 1.04 and cost pricing.
void SeedRegisters(Database& db) {
  SeedGeography(db);
  SeedBranch(db, "0001", "São Paulo - Moema", "0001", "SP", false);
  SeedBranch(db, "0002", "Campinas - Cambuí", "0002", "SP", true);
  SeedCompany(db);
  SeedClients(db);
  SeedEvents(db);
  SeedProducts(db);
  SeedCosts(db, "0001", 1.0);
  SeedCosts(db, "0002", 1.04);
  SeedStock(db);
  SeedItemTools(db);
  SeedOperators(db);
}

}  // namespace demo

// The emptiness check happens inside the transaction. A non-empty database, or any exception,
// leaves before Commit.
bool SeedDemo(Database& db) {
  Transaction tx(db);
  if (!demo::IsEmpty(db)) return false;
  demo::SeedRegisters(db);
  demo::SeedQuotes(db);
  tx.Commit();
  return true;
}

}  // namespace qev::db
