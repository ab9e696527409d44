// The quote filter, driven as a user does, over the demo database.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <unistd.h>

#include "db/database.h"
#include "db/demo_seed.h"
#include "db/migrations.h"
#include "framework/controls/keys.h"
#include "framework/ui/app_context.h"
#include "framework/ui/scripted_ui.h"
#include "module/header/filter_dialog.h"
#include "module/header/filter_dialog_form.h"
#include "module/header/product_search_sql.h"
#include "server/lookups/lookup_registry.h"
#include "support/screen_driver.h"

namespace qev::module {
namespace {

using test::ScreenDriver;
using Keys = std::vector<std::string>;

// The server's registered lookups run straight on the test's database.
class RegisteredLookups : public fw::LookupSource {
 public:
  // Keeps only a reference, so the database must outlive this object.
  explicit RegisteredLookups(db::Database& db) : db_(db) {}
  // Finds the name in ScreenLookups and runs its SQL with the parameters converted to db::Params.
  // An unregistered name throws, so a mistyped lookup fails the test instead of showing an empty
  // list.
  DataPacket Open(const std::string& name, const fw::LookupParams& params) override {
    const server::LookupSpec* spec = server::ScreenLookups().Find(name);
    if (spec == nullptr) throw std::runtime_error("lookup not registered: " + name);
    return db_.Query(spec->sql, db::Params(params.begin(), params.end()));
  }

 private:
  db::Database& db_;
};

// A scripted Ui that also keeps the last multi-choice list it was shown.
class ListUi : public fw::ScriptedUi {
 public:
  // Records the request before delegating, so the answer is still whatever was scripted.
  std::optional<std::vector<std::string>> PesquisaLista(const fw::PesquisaRequest& request) override {
    lastList = request;
    return ScriptedUi::PesquisaLista(request);
  }
  // Holds only the most recent request; each list shown overwrites it.
  fw::PesquisaRequest lastList;
};

// Each test gets a freshly migrated and seeded SQLite database in its own temporary directory.
// Lookups and the config directory are wired into the app context, and an operator is logged in
// for branch 0001.
class FilterDialogTest : public ::testing::Test {
 protected:
  using User = std::function<void(ScreenDriver&, TfrmFiltroOrcaFesta&)>;

