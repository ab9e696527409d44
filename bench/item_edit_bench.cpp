// Cost of one quantity edit of an item on the headless screen against the
// in-process server, for a quote of 20 and of 2,000 items, side by side; and
// the server calls one typed item costs. Run a Release or RelWithDebInfo build.
//
//   item_edit_bench [edits]     (edits per quote, 100 by default; the best of
//                                batches of ten counts)

#include <spdlog/spdlog.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "db/demo_seed.h"
#include "db/migrations.h"
#include "framework/controls/db_grid.h"
#include "framework/login/login_context.h"
#include "framework/net/call_log.h"
#include "framework/net/net_connection.h"
#include "framework/net/session_client.h"
#include "framework/ui/app_context.h"
#include "framework/ui/dispatch.h"
#include "framework/ui/scripted_ui.h"
#include "framework/ui/user_input.h"
#include "module/shell/module_globals.h"
#include "module/shell/orca_festa_form.h"
#include "server/session/database_session_store.h"
#include "server/inprocess/in_process_transport.h"
#include "server/methods/register_methods.h"
#include "server/rpc/dispatcher.h"
#include "server/rpc/method_registry.h"
#include "server/session/session_store.h"
#include "server/storage/connection_pool.h"

// Run dereferences module::frmOrcaFesta right after this call.
extern "C" void CriaLancOrcaFesta();

namespace {

namespace fs = std::filesystem;
using namespace qev;
using Clock = std::chrono::steady_clock;

// The server of one run, on a demo database with one pending quote of n items.
struct Server {
  // The directory is named by process id and item count, so the 20-item and 2,000-item runs each
  // get their own database. Anything left from an earlier run is removed first.
  explicit Server(int items) {
    dir = fs::temp_directory_path() / ("qev-item-bench-" + std::to_string(::getpid()) + "-" + std::to_string(items));
    fs::remove_all(dir);
    fs::create_directories(dir);
    url = "sqlite:" + (dir / "qev.db").string();
    auto db = db::OpenDatabase(url);
    db::Migrate(*db);
    db::SeedDemo(*db);
    // The quote is prepared before the pool and dispatcher open the database.
    number = Quote(*db, items);
    server::RegisterAllMethods(registry);
    pool = server::ConnectionPool::ForUrl(url, 4);
    dispatcher = std::make_unique<server::Dispatcher>(registry, sessions, *pool);
    transport = std::make_shared<server::InProcessTransport>(*dispatcher);
  }
  // The destructor body runs before members are destroyed. Resetting the transport, dispatcher and
  // pool here closes the database before its directory is deleted. The error_code overload keeps a
  // failed removal from throwing out of the destructor.
  ~Server() {
    transport.reset();
    dispatcher.reset();
    pool.reset();
    std::error_code ignored;
    fs::remove_all(dir, ignored);
  }

  // A demo pending quote of branch 0001 with n items, priced above their
  // price base, with a supplier.
  static std::string Quote(db::Database& db, int items) {
    // All changes happen in one transaction, committed at the end of Quote.
    db::Transaction tx(db);
    DataPacket source = db.Query(
        "SELECT NRORCAEVENTO FROM ORCAEVENTO WHERE CDFILIAL = '0001' AND NRSEQORCAEVE = '00' AND IDSITUORCEVE = '1' "
        "AND IDORCAPADRAO = 'N' AND IDORCAFILHODISTRATO = 'N' ORDER BY NRORCAEVENTO");
    // Takes the lowest-numbered matching quote; the demo seed must hold at least one.
    const Variant number = source.Value(0, "NRORCAEVENTO");
    // Removes the seeded items, so the quote holds exactly n afterwards.
    db.Execute("DELETE FROM ITORCAEVENTO WHERE CDFILIAL = '0001' AND NRORCAEVENTO = :P_N", {{"P_N", number}});
    db.Execute("UPDATE ORCAEVENTO SET QTCONVORCEVE = 100, CDPRECOBASE = '01', DTEVENTO = :P_D "
               "WHERE CDFILIAL = '0001' AND NRORCAEVENTO = :P_N",
               {{"P_N", number}, {"P_D", DateTime::Today().AddDays(60).WithTime(20, 0)}});
    // Twenty priced products, each in a hundred options: no two lines repeat.
    const int products[] = {1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009, 1010,
                            1011, 1012, 1013, 1014, 1015, 1016, 1025, 1026, 1027, 1028};
    for (int i = 0; i < items; ++i) {
      char item[11];
      // The buffers fit ten digits, two digits and ten digits plus the terminator.
      std::snprintf(item, sizeof item, "%010d", i + 1);
      char option[3];
      // Option and product together identify each line. Item i=45 gets option "02" (45/20) and
      // product 1006 (products[45%20]). 2,000 items use options 00 to 99.
      std::snprintf(option, sizeof option, "%02d", i / 20 % 100);
      char product[11];
      std::snprintf(product, sizeof product, "%010d", products[i % 20]);
      // INSERT ... SELECT copies the product and supplier columns. Quantity is 10 and price 2000.
      // If either the product or supplier '000001' is missing, no row is inserted.
      db.Execute(
          "INSERT INTO ITORCAEVENTO (CDFILIAL, NRORCAEVENTO, NRSEQORCAEVE, NRITEMORCEVE, CDPRODUTO, CDARVPROD, "
          "NMPRODUTO, QTITEMORCEVE, VRITEMORCEVE, VRDESCITOREV, VRACREITOREV, NROPCAITOREV, CDGRTOTAPROD, "
          "CDGRUPPRODREL, CDSUBGRPRODREL, IDFATUITEMOREV, IDTIPOPRODOREV, IDCUSTOFIXO, IDITOREVPROD, CDFORNECED, "
          "NRINSJURFORN, NMRAZSOCFORN, IDTPIJURFORN) "
          "SELECT '0001', :P_N, '00', :P_I, P.CDPRODUTO, P.CDARVPROD, P.NMPRODUTO, 10, 2000, 0, 0, :P_O, "
          "P.CDGRTOTAPROD, P.CDGRUPPROD, P.CDSUBGRPROD, 'S', P.IDTIPOPRODOREV, 'N', 'N', F.CDFORNECED, "
          "F.NRINSJURFORN, F.NMRAZSOCFORN, F.IDTPIJURFORN FROM PRODUTO P, FORNECEDOR F "
          "WHERE P.CDPRODUTO = :P_P AND F.CDFORNECED = '000001'",
          {{"P_N", number}, {"P_I", std::string(item)}, {"P_O", std::string(option)}, {"P_P", std::string(product)}});
    }
    tx.Commit();
    return number.AsString();
  }

