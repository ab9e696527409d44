/*
 * Builds the world each test runs in: a temp folder for this process, and a demo database that is
 * migrated and seeded once, then copied for every test. Each test's Server registers every RPC
 * method behind an in-process transport. The fixture's constructor hands that transport, the
 * shared call log and a config folder to the app context. LoginAs opens a real session and fills
 * the login context. Open runs the module entry and logs in as the admin first if no one has
 * logged in. AnswerFilter and CancelFilter script the next filter dialog, so they must be called
 * before the action that shows it.
 */
#include "screen_fixture.h"

#include <spdlog/spdlog.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>

#include "db/demo_seed.h"
#include "db/migrations.h"
#include "framework/login/login_context.h"
#include "framework/net/net_connection.h"
#include "framework/net/session_client.h"
#include "module/shell/module_globals.h"
#include "server/session/database_session_store.h"
#include "server/inprocess/in_process_transport.h"
#include "server/methods/register_methods.h"
#include "server/rpc/dispatcher.h"
#include "server/rpc/method_registry.h"
#include "server/session/session_store.h"
#include "server/storage/connection_pool.h"

// Module entry that creates or brings back the quote screen; Open reads the global frmOrcaFesta
// right after calling it.
extern "C" void CriaLancOrcaFesta();

namespace qev::module {

namespace fs = std::filesystem;

namespace {

// The folder of this run's databases, removed when the tests end.
struct TempFolder {
  // The process id keeps concurrently running test processes from sharing one folder.
  TempFolder() : path(fs::temp_directory_path() / ("qev-screen-" + std::to_string(::getpid()))) {
    fs::create_directories(path);
  }
  ~TempFolder() {
    std::error_code ignored;
    fs::remove_all(path, ignored);
  }
  fs::path path;
};

// The function-local static creates the folder on first use and removes it at program exit, after
// each test's own folder has already gone.
const fs::path& TempRoot() {
  static const TempFolder folder;
  return folder.path;
}

// A migrated demo database made once per process; each test copies it.
const fs::path& DemoTemplate() {
  // Built lazily by the first Server. Logging is lowered to warnings so migration and seeding
  // don't flood the output. Any file left by an earlier run with the same pid is removed first.
  static const fs::path file = [] {
    spdlog::set_level(spdlog::level::warn);
    fs::path path = TempRoot() / "demo-template.db";
    fs::remove(path);
    auto db = db::OpenDatabase("sqlite:" + path.string());
    db::Migrate(*db);
    db::SeedDemo(*db);
    return path;
  }();
  return file;
}

// The box of each situation of the filter, in the order of their codes.
const char* const kSituationBoxes[] = {"chbPendente", "chbAprovado",  "chbFechado",   "chbProducao", "chbMateriais",
                                       "chbTotalmente", "chbEncerrado", "chbCancelado", "chbAdiado",   "chbDistrato"};

// Keeps every character except '/', so "DD/MM/YYYY" becomes "DDMMYYYY". An empty date stays empty,
// and AnswerFilter skips empty fields.
std::string Digits(const std::string& date) {
  std::string out;
  for (char c : date) {
    if (c != '/') out += c;
  }
  return out;
}

}  // namespace

// Starts from the FilterAnswer defaults and replaces the single checked box with all ten situation
// boxes.
FilterAnswer AllSituations() {
  FilterAnswer answer;
  answer.situations.assign(std::begin(kSituationBoxes), std::end(kSituationBoxes));
  return answer;
}

// The application server of one test, on its own copy of the demo database.
struct ScreenFixture::Server {
  // The counter numbers this process's tests, giving each test its own folder and database file
  // copied from the template.
  Server() {
    static std::atomic<int> counter{0};
    dir = TempRoot() / ("test-" + std::to_string(++counter));
    fs::create_directories(dir);
    const fs::path file = dir / "qev.db";
    fs::copy_file(DemoTemplate(), file, fs::copy_options::overwrite_existing);
    url = "sqlite:" + file.string();
    // writer is a direct connection that tests use to prepare and check rows. It is separate from
    // the pool of 4 connections that the dispatcher uses.
    writer = db::OpenDatabase(url);
    server::RegisterAllMethods(registry);
    pool = server::ConnectionPool::ForUrl(url, 4);
    dispatcher = std::make_unique<server::Dispatcher>(registry, sessions, *pool);
    transport = std::make_shared<server::InProcessTransport>(*dispatcher);
  }
  // Releasing the transport, dispatcher, pool and writer in the body closes their hold on the
  // database file before the folder is removed. The dispatcher refers to the pool, so it goes
  // first.
  ~Server() {
    transport.reset();
    dispatcher.reset();
    pool.reset();
    writer.reset();
    std::error_code ignored;
    fs::remove_all(dir, ignored);
  }

