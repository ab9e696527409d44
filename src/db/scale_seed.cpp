// Scale data for benchmarks: many quotes over ten branches.
#include <map>

#include "db/demo_company.h"
#include "db/demo_seed.h"

namespace qev::db {

namespace {

constexpr int kBranches = 10;
// Quotes are written in batches of this size, one transaction per batch, with the sequence
// counters stored at the end of each batch.
constexpr int kQuotesPerCommit = 200;
constexpr char kBranchExists[] = "SELECT CDFILIAL FROM FILIAL WHERE CDFILIAL = :P_CDFILIAL";
constexpr char kLastNumber[] = "SELECT NRULTORCAEVENTO FROM SEQNRORCA WHERE CDFILIAL = :P_CDFILIAL";
constexpr char kSetLastNumber[] = "UPDATE SEQNRORCA SET NRULTORCAEVENTO = :P_NR WHERE CDFILIAL = :P_CDFILIAL";

// kCities and kCityNames are parallel five-entry arrays; branch b uses entry (b - 1) % 5, so
// branches 1 and 6 share the first city.
const char* const kCities[] = {"0001", "0002", "0003", "0004", "0005"};
const char* const kCityNames[] = {"São Paulo", "Campinas", "Valinhos", "Jundiaí", "Santo André"};

std::vector<std::string> SellableProducts() {
  std::vector<std::string> out;
  // Keeps only products that are not labour and have a positive price, and of each keeps only its
  // tree value.
  for (const auto& p : demo::Products())
    if (!p.labour && p.price > 0) out.push_back(p.tree);
  return out;
}

void EnsureBranches(Database& db) {
  for (int b = 1; b <= kBranches; ++b) {
    const std::string code = demo::Code(b, 4);
    // Branches that already exist are skipped, so running the seed again adds none.
    if (db.Query(kBranchExists, {{"P_CDFILIAL", code}}).RowCount() > 0) continue;
    const int city = (b - 1) % 5;
    demo::SeedBranch(db, code, std::string(kCityNames[city]) + " - Unidade " + std::to_string(b), kCities[city], "SP",
                     b % 2 == 0);
    // The cost factor grows with the branch number: branch 3 gets 1.03.
    demo::SeedCosts(db, code, 1.0 + b / 100.0);
  }
}

demo::QuoteSpec ScaleQuote(int i, const std::string& branch, long long number) {
  // Twelve entries, indexed by i % 12, with "1" appearing three times, so a quarter of the quotes
  // share that situation.
  static const char* const situations[] = {"1", "1", "1", "2", "3", "4", "5", "6", "7", "8", "9", "0"};
  static const char* const payments[] = {"E", "F", "V"};
  demo::QuoteSpec q;
  q.branch = branch;
  q.number = number;
  q.situation = situations[i % 12];
  q.client = i % 12;
  q.event_type = demo::Code(1 + i % 5, 3);
  q.service_type = demo::Code(1 + (i / 5) % 5, 3);
  // Guests range from 40 to 299 and days from -300 to 399; for i = 1 that gives 77 guests and -247
  // days.
  q.guests = 40 + (i * 37) % 260;
  q.days_from_today = -300 + (i * 53) % 700;
  q.hour = 9 + i % 12;
  // Every third quote, where i % 3 == 0, has no hall.
  q.hall = i % 3 == 0 ? "" : demo::Code(1 + i % 5, 3);
  q.seller = 4 + i % 5;
  q.payment = payments[i % 3];
  q.title = "Orçamento de escala " + std::to_string(i + 1);
  return q;
}

std::vector<demo::ItemSpec> ScaleItems(const std::vector<std::string>& products, int count, int seed) {
  std::vector<demo::ItemSpec> items;
  const int n = static_cast<int>(products.size());
  for (int k = 0; k < count; ++k) {
    // Past the end of the list a product comes back in another option.
    const std::string option = k / n == 0 ? "" : demo::Code(k / n, 2);
    // Quantities run from 1 to 50.
    items.push_back({products[static_cast<size_t>((k + seed) % n)], 1.0 + (k * 7 + seed) % 50, option});
  }
  return items;
}

}  // namespace

void SeedScale(Database& db, int quotes, int items_per_quote) {
  {
    // Registers and branches are committed first because the reads below take the first row for
    // each branch, so each of the ten branches needs its counter row by then.
    Transaction tx(db);
    if (demo::IsEmpty(db)) demo::SeedRegisters(db);
    EnsureBranches(db);
    tx.Commit();
  }
  // Numbers are tracked in memory and advanced once per quote instead of being taken from the
  // counter table each time.
  std::map<std::string, long long> last;
  for (int b = 1; b <= kBranches; ++b) {
    const std::string code = demo::Code(b, 4);
    last[code] = db.Query(kLastNumber, {{"P_CDFILIAL", code}}).Rows()[0][0].AsInteger();
  }
  const std::vector<std::string> products = SellableProducts();
  for (int start = 0; start < quotes; start += kQuotesPerCommit) {
    Transaction tx(db);
    for (int i = start; i < std::min(quotes, start + kQuotesPerCommit); ++i) {
      // Quotes rotate through the branches: quote i belongs to branch 1 + i % 10.
      const std::string branch = demo::Code(1 + i % kBranches, 4);
      const demo::QuoteSpec q = ScaleQuote(i, branch, ++last[branch]);
      demo::WriteQuote(db, q, ScaleItems(products, items_per_quote, i));
    }
    // Every branch's counter is written, not only those touched in this batch, so the stored
    // counters match the quotes committed in the same transaction.
    for (const auto& [branch, number] : last) db.Execute(kSetLastNumber, {{"P_NR", static_cast<int64_t>(number)}, {"P_CDFILIAL", branch}});
    tx.Commit();
  }
}

}  // namespace qev::db