  fs::path dir;
  std::string url;
  std::string number;  // the quote edited
  server::MethodRegistry registry;
  server::DatabaseSessionStore sessions{std::chrono::minutes(30), std::chrono::hours(12)};
  std::unique_ptr<server::ConnectionPool> pool;
  std::unique_ptr<server::Dispatcher> dispatcher;
  std::shared_ptr<server::InProcessTransport> transport;
};

// Min, Median and Max need microsPerEdit sorted and not empty; Run sorts it, and main's minimum of
// 50 edits gives at least five entries.
struct Result {
  // Cost per edit of each run (a batch of ten edits), sorted.
  std::vector<double> microsPerEdit;
  double Min() const { return microsPerEdit.front(); }
  double Median() const { return microsPerEdit[microsPerEdit.size() / 2]; }
  double Max() const { return microsPerEdit.back(); }
  double callsPerEdit = 0;
  double callsPerTypedItem = 0;
};

void Login(fw::AppContext& context, Server& server) {
  fw::NetConnection connection;
  connection.SetTransport(server.transport);
  // Logs in for branch 0001, the branch of the prepared quote.
  const fw::SessionLogin session = fw::OpenSession(connection, "000000000001", "admin123", "0001");
  fw::LoginContext login;
  login.Operador = session.operator_code;
  login.NomeOperador = session.operator_name;
  login.FiliProc = session.branch_code;
  login.NomeFiliProc = session.branch_name;
  login.WebURL = "127.0.0.1";
  login.WebPort = 8400;
  context.SetLogin(login);
  context.SetSessionToken(session.token);
}

// Any failed step ends the whole process with exit status 1.
void Require(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "item_edit_bench: %s failed\n", what);
  std::exit(1);
}

