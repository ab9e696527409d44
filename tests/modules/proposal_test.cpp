// The printed proposal: a demo quote with two options, labour, a hall, a
// discount and three installments is rendered headless from the screen's
// lists into a PDF, and its text (pdftotext) shows what the client must read.
#include <gtest/gtest.h>

#include <QGuiApplication>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "core/decimal.h"
#include "modules/common/line_total.h"
#include "modules/qev02500/proposal.h"
#include "modules/qev02500/proposal_pdf.h"
#include "modules_fixture.h"

namespace qev::modules::test {
namespace {

namespace fs = std::filesystem;

// One GUI application for the process: QPdfWriter and the text layout need fonts.
QGuiApplication& App() {
  // These are static because QGuiApplication keeps argc and argv for its whole lifetime.
  static int argc = 1;
  static char name[] = "qev_modules_tests";
  static char* argv[] = {name, nullptr};
  // The application is created on the first call only; later tests get the same instance.
  static std::unique_ptr<QGuiApplication> app = [] {
    // Overwrite flag 0 keeps any platform already set in the environment; otherwise the offscreen
    // platform is used, so no display is needed.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    return std::make_unique<QGuiApplication>(argc, argv);
  }();
  return *app;
}

// Runs the command through the shell and returns its standard output. It returns an empty string
// when popen fails, and pclose as the deleter waits for the child.
std::string Run(const std::string& command) {
  std::string out;
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  if (!pipe) return out;
  std::array<char, 4096> buffer{};
  while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe.get())) out.append(buffer.data(), n);
  return out;
}

// pdftotext keeps a table's cells on one line; runs of blanks become one.
std::string PdfText(const fs::path& pdf) {
  // Errors from pdftotext are merged into the text, so they show up in the dump that a failing
  // test prints.
  std::string text = Run("pdftotext -layout '" + pdf.string() + "' - 2>&1");
  std::string squeezed;
  for (char c : text) {
    // Only spaces are squeezed, for example "Total   10,00" becomes "Total 10,00"; tabs and
    // newlines stay as they are.
    if (c == ' ' && !squeezed.empty() && squeezed.back() == ' ') continue;
    squeezed += c;
  }
  return squeezed;
}

// Formats money the same way the expectations build it, with two decimals and grouping, so the
// comparisons use one format.
std::string Money(double value) { return FormatFloat("#,##0.00", value); }

class ProposalTest : public ModulesFixture {
 protected:
  static constexpr const char* kQuote = "0000000016";
  void SetUp() override { App(); }
  // The process id keeps concurrent test processes from sharing a file, and every call within one
  // process returns the same path.
  fs::path Pdf() { return fs::temp_directory_path() / ("qev-proposal-" + std::to_string(::getpid()) + ".pdf"); }
  void TearDown() override {
    // Setting QEV_KEEP_PROPOSAL copies the PDF to that path before it is removed, so the rendered
    // proposal can be inspected.
    if (const char* keep = std::getenv("QEV_KEEP_PROPOSAL")) fs::copy_file(Pdf(), keep, fs::copy_options::overwrite_existing);
    fs::remove(Pdf());
  }
  DataPacket QuoteRows(const char* sql) {
    return Rows(sql, {{"P_N", kQuote}});
  }
};