  fs::path dir;
  std::string url;
  std::unique_ptr<db::Database> writer;
  server::MethodRegistry registry;
  server::DatabaseSessionStore sessions{std::chrono::minutes(30), std::chrono::hours(12)};
  std::unique_ptr<server::ConnectionPool> pool;
  std::unique_ptr<server::Dispatcher> dispatcher;
  std::shared_ptr<server::InProcessTransport> transport;
};

// server_ exists before the body runs, so its transport can be given to the context. The config
// folder lies inside the test's own folder and is removed with it.
ScreenFixture::ScreenFixture() : server_(std::make_unique<Server>()) {
  context_->SetSharedTransport(server_->transport);
  context_->SetSharedCallLog(calls_);
  context_->SetConfigDir(server_->dir / "config");
}

ScreenFixture::~ScreenFixture() { Close(); }

// The driver is dropped before the module reset, which may free the form it refers to. The form
// pointer is forgotten, and a later Open makes a new driver. The destructor calls this, so module
// globals never carry over between tests.
void ScreenFixture::Close() {
  screen_.reset();
  ResetModuleForTesting();
  form_ = nullptr;
}

// Opens the session over the test server's transport. Its operator and branch then fill the login
// context, with the fixed host and port that the screen's connections report back.
void ScreenFixture::LoginAs(const DemoLogin& login) {
  fw::NetConnection connection;
  connection.SetTransport(server_->transport);
  connection.BeforeConnect = [](fw::NetConnection& c) {
    c.SetHost("127.0.0.1");
    c.SetPort(8400);
  };
  const fw::SessionLogin session = fw::OpenSession(connection, login.code, login.password, login.branch);
  fw::LoginContext context;
  context.Operador = session.operator_code;
  context.NomeOperador = session.operator_name;
  context.FiliProc = session.branch_code;
  context.NomeFiliProc = session.branch_name;
  context.ModuFili = session.module_bound;
  context.WebURL = "127.0.0.1";
  context.WebPort = 8400;
  context_->SetLogin(context);
  context_->SetSessionToken(session.token);
  login_ = login;
}

TfrmOrcaFesta& ScreenFixture::Open() {
  // Without an earlier LoginAs the admin is used. To test another operator, LoginAs must come
  // before Open.
  if (!login_) LoginAs(kAdmin);
  CriaLancOrcaFesta();
  form_ = frmOrcaFesta;
  // A null global means the entry opened no screen. The errors shown so far go into the exception
  // to say why.
  if (!form_) {
    std::string shown;
    for (const std::string& error : ui_.Errors()) shown += " \"" + error + "\"";
    throw std::runtime_error("the module entry opened no screen; errors:" + shown);
  }
  // The driver is made once for each opened form. Re-running Open on the same instance keeps the
  // existing driver.
  if (!screen_) screen_.emplace(*form_, ui_);
  return *form_;
}

TfrmOrcaFesta& ScreenFixture::OpenWithQuotes(const FilterAnswer& answer) {
  AnswerFilter(answer);
  Open();
  // With a free branch, the filter only runs once the branch field is left. A bound branch has
  // already filtered during activation.
  if (!fw::Login().ModuFili) screen().leave();
  return form();
}

void ScreenFixture::AnswerFilter(const FilterAnswer& answer) {
  // The handler runs later, when the screen shows the dialog, so the answer is captured by value.
  ui_.OnModal("TfrmFiltroOrcaFesta", [this, answer](fw::Form& dialog) {
    test::ScreenDriver user(dialog, ui_);
    // Clearing first gives the known defaults that FilterAnswer describes, whatever the dialog
    // last held.
    user.click("sbtLimpa");
    const std::pair<const char*, std::string> texts[] = {
        {"medDeIntervalo", answer.numberFrom},       {"medAteIntervalo", answer.numberTo},
        {"depDeEvento", Digits(answer.eventFrom)},   {"depAteEvento", Digits(answer.eventTo)},
        {"depDeValidade", Digits(answer.validFrom)}, {"depAteValidade", Digits(answer.validTo)},
        {"edtNovoClie", answer.newClient},           {"edtTitulo", answer.title},
    };
    for (const auto& [name, text] : texts) {
      // Empty texts keep the cleared defaults. leave() after typing runs the field's exit
      // handling.
      if (!text.empty()) user.type(name, text).leave();
    }
    for (const char* box : kSituationBoxes) {
      const bool wanted = std::find(answer.situations.begin(), answer.situations.end(), box) != answer.situations.end();
      // Clicking only on a mismatch brings each box to the wanted state, whatever state it started
      // in.
      if (dialog.Get<fw::CheckBox>(box).Checked() != wanted) user.click(box);
    }
    const std::pair<const std::optional<std::vector<std::string>>*, const char*> lists[] = {
        {&answer.sellers, "Vendedor"}, {&answer.clients, "Cliente"},
        {&answer.serviceTypes, "TipoServ"}, {&answer.eventTypes, "TipoEven"}};
    // An unset list keeps its default. A set list selects rbtL plus the group, queues the keys for
    // the next pick, and opens the picker with sbt plus the group, for example rbtLCliente and
    // then sbtCliente.
    for (const auto& [keys, group] : lists) {
      if (!*keys) continue;
      user.click(std::string("rbtL") + group);
      ui_.PickList(**keys);
      user.click(std::string("sbt") + group);
    }
    user.click("sbtConfirma");
  });
}

void ScreenFixture::CancelFilter() {
  ui_.OnModal("TfrmFiltroOrcaFesta", [this](fw::Form& dialog) {
    test::ScreenDriver user(dialog, ui_);
    user.click("sbtCancel");
  });
}

db::Database& ScreenFixture::Db() { return *server_->writer; }

DataPacket ScreenFixture::Rows(const std::string& sql, const db::Params& params) {
  return server_->writer->Query(sql, params);
}

bool ScreenFixture::GoToQuote(const std::string& number, const std::string& sequence) {
  return form().cdsOrcaFesta.Locate("NRORCAEVENTO;NRSEQORCAEVE", {number, sequence});
}

}  // namespace qev::module