Result Run(int items, int edits) {
  Server server(items);
  fw::ScriptedUi ui;
  fw::ScopedAppContext context(&ui);
  auto calls = std::make_shared<fw::CallLog>();
  // Every call the form makes goes through the in-process transport and is recorded in calls.
  context->SetSharedTransport(server.transport);
  context->SetSharedCallLog(calls);
  context->SetConfigDir(server.dir / "config");
  Login(*context, server);
  const std::string number = server.number;
  // Answers the filter dialog by script. It clears the fields, types the quote number as both ends
  // of the range and confirms, so only that quote is listed.
  ui.OnModal("TfrmFiltroOrcaFesta", [number](fw::Form& dialog) {
    fw::UserClick(dialog.Get<fw::Control>("sbtLimpa"));
    fw::UserType(dialog.Get<fw::Control>("medDeIntervalo"), number);
    fw::UserType(dialog.Get<fw::Control>("medAteIntervalo"), number);
    fw::UserClick(dialog.Get<fw::Control>("sbtConfirma"));
  });
  CriaLancOrcaFesta();
  module::TfrmOrcaFesta& form = *module::frmOrcaFesta;
  fw::UserTab(form);
  Require(form.cdsOrcaFesta.Locate("NRORCAEVENTO", {number}), "finding the quote");
  fw::UserSelectPage(form.pgcPadrao, form.tshItens);
  // Checks that the item tab loaded exactly the items prepared.
  Require(form.cdsItemOrca.RecordCount() == items, "loading the items");

  fw::DBGrid& grid = form.dbgItensOrca;
  const int quantity = grid.FindColumn("QTITEMORCEVE");
  auto edit = [&](int k) {
    // Moves to record 1 + 7k mod items. Seven shares no factor with 20 or 2,000, so the edits
    // cycle through every record. With 20 items, k=3 goes to record 2.
    form.cdsItemOrca.SetRecNo(1 + (k * 7) % items);
    Require(fw::UserSelectColumn(grid, quantity), "selecting the quantity");
    // Quantities cycle from 11 to 15.
    Require(fw::UserType(grid, std::to_string(11 + k % 5)), "typing the quantity");
    Require(fw::Dispatch([&] { form.cdsItemOrca.Post(); }), "posting the item");
  };
  fw::UserClick(form.Get<fw::Control>("sbtAlterar"));
  // The warm-up edit is neither timed nor counted, since calls are cleared right after it.
  edit(0);  // warm-up
  // Runs of ten edits each; the machine's other work only slows a run down.
  calls->Clear();
  Result result;
  constexpr int kBatch = 10;
  // Only full batches of ten run. With 105 edits, ten batches run and five edits are dropped;
  // callsPerEdit divides by the same 100.
  for (int first = 1; first + kBatch - 1 <= edits; first += kBatch) {
    const auto start = Clock::now();
    for (int k = first; k < first + kBatch; ++k) edit(k);
    const double micros = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
    result.microsPerEdit.push_back(micros / kBatch);
  }
  std::sort(result.microsPerEdit.begin(), result.microsPerEdit.end());
  result.callsPerEdit = static_cast<double>(calls->Records().size()) / (edits / kBatch * kBatch);
  // Setting QEV_BENCH_CALLS prints the methods called, in order, on stderr.
  if (std::getenv("QEV_BENCH_CALLS")) {
    for (const auto& c : calls->Records()) std::fprintf(stderr, "%s ", c.method.c_str());
    std::fprintf(stderr, "\n");
  }

  // Second measure: every call from the insert click through the post of one typed item.
  calls->Clear();
  fw::UserClick(form.Get<fw::Control>("sbtIncluir"));
  Require(fw::UserSelectColumn(grid, grid.FindColumn("CDARVPROD")), "selecting the product");
  Require(fw::UserType(grid, "1020201002"), "typing the product");
  Require(fw::UserSelectColumn(grid, quantity), "leaving the product");
  Require(fw::UserType(grid, "3"), "typing its quantity");
  Require(fw::UserSelectColumn(grid, grid.FindColumn("VRITEMORCEVE")), "leaving the quantity");
  Require(fw::Dispatch([&] { form.cdsItemOrca.Post(); }), "posting the typed item");
  result.callsPerTypedItem = static_cast<double>(calls->Records().size());
  // Resets the module's globals before this run's context and server are destroyed on return.
  module::ResetModuleForTesting();
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  spdlog::set_level(spdlog::level::warn);
  constexpr int kMinRuns = 5;
  // At least 50 edits, so every size gets at least five timed batches.
  const int edits = std::max(argc > 1 ? std::atoi(argv[1]) : 100, kMinRuns * 10);
  if (const char* only = std::getenv("QEV_BENCH_ITEMS")) {  // one size alone, for a profiler
    const Result one = Run(std::atoi(only), edits);
    std::printf("%s items: %.0f us/edit (median)\n", only, one.Median());
    return 0;
  }
  const Result small = Run(20, edits);
  const Result large = Run(2000, edits);
  std::printf("us per quantity edit over %zu runs of 10 edits\n", small.microsPerEdit.size());
  std::printf("items %9s %9s %9s %12s\n", "min", "median", "max", "calls/edit");
  // Pairs of count and reference, so the results are printed without copying them.
  for (const auto& [items, r] : {std::pair<int, const Result&>{20, small}, {2000, large}}) {
    std::printf("%5d %9.0f %9.0f %9.0f %12.1f\n", items, r.Min(), r.Median(), r.Max(), r.callsPerEdit);
  }
  std::printf("2000 / 20 items: min %.2f, median %.2f (at most 2.00 wanted)\n", large.Min() / small.Min(),
              large.Median() / small.Median());
  // Only the 20-item run's count for the typed item is printed.
  std::printf("server calls per typed item: %.0f\n", small.callsPerTypedItem);
  return 0;
}
