// SetDeletar and the marked-line deletions: each deletes what it says and nothing else.
#include <functional>

#include "core/quote_protocol.h"
#include "server/methods/orca_festa_fixture.h"

namespace qev::server::testing {
namespace {

using enum protocol::DeleteArg;

// Fixture for SetDeletar and the marked-line deletions. Each test runs once per engine through the
// instantiation at the end of the file, on the freshly seeded database that OrcaFestaTest::SetUp
// prepares.
class DeleteTest : public OrcaFestaTest {
 protected:
  // SetDeletar's nine arguments: the kind, and one change set at its position.
  static std::vector<Variant> Deletion(const std::string& kind, std::map<size_t, Variant> sets) {
    // Slots not named stay default Variants, so a call carries only the kind and the change sets
    // the caller places. A position equal to kDeleteKind would overwrite the kind.
    std::vector<Variant> args(kDeleteArgCount);
    args[kDeleteKind] = kind;
    for (auto& [position, changes] : sets) args[position] = changes;
    return args;
  }

  // Element 0 of GetItemProd's answer is the item list. Branch "0001" and sequence "00" are fixed,
  // so only the quote number varies.
  DataPacket Items(const std::string& number) {
    return Result("GetItemProd", {"0001", number, "00"})[0].AsPacket();
  }
};

// Each kind removes one row of one list, and only that table's count for quote 1 may drop. Quote 2
// must come through untouched.
TEST_P(DeleteTest, EachKindDeletesOnlyItsRow) {
  const std::string one = Code(1, 10);
  const DataPacket items = Items(one);
  // Element 1 of GetGeral's answer is the labour list, the same position the marked-line test
  // reloads.
  const DataPacket labour = Result("GetGeral", {"0001", one, "00"})[1].AsPacket();
  const DataPacket halls = Result("GetSalao", {"0001", one, "00"}).AsPacket();
  // The client keeps no installment number: the row is found by its values.
  const DataPacket installments =
      Without(Result("GetPrazoPgto", {"0001", one, "00"}).AsPacket(), {"NRPARCORCEVE", "NRVERSAO"});
  // kind is what SetDeletar receives, position is the argument slot that carries the change set,
  // and table is the one expected to lose exactly one row.
  struct Case {
    const char* kind;
    size_t position;
    Variant changes;
    const char* table;
  };
  // Items delete row 1 rather than row 0, so the check after the loop can tell which item went.
  const std::vector<Case> cases = {
      {"2", kDeleteItems, Deleted(items, 1), "ITORCAEVENTO"},
      {"3", kDeleteLabour, Deleted(labour, 0), "MOBRAORCAEVE"},
      {"6", kDeleteHalls, Deleted(halls, 0), "SALAOORCAEVE"},
      {"8", kDeleteInstallments, Deleted(installments, 0), "PRAZOPGTOORCA"},
  };
  // Snapshot of quote 2 before any deletion; the last line compares against it to prove nothing
  // outside quote 1 changed.
  const auto other_quote = RowsPerTable("0001", Code(2, 10));
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("kind ") + c.kind);
    // Expected counts are taken again on every pass, so earlier deletions are already included.
    // Only c.table drops by one, for example ITORCAEVENTO from n to n-1.
    auto expected = RowsPerTable("0001", one);
    --expected[c.table];
    // ASSERT stops the loop at the first refused kind, before a count comparison that would fail
    // for the wrong reason.
    ASSERT_TRUE(Call("SetDeletar", Deletion(c.kind, {{c.position, c.changes}})).contains("result"));
    EXPECT_EQ(RowsPerTable("0001", one), expected);
  }
  // With row 1 (item 2) deleted, index 1 must now hold item 3. Deleting any other row would leave
  // a different number there.
  EXPECT_EQ(Items(one).Value(1, "NRITEMORCEVE").AsString(), Code(3, 10)) << "item 2 went, not another";
  // The installment went out without its number, so the server had to find it by its values; this
  // checks that number 001 is the one removed.
  EXPECT_EQ(Count("SELECT COUNT(*) AS QT FROM PRAZOPGTOORCA WHERE NRORCAEVENTO = :P_N AND NRPARCORCEVE = '001' "
                  "AND CDFILIAL = '0001' AND NRSEQORCAEVE = '00'",
                  {{"P_N", one}}),
            0)
      << "the first installment went";
  EXPECT_EQ(RowsPerTable("0001", Code(2, 10)), other_quote);
}