TEST_F(ProposalTest, TheClientReadsItemsOptionsTotalsAndInstallments) {
  // A discount of 150, which is subtracted at the total and shown as "Desconto", and a validity
  // date 15 days ahead, which is printed at the end.
  Db().Execute("UPDATE ORCAEVENTO SET VRDESCORCEVE = 150, DTVALIORCEVE = :P_V WHERE CDFILIAL = '0001' AND "
               "NRORCAEVENTO = :P_N",
               {{"P_N", kQuote}, {"P_V", DateTime::Today().AddDays(15)}});
  OpenWithQuotes();
  ASSERT_TRUE(GoToQuote(kQuote));
  // The pages where the screen reads the halls, the installments and the observations.
  screen().selectPage("tshDadosAdic").selectPage("tshFormaPgto").selectPage("tshObservacao");
  auto& f = form();
  ASSERT_GT(f.cdsMaoObra.RecordCount(), 0) << "the demo quote has labour";
  ASSERT_EQ(f.cdsSalaoEven.RecordCount(), 1) << "and a hall";
  ASSERT_EQ(f.cdsPrazoPgto.RecordCount(), 3) << "and three installments";

  std::map<std::string, std::string> groups;  // the item list's "Grupo" names
  // The map goes from subgroup code to subgroup name, so the proposal can print items under their
  // group names.
  const DataPacket names = Rows("SELECT CDSUBGRPROD, NMSUBGRPROD FROM SUBGRUPPROD WHERE CDGRUPPROD = '0000000001'");
  for (const Row& r : names.Rows()) groups[r[0].AsString()] = r[1].AsString();
  const Proposal proposal = BuildProposal({f.cdsOrcaFesta, f.cdsItemOrca, f.cdsMaoObra, f.cdsSalaoEven, f.cdsPrazoPgto,
                                           &f.cdsObsExt, &groups},
                                          {"Buffet Demo", "Buffet Demo Ltda.", "12.345.678/0001-90", "São Paulo/SP", ""},
                                          DateTime::Today());
  // An empty string from the renderer means the PDF was written.
  ASSERT_EQ(RenderProposalPdf(proposal, Pdf().string()), "");
  const std::string text = PdfText(Pdf());
  // A plain substring search in the squeezed text, so each expected phrase may sit anywhere in the
  // document.
  auto shows = [&](const std::string& what) { return text.find(what) != std::string::npos; };

  // Expected figures straight from the stored rows.
  DataPacket items = QuoteRows(
      "SELECT NMPRODUTO, VRITEMORCEVE, QTITEMORCEVE, VRDESCITOREV, VRACREITOREV, NROPCAITOREV, IDFATUITEMOREV "
      "FROM ITORCAEVENTO WHERE CDFILIAL = '0001' AND NRORCAEVENTO = :P_N AND NRSEQORCAEVE = '00'");
  // The map is keyed by option number, with "" for items outside any option, and sums the line
  // totals of each.
  std::map<std::string, double> byOption;
  for (size_t r = 0; r < items.RowCount(); ++r) {
    const std::string name = items.Value(r, "NMPRODUTO").AsString();
    EXPECT_TRUE(shows(name)) << "item " << name;
    // Items marked "N" must still appear by name, but they are left out of every sum.
    if (items.Value(r, "IDFATUITEMOREV").AsString() == "N") continue;
    const std::string option = items.Value(r, "NROPCAITOREV").IsNull() ? "" : items.Value(r, "NROPCAITOREV").AsString();
    byOption[option] += LineTotal(items.Value(r, "VRITEMORCEVE").AsFloat(), items.Value(r, "QTITEMORCEVE").AsFloat(),
                                  items.Value(r, "VRDESCITOREV").AsFloat(), items.Value(r, "VRACREITOREV").AsFloat());
  }
  // Three keys are expected: "" and "01", "02".
  ASSERT_EQ(byOption.size(), 3u) << "common items and two options";
  const double common = RoundDec(byOption[""], 2);
  double labour = 0;
  DataPacket staff = QuoteRows(
      "SELECT QTPRODMOBRA, VRCOBRMOBRA FROM MOBRAORCAEVE WHERE CDFILIAL = '0001' AND NRORCAEVENTO = :P_N "
      "AND NRSEQORCAEVE = '00'");
  // Each labour line is rounded to cents before it is added, so the sum matches line-by-line
  // rounding.
  for (const Row& r : staff.Rows()) labour += RoundDec(r[0].AsFloat() * r[1].AsFloat(), 2);
  const double hall = QuoteRows("SELECT VRCOBAGENSALAO FROM SALAOORCAEVE WHERE CDFILIAL = '0001' AND "
                                "NRORCAEVENTO = :P_N AND NRSEQORCAEVE = '00'")
                          .Rows()[0][0]
                          .AsFloat();
  // For example, common 1000.00, labour 300.00 and hall 500.00 give 1800.00 − 150 = 1650.00; each
  // option's sum is then added to this figure for its own total.
  const double total = RoundDec(common + labour + hall - 150, 2);

  EXPECT_TRUE(shows(f.cdsOrcaFesta.FieldByName("NMFANTCLIE").AsString())) << "the client";
  EXPECT_TRUE(shows(f.cdsOrcaFesta.FieldByName("DTEVENTO").AsDateTime().ToBrDate())) << "the event date";
  EXPECT_TRUE(shows("20:00 às 01:00")) << "the hours";
  EXPECT_TRUE(shows("Pratos principais")) << "items under their group";
  EXPECT_TRUE(shows("Total dos itens comuns " + Money(common)));
  // Option totals include the common items but not labour, the hall or the discount.
  EXPECT_TRUE(shows("Total da Opção 1 (com os itens comuns) " + Money(common + byOption["01"])));
  EXPECT_TRUE(shows("Total da Opção 2 (com os itens comuns) " + Money(common + byOption["02"])));
  EXPECT_TRUE(shows("Os valores das opções não se somam"));
  EXPECT_TRUE(shows("Desconto − 150,00"));
  EXPECT_TRUE(shows("Total do orçamento sem opção R$ " + Money(total)));
  EXPECT_TRUE(shows("Total com a Opção 1 R$ " + Money(total + byOption["01"])));
  EXPECT_TRUE(shows("Total com a Opção 2 R$ " + Money(total + byOption["02"])));
  DataPacket terms = QuoteRows(
      "SELECT DTVENCPARCOREV, VRPARCELAOREV FROM PRAZOPGTOORCA WHERE CDFILIAL = '0001' AND NRORCAEVENTO = :P_N "
      "AND NRSEQORCAEVE = '00' ORDER BY NRPARCORCEVE");
  for (size_t r = 0; r < terms.RowCount(); ++r) {
    // Each installment is expected on one line as its ordinal, its due date and its value, because
    // pdftotext keeps table cells together.
    const std::string line = std::to_string(r + 1) + " " + terms.Value(r, "DTVENCPARCOREV").AsDateTime().ToBrDate() +
                             " " + Money(terms.Value(r, "VRPARCELAOREV").AsFloat());
    EXPECT_TRUE(shows(line)) << "installment " << line;
  }
  const std::string observation = QuoteRows(
      "SELECT TXOBSEXTOREV FROM OBSEXTOREV WHERE CDFILIAL = '0001' AND NRORCAEVENTO = :P_N AND NRSEQORCAEVE = '00'")
                                        .Value(0, "TXOBSEXTOREV")
                                        .AsString();
  std::istringstream lines(observation);
  for (std::string line; std::getline(lines, line);) {
    // A trailing CR from CRLF text is dropped, since the extracted PDF text does not contain it.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    EXPECT_TRUE(shows(line)) << "the external observation: " << line;
  }
  EXPECT_TRUE(shows("Proposta válida até " + f.cdsOrcaFesta.FieldByName("DTVALIORCEVE").AsDateTime().ToBrDate()));
  // The whole extracted text is dumped once, only when an expectation above failed.
  if (HasFailure()) ADD_FAILURE() << text;
}

// From the print button the module reads the quote from the server and
// writes the file the user names.
TEST_F(ProposalTest, ThePrintButtonWritesTheFileTheUserNames) {
  OpenWithQuotes();
  ASSERT_TRUE(GoToQuote(kQuote));
  // Answers the file-name prompt that the print button raises with the temporary path.
  ui().AnswerInput(Pdf().string());
  screen().click("sbtImprimir");
  // If the file is missing, the collected error messages are printed to explain why.
  ASSERT_TRUE(fs::exists(Pdf())) << ::testing::PrintToString(ui().Errors());
  EXPECT_NE(PdfText(Pdf()).find("Proposta Comercial"), std::string::npos);
  // Exactly one information message is expected, and it must name the written file.
  const auto infos = ui().Texts(fw::MsgDlgType::Information);
  ASSERT_EQ(infos.size(), 1u);
  EXPECT_NE(infos[0].find(Pdf().string()), std::string::npos) << "the user is told where it is";
}

}  // namespace
}  // namespace qev::modules::test