  void SetUp() override {
    // The process id and test name keep parallel runs and tests apart. remove_all clears leftovers
    // from an earlier run before the directory is recreated.
    dir_ = std::filesystem::temp_directory_path() /
           ("qev-filter-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    // The schema must be migrated before seeding, and both before lookups that query it are
    // registered.
    db_ = db::OpenDatabase("sqlite:" + (dir_ / "demo.db").string());
    db::Migrate(*db_);
    db::SeedDemo(*db_);
    context_->SetLookups(std::make_shared<RegisteredLookups>(*db_));
    // The saved-options test reads its file back from under this directory.
    context_->SetConfigDir(dir_ / "config");
    fw::LoginContext login;
    // This operator code reappears as a folder in the saved-options path.
    login.Operador = "000000000002";
    login.FiliProc = "0001";
    context_->SetLogin(login);
    // Preset here; ConfirmWritesEveryCriterion expects confirming to leave it as is.
    criteria_.stFiltFilial = "0001";
  }
  void TearDown() override {
    // The database is released before its directory is removed, so its file is closed first.
    db_.reset();
    std::filesystem::remove_all(dir_);
  }

  // Opens the dialog; the user acts and must close it (confirm or cancel).
  DialogResult Open(const User& user) {
    // The handler runs when CriaFiltroOrcaFesta shows the form of that name. It wraps the form in
    // a ScreenDriver for the user's steps.
    ui_.OnModal("TfrmFiltroOrcaFesta", [&](fw::Form& form) {
      ScreenDriver screen(form, ui_);
      // The cast relies on the form shown under that name being a TfrmFiltroOrcaFesta.
      user(screen, static_cast<TfrmFiltroOrcaFesta&>(form));
    });
    // The dialog reads and writes criteria_ in place, which is why the tests inspect the member
    // afterwards.
    return CriaFiltroOrcaFesta(criteria_, "0001");
  }

  // Opens, acts, confirms and expects the dialog to close with OK.
  void Confirm(const User& user) {
    // Appends the click on sbtConfirma to the user's steps.
    EXPECT_EQ(Open([&](ScreenDriver& s, TfrmFiltroOrcaFesta& f) {
                user(s, f);
                s.click("sbtConfirma");
              }),
              DialogResult::kOk);
  }

  std::filesystem::path dir_;
  std::unique_ptr<db::Database> db_;
  // ui_ is declared before context_, so it is built before the scoped context that points at it
  // and destroyed after it.
  ListUi ui_;
  fw::ScopedAppContext context_{&ui_};
  FilterCriteria criteria_;
};

TEST_F(FilterDialogTest, ConfirmWritesEveryCriterion) {
  Confirm([](ScreenDriver& s, TfrmFiltroOrcaFesta&) {
    // "12" is padded to ten characters, "0000000012", and copied into the empty "to" as well.
    s.type("medDeIntervalo", "12");
    s.type("depDeEvento", "01/03/2025");
    s.type("depAteEvento", "31/03/2025");
    s.type("depDeValidade", "15/02/2025");
    s.type("depAteValidade", "28/02/2025");
    // Adds "2" to the default "1", giving "12".
    s.click("chbAprovado");
    // The surrounding spaces are trimmed from the stored value.
    s.type("edtNovoClie", " Maria ");
    s.type("edtTitulo", "Casamento");
  });
  EXPECT_EQ(criteria_.stFiltFilial, "0001");
  // Each boFilt flag comes out false once its criterion is given; the next test shows the flags
  // true when the fields are left empty.
  EXPECT_FALSE(criteria_.boFiltOrca);
  // Only "from" given: a one-number range.
  EXPECT_EQ(criteria_.stFiltOrcaDe, "0000000012");
  EXPECT_EQ(criteria_.stFiltOrcaAte, "0000000012");
  EXPECT_FALSE(criteria_.boFiltDtEven);
  EXPECT_EQ(criteria_.dtEvenDe, DateTime::FromDate(2025, 3, 1));
  EXPECT_EQ(criteria_.dtEvenAte, DateTime::FromDate(2025, 3, 31));
  EXPECT_FALSE(criteria_.boFiltDtVali);
  EXPECT_EQ(criteria_.dtValiDe, DateTime::FromDate(2025, 2, 15));
  EXPECT_EQ(criteria_.dtValiAte, DateTime::FromDate(2025, 2, 28));
  EXPECT_EQ(criteria_.SituationCodes(), "12");
  // No list radio was chosen, so every boTodos flag stays true.
  EXPECT_TRUE(criteria_.boTodosVend && criteria_.boTodosClie && criteria_.boTodosTpServ && criteria_.boTodosTpEven &&
              criteria_.boTodosProd && criteria_.boTodosMaoObra);
  EXPECT_FALSE(criteria_.boFiltNovoClie);
  EXPECT_EQ(criteria_.stFiltNovoClie, "Maria");
  EXPECT_FALSE(criteria_.boFiltTitulo);
  EXPECT_EQ(criteria_.stFiltTitulo, "Casamento");
}

TEST_F(FilterDialogTest, EmptyCriteriaRestrictNothing) {
  // Preset to false so the test shows that confirming an empty dialog sets the flags back to true,
  // rather than merely leaving them.
  criteria_.boFiltOrca = false;
  criteria_.boFiltNovoClie = false;
  Confirm([](ScreenDriver&, TfrmFiltroOrcaFesta&) {});
  EXPECT_TRUE(criteria_.boFiltOrca);
  EXPECT_EQ(criteria_.stFiltOrcaDe, "");
  EXPECT_EQ(criteria_.stFiltOrcaAte, "");
  EXPECT_TRUE(criteria_.boFiltDtEven);
  // Empty date fields are stored as zero DateTime values.
  EXPECT_TRUE(criteria_.dtEvenDe.IsZero() && criteria_.dtEvenAte.IsZero());
  EXPECT_TRUE(criteria_.boFiltDtVali);
  EXPECT_TRUE(criteria_.boFiltNovoClie);
  EXPECT_TRUE(criteria_.boFiltTitulo);
  // chbPendente is checked by default and gives "1".
  EXPECT_EQ(criteria_.SituationCodes(), "1");
}

TEST_F(FilterDialogTest, EachSituationBoxGivesItsCode) {
  const std::pair<const char*, const char*> cases[] = {
      {"chbAprovado", "2"}, {"chbFechado", "3"},  {"chbProducao", "4"},  {"chbMateriais", "5"},
      {"chbTotalmente", "6"}, {"chbEncerrado", "7"}, {"chbCancelado", "8"}, {"chbAdiado", "9"},
      {"chbDistrato", "0"},
  };
  for (const auto& [box, code] : cases) {
    criteria_ = FilterCriteria();
    // The init-capture copies the binding into the lambda; the criteria are reset each time and
    // chbPendente is unchecked, so only the clicked box remains.
    Confirm([box = box](ScreenDriver& s, TfrmFiltroOrcaFesta&) {
      s.click("chbPendente");
      s.click(box);
    });
    EXPECT_EQ(criteria_.SituationCodes(), code) << box;
  }
}

TEST_F(FilterDialogTest, RefusalsShowTheFirstFailingCheckAndKeepTheCriteria) {
  struct Case {
    const char* name;
    std::function<void(ScreenDriver&)> act;
    const char* error;
    const char* focus;
  };
  // Later rows show the order of the checks: numbers before dates, sellers before labour, and
  // numbers before situations, even when both fail.
  const Case cases[] = {
      {"to without from",
       [](ScreenDriver& s) { s.type("medAteIntervalo", "5"); },
       "Número do orçamento inicial deve ser informado.", "medDeIntervalo"},
      {"from after to, as text",
       [](ScreenDriver& s) {
         // leave() runs the exit handler. "B" and "A" stay letters and compare as text, so "from"
         // is greater.
         s.type("medDeIntervalo", "B").leave();
         s.type("medAteIntervalo", "A");
       },
       "Orçamento inicial deve ser menor ou igual ao orçamento final.", "medDeIntervalo"},
      {"from after to, as normalised numbers",
       [](ScreenDriver& s) {
         // After padding, "0000000020" > "0000000003", so the check refuses it; the bare texts
         // "20" < "3" would have passed.
         s.type("medDeIntervalo", "20").leave();
         s.type("medAteIntervalo", "3");
       },
       "Orçamento inicial deve ser menor ou igual ao orçamento final.", "medDeIntervalo"},
      {"event end without start",
       [](ScreenDriver& s) { s.type("depAteEvento", "10/05/2025"); },
       "Data do evento inicial deve ser informada.", "depDeEvento"},
      {"event start without end",
       [](ScreenDriver& s) { s.type("depDeEvento", "10/05/2025"); },
       "Data do evento final deve ser informada.", "depAteEvento"},
      {"event end before start",
       [](ScreenDriver& s) {
         s.type("depDeEvento", "10/05/2025");
         s.type("depAteEvento", "09/05/2025");
       },
       "Data do evento inicial deve ser menor ou igual à data do evento final.", "depDeEvento"},
      {"validity end without start",
       [](ScreenDriver& s) { s.type("depAteValidade", "10/05/2025"); },
       "Data de validade inicial deve ser informada.", "depDeValidade"},
      {"validity end before start",
       [](ScreenDriver& s) {
         s.type("depDeValidade", "10/05/2025");
         s.type("depAteValidade", "01/05/2025");
       },
       "Data de validade inicial deve ser menor ou igual à data de validade final.", "depDeValidade"},
      {"impossible date, confirmed without leaving it",
       [](ScreenDriver& s) {
         // depDeValidade is never left, so the impossible date is first caught by the confirm
         // checks, which put the focus back on it.
         s.type("depAteValidade", "10/03/2025");
         s.type("depDeValidade", "31/02/2025");
       },
       "'31/02/2025' não é uma data válida.", "depDeValidade"},
      {"client list without clients",
       [](ScreenDriver& s) { s.click("rbtLCliente"); },
       "Cliente deve ser informado.", "rbtLCliente"},
      {"lists in order: sellers before labour",
       [](ScreenDriver& s) {
         // Both list radios are chosen without keys; the seller error is reported, not the labour
         // one.
         s.click("rbtLMaoObra");
         s.click("rbtLVendedor");
       },
       "Vendedor deve ser informado.", "rbtLVendedor"},
      {"no situation",
       [](ScreenDriver& s) { s.click("chbPendente"); },
       "Situação do orçamento deve ser informada.", "chbPendente"},
      {"numbers are checked before situations",
       [](ScreenDriver& s) {
         s.click("chbPendente");
         s.type("medAteIntervalo", "5");
       },
       "Número do orçamento inicial deve ser informado.", "medDeIntervalo"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Reset with the branch set, so before is a known baseline for the comparisons below.
    criteria_ = FilterCriteria();
    criteria_.stFiltFilial = "0001";
    const FilterCriteria before = criteria_;
    // After the refusal the dialog is cancelled; comparing with before shows a refused confirm
    // wrote nothing.
    const DialogResult result = Open([&](ScreenDriver& s, TfrmFiltroOrcaFesta&) {
      c.act(s);
      s.click("sbtConfirma");
      s.expectError(c.error);
      s.expectFocus(c.focus);
      s.click("sbtCancel");
    });
    EXPECT_EQ(result, DialogResult::kCancel);
    EXPECT_EQ(criteria_.SituationCodes(), before.SituationCodes());
    EXPECT_EQ(criteria_.stFiltOrcaDe, before.stFiltOrcaDe);
    EXPECT_EQ(criteria_.dtEvenAte, before.dtEvenAte);
    EXPECT_EQ(criteria_.dtValiAte, before.dtValiAte);
    EXPECT_EQ(criteria_.boTodosClie, before.boTodosClie);
    EXPECT_EQ(criteria_.boFiltOrca, before.boFiltOrca);
  }
}

TEST_F(FilterDialogTest, EditsAreNormalisedAndCheckedOnExit) {
  Open([](ScreenDriver& s, TfrmFiltroOrcaFesta&) {
    // Leaving an impossible date reports it at once and keeps the focus; clearing the field lets
    // later exits pass.
    s.type("depDeEvento", "30/02/2025").leave();
    s.expectError("'30/02/2025' não é uma data válida.");
    s.expectFocus("depDeEvento");
    s.type("depDeEvento", "");

    // "7" is padded on leave and copied into the empty "to". "12" typed into "to" pads to
    // "0000000012". A new "from" then empties "to". Thirteen lower-case letters come out upper
    // case and cut to ten.
    s.type("medDeIntervalo", "7").leave();
    s.expectText("medDeIntervalo", "0000000007");
    s.expectText("medAteIntervalo", "0000000007");
    s.type("medAteIntervalo", "12").leave();
    s.expectText("medAteIntervalo", "0000000012");
    s.type("medDeIntervalo", "8");  // a new "from" clears "to"
    s.expectText("medAteIntervalo", "");
    s.type("medDeIntervalo", "abcdefghijklm");  // upper case, 10 characters
    s.expectText("medDeIntervalo", "ABCDEFGHIJ");
    s.click("sbtCancel");
  });
}

TEST_F(FilterDialogTest, TodasTogglesTheEnabledSituationsAndLimpaRestoresTheDefaults) {
  Open([](ScreenDriver& s, TfrmFiltroOrcaFesta& f) {
    // Disabling chbDistrato shows that Todas only toggles boxes that are enabled.
    f.chbDistrato.SetEnabled(false);
    s.click("chbTodas");
    for (fw::CheckBox* box : {&f.chbPendente, &f.chbAprovado, &f.chbFechado, &f.chbTotalmente, &f.chbEncerrado,
                              &f.chbCancelado, &f.chbProducao, &f.chbMateriais, &f.chbAdiado}) {
      EXPECT_TRUE(box->Checked()) << box->Name();
    }
    EXPECT_FALSE(f.chbDistrato.Checked());
    // A second click unchecks every box the first one checked.
    s.click("chbTodas");
    EXPECT_FALSE(f.chbPendente.Checked() || f.chbAdiado.Checked());

    // Boxes, edits and the product radio are filled so sbtLimpa has something to reset.
    s.click("chbTodas");
    s.type("medDeIntervalo", "3").leave();
    s.type("depDeEvento", "01/01/2025");
    s.type("depAteValidade", "01/01/2025");
    s.type("edtNovoClie", "Ana");
    s.type("edtTitulo", "Festa");
    s.click("rbtLProduto");
    s.expectEnabled("sbtProduto", true);
    // Empties every edit, leaves only chbPendente checked, unchecks Todas, and moves the product
    // choice back to rbtTProduto, which closes sbtProduto.
    s.click("sbtLimpa");
    for (const char* edit : {"medDeIntervalo", "medAteIntervalo", "depDeEvento", "depAteEvento", "depDeValidade",
                             "depAteValidade", "edtNovoClie", "edtTitulo"}) {
      s.expectText(edit, "");
    }
    EXPECT_TRUE(f.chbPendente.Checked());
    EXPECT_FALSE(f.chbAprovado.Checked() || f.chbAdiado.Checked() || f.chbTodas.Checked());
    EXPECT_TRUE(f.rbtTProduto.Checked());
    s.expectEnabled("sbtProduto", false);
    s.click("sbtCancel");
  });
}

TEST_F(FilterDialogTest, ReopeningShowsTheConfirmedCriteriaAndCancelKeepsThem) {
  // Scripted answers are consumed in the order lists open; this one answers the client list.
  ui_.PickList(Keys{"000002"});
  Confirm([](ScreenDriver& s, TfrmFiltroOrcaFesta&) {
    s.type("medDeIntervalo", "4").leave();
    s.type("medAteIntervalo", "9").leave();
    s.type("depDeEvento", "01/06/2025");
    s.type("depAteEvento", "30/06/2025");
    s.type("depDeValidade", "01/05/2025");
    s.type("depAteValidade", "20/05/2025");
    s.click("chbFechado");
    s.click("rbtLCliente");
    s.click("sbtCliente");
    s.type("edtTitulo", "Formatura");
  });
  const FilterCriteria confirmed = criteria_;

  // Reopening restores the confirmed edits, boxes, radios and key list, with each list button open
  // only for its "Lista" radio.
  EXPECT_EQ(Open([](ScreenDriver& s, TfrmFiltroOrcaFesta& f) {
              s.expectText("medDeIntervalo", "0000000004");
              s.expectText("medAteIntervalo", "0000000009");
              s.expectText("depDeEvento", "01/06/2025");
              s.expectText("depAteEvento", "30/06/2025");
              s.expectText("depDeValidade", "01/05/2025");
              s.expectText("depAteValidade", "20/05/2025");
              EXPECT_TRUE(f.chbPendente.Checked() && f.chbFechado.Checked());
              EXPECT_FALSE(f.chbAprovado.Checked());
              EXPECT_TRUE(f.rbtLCliente.Checked());
              s.expectEnabled("sbtCliente", true);
              EXPECT_TRUE(f.rbtTVendedor.Checked());
              s.expectEnabled("sbtVendedor", false);
              EXPECT_EQ(f.stCliente, "000002");
              s.expectText("edtTitulo", "Formatura");
              // Changes then cancelled.
              s.click("sbtLimpa");
              s.type("medDeIntervalo", "1");
              s.click("sbtCancel");
            }),
            DialogResult::kCancel);
  EXPECT_EQ(criteria_.stFiltOrcaDe, confirmed.stFiltOrcaDe);
  EXPECT_EQ(criteria_.stFiltOrcaAte, "0000000009");
  EXPECT_EQ(criteria_.dtValiDe, DateTime::FromDate(2025, 5, 1));
  EXPECT_EQ(criteria_.dtValiAte, DateTime::FromDate(2025, 5, 20));
  // Pendente's "1" plus Fechado's "3".
  EXPECT_EQ(criteria_.SituationCodes(), "13");
  EXPECT_FALSE(criteria_.boTodosClie);
  EXPECT_EQ(criteria_.stListaClie, "000002");
  EXPECT_EQ(criteria_.stFiltTitulo, "Formatura");
}

TEST_F(FilterDialogTest, ListPicksFillTheKeyLists) {
  // The three picks are consumed in order by the client, seller and product lists.
  ui_.PickList(Keys{"000001", "000005"});
  ui_.PickList(Keys{"0003", "0007", "0009"});
  ui_.PickList(Keys{"1010101001"});
  Confirm([this](ScreenDriver& s, TfrmFiltroOrcaFesta& f) {
    s.click("rbtLCliente");
    s.click("sbtCliente");
    // Chosen keys are joined with '_', and ContaChecked counts them back.
    EXPECT_EQ(f.stCliente, "000001_000005");
    EXPECT_EQ(ContaChecked(f.stCliente), 2);
    // Clients show their tax number with its mask; code and kind stay hidden.
    const auto& columns = ui_.lastList.columns;
    ASSERT_FALSE(columns.empty());
    EXPECT_EQ(columns.front().field, "NRINSJURCLIE");
    for (const auto& column : columns) EXPECT_NE(column.field, "CDCLIENTE");
    ASSERT_FALSE(ui_.lastList.rows.empty());
    for (const auto& row : ui_.lastList.rows) {
      EXPECT_TRUE(row.cells.front().size() == 14 || row.cells.front().size() == 18) << row.cells.front();
    }

    // F9 on the "Lista" radio opens its list.
    s.click("rbtLVendedor");
    // F9 on the radio opens the seller list without clicking its button.
    s.key("rbtLVendedor", fw::VK_F9);
    EXPECT_EQ(ContaChecked(f.stVendedor), 3);

    s.click("rbtLProduto");
    s.click("sbtProduto");
  });
  // The product list's title carries the branch description after '|'.
  EXPECT_EQ(ui_.ListTitles(), (Keys{"Cliente", "Vendedor", "Produto|0001 - São Paulo - Moema"}));
  EXPECT_FALSE(criteria_.boTodosClie);
  EXPECT_EQ(criteria_.stListaClie, "000001_000005");
  EXPECT_FALSE(criteria_.boTodosVend);
  EXPECT_EQ(criteria_.stListaVend, "0003_0007_0009");
  EXPECT_FALSE(criteria_.boTodosProd);
  EXPECT_EQ(criteria_.stListaProd, "1010101001");
  // The labour list is never touched, so it stays at all.
  EXPECT_TRUE(criteria_.boTodosMaoObra);
}

TEST_F(FilterDialogTest, ListShowsTheKeysChosenBeforeAndACancelledListKeepsThem) {
  criteria_.boTodosTpEven = false;
  // The stored list is split into the keys shown as already selected. The nullopt pick scripts a
  // cancelled list, which leaves those keys as they were.
  criteria_.stListaTpEven = "001_003";
  ui_.PickList(std::nullopt);
  Confirm([this](ScreenDriver& s, TfrmFiltroOrcaFesta& f) {
    s.click("sbtTipoEven");
    EXPECT_EQ(ui_.lastList.selected, (Keys{"001", "003"}));
    EXPECT_EQ(ui_.lastList.title, "Tipo de Evento");
  });
  EXPECT_EQ(criteria_.stListaTpEven, "001_003");
}

TEST_F(FilterDialogTest, AnEmptyRegisterIsReportedAndTheFocusReturnsToTheRadio) {
  // Emptying all three tables leaves no service type to list, so the button reports it and no list
  // is shown.
  db_->ExecuteScript("DELETE FROM TIPOSERVTURNO; DELETE FROM TIPOSERVPROD; DELETE FROM TIPOSERVEVEN;");
  Open([](ScreenDriver& s, TfrmFiltroOrcaFesta&) {
    s.click("rbtLTipoServ");
    // The focus is moved elsewhere first, so returning it to the radio is a real move.
    s.focus("edtTitulo");
    s.click("sbtTipoServ");
    s.expectInfo("Não há tipo de serviço cadastrado.");
    s.expectFocus("rbtLTipoServ");
    s.click("sbtCancel");
  });
  EXPECT_TRUE(ui_.ListTitles().empty());
}

TEST_F(FilterDialogTest, ContaCheckedCountsTheKeys) {
  // An empty list counts 0; otherwise each '_' adds one to a count starting at 1.
  const std::pair<const char*, int> cases[] = {{"", 0}, {"0001", 1}, {"0001_0002", 2}, {"001_002_003_004", 4}};
  for (const auto& [list, count] : cases) EXPECT_EQ(ContaChecked(list), count) << list;
}

TEST_F(FilterDialogTest, SavedOptionsRoundTripThroughTheUsersFile) {
  // One product pick, then the input answer names the saved set.
  ui_.PickList(Keys{"1010101002", "2010101001"});
  ui_.AnswerInput("Casamentos");
  Open([](ScreenDriver& s, TfrmFiltroOrcaFesta&) {
    s.type("medDeIntervalo", "5").leave();
    s.type("medAteIntervalo", "8").leave();
    s.click("chbTodas");
    // Unchecking a single box leaves Todas checked, and loading restores both states.
    s.click("chbAdiado");  // all but "Adiado", with "Todas" still checked
    s.click("rbtLProduto");
    s.click("sbtProduto");
    s.type("edtTitulo", "Casamento");
    s.click("btfSaveOpc");
    // Saving takes effect without confirming; the dialog is cancelled and the file is still
    // checked.
    s.click("sbtCancel");
  });
  // The file lives under the config directory, in a folder named for the operator, and is named
  // after the form.
  const auto file = dir_ / "config" / "opcoes" / "000000000002" / "TfrmFiltroOrcaFesta.opc";
  ASSERT_TRUE(std::filesystem::exists(file));
  std::stringstream saved;
  saved << std::ifstream(file).rdbuf();
  for (const char* line : {"[Casamentos]", "stProduto=1010101002_2010101001", "stCliente=", "stNrPedido=",
                           "stNovoClie=", "stTitulo="}) {
    // Each line is searched with its newline, so "stCliente=" only matches an empty value, not the
    // start of a filled one.
    EXPECT_NE(saved.str().find(std::string(line) + "\n"), std::string::npos) << line;
  }

  // Picks the first saved set.
  ui_.AnswerChoice(0, "Escolha o conjunto de opções a carregar:");
  Confirm([](ScreenDriver& s, TfrmFiltroOrcaFesta& f) {
    s.click("btfLoadOpc");
    s.expectText("medDeIntervalo", "0000000005");
    s.expectText("medAteIntervalo", "0000000008");
    s.expectEnabled("sbtProduto", true);
    EXPECT_TRUE(f.chbTodas.Checked());
    EXPECT_FALSE(f.chbAdiado.Checked());
  });
  EXPECT_EQ(criteria_.stFiltOrcaDe, "0000000005");
  EXPECT_EQ(criteria_.stFiltOrcaAte, "0000000008");
  // Every code but Adiado's "9", in the order 1 to 8 followed by 0.
  EXPECT_EQ(criteria_.SituationCodes(), "123456780");
  EXPECT_FALSE(criteria_.boTodosProd);
  EXPECT_EQ(criteria_.stListaProd, "1010101002_2010101001");
  EXPECT_EQ(criteria_.stFiltTitulo, "Casamento");
}

TEST_F(FilterDialogTest, ProductListOffersTheBranchsQuotableProducts) {
  // Marks one product inactive so it can be shown to be left out.
  db_->ExecuteScript("UPDATE PRODUTO SET IDATIVOPROD = 'N' WHERE CDARVPROD = '1010101002';");
  RegisteredLookups lookups(*db_);
  // The query runs on the lookups directly, without opening the dialog.
  fw::Query query(lookups);
  // Reopens the query and reads every CDARVPROD in the order returned.
  auto codes = [&query] {
    Keys out;
    query.Open();
    for (query.First(); !query.Eof(); query.Next()) out.push_back(query.FieldByName("CDARVPROD").AsString());
    return out;
  };
  auto has = [](const Keys& list, const std::string& code) {
    return std::find(list.begin(), list.end(), code) != list.end();
  };
  std::string text;
  // For a known branch, the branch description is returned and also written to text.
  EXPECT_EQ(SQL_Pesquisa_Produto("0001", "", query, text, true), "0001 - São Paulo - Moema");
  EXPECT_EQ(text, "0001 - São Paulo - Moema");
  const Keys active = codes();
  EXPECT_TRUE(std::is_sorted(active.begin(), active.end()));
  for (const auto& code : active) EXPECT_EQ(code.size(), 10u) << "only the leaves of the tree: " << code;
  EXPECT_TRUE(has(active, "3020101001"));   // hall of branch 0001
  EXPECT_FALSE(has(active, "3020101003"));  // hall of branch 0002
  EXPECT_FALSE(has(active, "1010101002"));  // inactive

  // With "S", only branch 0002's services are listed; branch 0001's hall and plain products are
  // left out.
  SQL_Pesquisa_Produto("0002", "S", query, text, false);
  const Keys services = codes();
  EXPECT_TRUE(has(services, "3020101003"));
  EXPECT_FALSE(has(services, "3020101001"));
  EXPECT_FALSE(has(services, "1010101001"));  // a product, not a service
  EXPECT_EQ(text, "0002 - Campinas - Cambuí");

  // An unknown branch returns its own code as the description.
  EXPECT_EQ(SQL_Pesquisa_Produto("9999", "", query, text, false), "9999");
}

}  // namespace
}  // namespace qev::module
