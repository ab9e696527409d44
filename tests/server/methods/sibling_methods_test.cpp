// The server methods of the sibling modules on both engines: a processing
// move and its history, the proposal's lists and the new client's look-ups.
#include "server/methods/orca_festa_fixture.h"

namespace qev::server::testing {
namespace {

// Passing this module name routes Call and Result to the processing methods instead of the quote
// module.
constexpr const char* kProcOrca = "QEV06400.rdmProcOrca";

class SiblingMethodsTest : public OrcaFestaTest {
 protected:
  // Reads row 0 directly, so the quote must exist in branch 0001 with sequence "00".
  std::string Situation(const std::string& number) {
    return Query("SELECT IDSITUORCEVE FROM ORCAEVENTO WHERE CDFILIAL = '0001' AND NRORCAEVENTO = :P_N AND "
                 "NRSEQORCAEVE = '00'",
                 {{"P_N", number}})
        .Value(0, "IDSITUORCEVE")
        .AsString();
  }
  // Counts the history rows of the number across all its sequences.
  int64_t History(const std::string& number) {
    return Count("SELECT COUNT(*) FROM HISTSITUORCA WHERE CDFILIAL = '0001' AND NRORCAEVENTO = :P_N",
                 {{"P_N", number}});
  }
};

// The session's operator (no rights of its own: the module default grants)
// approves; closing a pending quote is refused and writes nothing.
TEST_P(SiblingMethodsTest, AMoveIsRecordedWithItsOperatorAndARefusedOneWritesNothing) {
  const std::string number = "0000000002";
  // Quote 2 starts in situation "1", and the approval moves it to "2".
  ASSERT_EQ(Situation(number), "1");
  Result("SetProcOrca", {number, "00", "AP", "1", Variant()}, kProcOrca);
  EXPECT_EQ(Situation(number), "2");
  // The refused move leaves the situation at "2", and only the successful move adds a history row.
  nlohmann::json refused = Call("SetProcOrca", {number, "00", "EC", "2", Variant()}, kProcOrca);
  ASSERT_TRUE(refused.contains("error"));
  EXPECT_EQ(refused["error"]["message"], "Não é possível Encerrar um orçamento na situação \"Aprovado\".");
  EXPECT_EQ(Situation(number), "2");
  EXPECT_EQ(History(number), 1);

  // shown[1] lists the move codes, compared in row order; shown[2] is the history, which records
  // the session's operator and the situations before and after.
  Variant shown = Result("GetProcOrca", {number, "00"}, kProcOrca);
  const DataPacket& moves = shown[1].AsPacket();
  std::vector<std::string> codes;
  for (size_t r = 0; r < moves.RowCount(); ++r) codes.push_back(moves.Value(r, "IDMOVIMENTO").AsString());
  EXPECT_EQ(codes, (std::vector<std::string>{"FC", "CN", "AD"}));
  const DataPacket& history = shown[2].AsPacket();
  ASSERT_EQ(history.RowCount(), 1u);
  EXPECT_EQ(history.Value(0, "CDOPERADOR").AsString(), "ADMIN");
  EXPECT_EQ(history.Value(0, "IDSITUANTERIOR").AsString(), "1");
  EXPECT_EQ(history.Value(0, "IDSITUNOVA").AsString(), "2");
}

TEST_P(SiblingMethodsTest, TheProposalListsNameTheItemGroupsAndTheIssuer) {
  Variant lists = Result("GetPropostaOrca", {"0000000016", "00"}, "QEV02500.rdmImpOrca");
  const DataPacket& items = lists[1].AsPacket();
  ASSERT_GT(items.RowCount(), 0u);
  // Every item row has a non-empty subgroup name, and lists[6] carries the issuing branch's name.
  for (size_t r = 0; r < items.RowCount(); ++r) EXPECT_FALSE(items.Value(r, "NMSUBGRPROD").AsString().empty());
  EXPECT_EQ(lists[6].AsPacket().Value(0, "NMFILIAL").AsString(), "São Paulo - Moema");
}

TEST_P(SiblingMethodsTest, PlacesAndPostalCodesAreLookedUp) {
  const char* module = "QEV00105.rdmCadNovoClie";
  // Arguments are country, state and municipality code. The same code "0002" names Campinas in SP
  // and nothing in RJ, so the lookup is made within the state.
  const DataPacket found = Result("GetLocalidade", {"1058", "SP", "0002"}, module).AsPacket();
  EXPECT_EQ(found.Value(0, "NMESTADO").AsString(), "São Paulo");
  EXPECT_EQ(found.Value(0, "NMMUNICIPIO").AsString(), "Campinas");
  const DataPacket other = Result("GetLocalidade", {"1058", "RJ", "0002"}, module).AsPacket();
  EXPECT_TRUE(other.Value(0, "NMMUNICIPIO").IsNull()) << "a municipality counts within its state";
  // A postal code with a hyphen finds its row, while an unknown code yields an empty list rather
  // than an error.
  const DataPacket address = Result("GetCep", {"04517-000"}, module).AsPacket();
  ASSERT_EQ(address.RowCount(), 1u);
  EXPECT_EQ(address.Value(0, "DSENDECLIE").AsString(), "Rua Normandia, 210");
  EXPECT_EQ(Result("GetCep", {"99999999"}, module).AsPacket().RowCount(), 0u);
}

}  // namespace

QEV_METHODS_ON_BOTH_ENGINES(SiblingMethodsTest);

}  // namespace qev::server::testing