// Kind "7" with the header and the single address row must empty every quote table of quote 12
// except the item change log.
TEST_P(DeleteTest, TheWholeQuoteGoesWithItsDetailsAndAddressesButItsLogStays) {
  const std::string twelve = Code(12, 10);  // a new client's quote
  const DataPacket header = LoadQuote("0001", twelve);
  const DataPacket addresses = Result("GetGeral", {"0001", twelve, "00"})[6].AsPacket();
  // A single address row lets the one Deleted(addresses, 0) cover every address the quote has.
  ASSERT_EQ(addresses.RowCount(), 1u);
  const std::string first_item = Items(twelve).Value(0, "NRITEMORCEVE").AsString();
  // Writes one LOGALTITORCA entry, so the log has a row whose survival can be checked.
  Result("setDelLogIt", {"0001", twelve, "00", first_item});
  const auto first_quote = RowsPerTable("0001", Code(1, 10));

  nlohmann::json reply =
      Call("SetDeletar", Deletion("7", {{kDeleteQuote, Deleted(header, 0)}, {kDeleteAddresses, Deleted(addresses, 0)}}));
  ASSERT_TRUE(reply.contains("result")) << reply.dump();
  // RowsPerTable covers all ten quote tables. The 1 expected for LOGALTITORCA is the entry written
  // above.
  for (const auto& [table, rows] : RowsPerTable("0001", twelve)) {
    EXPECT_EQ(rows, table == std::string("LOGALTITORCA") ? 1 : 0) << table;
  }
  EXPECT_EQ(RowsPerTable("0001", Code(1, 10)), first_quote);
}

// Each refused request must return its exact message and leave quotes 1, 3 and 4 with unchanged
// row counts.
TEST_P(DeleteTest, RefusesWhatWouldLoseOrChangeMoreThanAsked) {
  const DataPacket approved = LoadQuote("0001", Code(3, 10));  // situation "2"
  const DataPacket closed_items = Items(Code(4, 10));          // situation "3"
  const DataPacket items = Items(Code(1, 10));
  const DataPacket labour = Result("GetGeral", {"0001", Code(1, 10), "00"})[1].AsPacket();
  // Adds a modification whose old and new rows are identical, so the set holds a non-deletion even
  // though no value changes.
  ChangeSet edited = Deleted(items, 0);
  edited.Modified().push_back({items.Rows()[1], items.Rows()[1]});
  struct Case {
    const char* name;
    std::vector<Variant> args;
    std::string text;
  };
  const std::vector<Case> cases = {
      {"a quote that is not pending", Deletion("7", {{kDeleteQuote, Deleted(approved, 0)}}),
       "O orçamento " + Code(3, 10) + "/00 não está pendente e não pode ser excluído."},
      {"an item with value of a closed quote", Deletion("2", {{kDeleteItems, Deleted(closed_items, 0)}}),
       "A exclusão do item provocaria alteração no valor do orçamento. Operação bloqueada."},
      {"changes that are not deletions", Deletion("2", {{kDeleteItems, edited}}),
       "A exclusão de itens recebeu alterações que não são exclusões. Confirme ou cancele as alterações pendentes e "
       "tente novamente."},
      {"a list the kind does not delete",
       Deletion("2", {{kDeleteItems, Deleted(items, 0)}, {kDeleteLabour, Deleted(labour, 0)}}),
       "A exclusão recebeu alterações de uma lista que ela não exclui. Nada foi gravado."},
      {"an unknown kind", Deletion("9", {{kDeleteItems, Deleted(items, 0)}}), "Tipo de exclusão inválido: \"9\"."},
  };
  // Counts are taken before any call, so the final checks catch a partial write by any refused
  // request.
  const auto quote1 = RowsPerTable("0001", Code(1, 10));
  const auto quote3 = RowsPerTable("0001", Code(3, 10));
  const auto quote4 = RowsPerTable("0001", Code(4, 10));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Error also records a failure unless the reply is an error with code -32000.
    EXPECT_EQ(Error("SetDeletar", c.args), c.text);
  }
  EXPECT_EQ(RowsPerTable("0001", Code(1, 10)), quote1);
  EXPECT_EQ(RowsPerTable("0001", Code(3, 10)), quote3);
  EXPECT_EQ(RowsPerTable("0001", Code(4, 10)), quote4);
}

// Marking IDCHECK "S" on rows 0 and 2 must delete exactly those lines and return the rest as a
// fresh load would.
TEST_P(DeleteTest, MarkedLinesGoAndTheRemainingListComesBack) {
  const std::string one = Code(1, 10);
  struct Case {
    const char* method;
    DataPacket list;
    const char* table;
    // reload asks the server again, so the returned list is compared with what is actually stored.
    std::function<DataPacket()> reload;
  };
  const std::vector<Case> cases = {
      {"SetDeletarItens", Items(one), "ITORCAEVENTO", [&] { return Items(one); }},
      {"SetDeletarMaoObra", Result("GetGeral", {"0001", one, "00"})[1].AsPacket(), "MOBRAORCAEVE",
       [&] { return Result("GetGeral", {"0001", one, "00"})[1].AsPacket(); }},
  };
  // Case is taken by copy because its list's IDCHECK cells are edited; the cases vector keeps the
  // loaded rows.
  for (Case c : cases) {
    SCOPED_TRACE(c.method);
    ASSERT_GE(c.list.RowCount(), 3u);
    const int check = c.list.RequireField("IDCHECK");
    c.list.Rows()[0][check] = "S";
    c.list.Rows()[2][check] = "S";
    DataPacket remaining = Result(c.method, {c.list}).AsPacket();
    // Two lines were marked, so for example 5 loaded rows leave 3.
    EXPECT_EQ(remaining.RowCount(), c.list.RowCount() - 2);
    EXPECT_EQ(remaining.Rows(), c.reload().Rows());
    EXPECT_EQ(remaining.Rows()[0], c.list.Rows()[1]) << "the unmarked line stays as it was";
    // The table count must equal the returned list, so no unmarked row of quote 1 was removed. The
    // cast matches RowsPerTable's int64_t counts.
    EXPECT_EQ(RowsPerTable("0001", one)[c.table], static_cast<int64_t>(remaining.RowCount()));
  }
}

// GetVerifItemSuge given product 1004 returns the quote's items that product's suggestion groups
// offer; given the offered product 1006, it returns none.
TEST_P(DeleteTest, SuggestedItemsAreThoseOfferedByTheProductsSuggestionGroups) {
  // Quote 1 has the filet (group "Acompanhamentos do filé") and the risotto it offers.
  DataPacket suggested = Result("GetVerifItemSuge", {"0001", Code(1, 10), "00", "0000001004"}).AsPacket();
  ASSERT_EQ(suggested.RowCount(), 1u);
  EXPECT_EQ(suggested.Value(0, "CDPRODUTO").AsString(), "0000001006");
  EXPECT_EQ(suggested.Value(0, "NRORCAEVENTO").AsString(), Code(1, 10));
  EXPECT_EQ(Result("GetVerifItemSuge", {"0001", Code(1, 10), "00", "0000001006"}).AsPacket().RowCount(), 0u);
}

QEV_METHODS_ON_BOTH_ENGINES(DeleteTest);

}  // namespace
}  // namespace qev::server::testing
