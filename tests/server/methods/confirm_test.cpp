// What the confirmation reads before saving: the index movements of the
// readjustment.
#include "server/methods/orca_festa_fixture.h"

namespace qev::server::testing {
namespace {

class ConfirmMethodsTest : public OrcaFestaTest {
 protected:
  // If the base fixture skipped, there is no database to fill. Index 0009 gets movements of period
  // kind M on days -1, 1, 2 and 3 with values -10, 10, 20 and 30. It also gets one movement of
  // kind A worth 99 on day 1.
  void SetUp() override {
    OrcaFestaTest::SetUp();
    if (IsSkipped()) return;
    Execute("INSERT INTO INDICE (CDINDICE, NMINDICE, CDTPINDICE) VALUES ('0009', 'Teste', 'M')");
    const DateTime today = DateTime::Today();
    // Yesterday, and the first three days to come.
    for (int day : {-1, 1, 2, 3}) {
      Execute("INSERT INTO MOVINDICE (CDINDICE, IDPERVALOR, DTMOVINDICE, VRINDICE) VALUES ('0009', 'M', :P_DT, :P_VR)",
              {{"P_DT", today.AddDays(day)}, {"P_VR", 10.0 * day}});
    }
    Execute("INSERT INTO MOVINDICE (CDINDICE, IDPERVALOR, DTMOVINDICE, VRINDICE) VALUES ('0009', 'A', :P_DT, 99)",
            {{"P_DT", today.AddDays(1)}});
  }

  // VRINDICE of each returned row, in the order the method returns them.
  std::vector<double> Percentages(const std::vector<Variant>& args) {
    DataPacket rows = Result("GetMovIndice", args).AsPacket();
    std::vector<double> out;
    for (size_t i = 0; i < rows.RowCount(); ++i) out.push_back(rows.Value(i, "VRINDICE").AsFloat());
    return out;
  }
};

TEST_P(ConfirmMethodsTest, MovementsAfterTodayUpToTheEventInOrder) {
  const DateTime today = DateTime::Today();
  struct Case {
    const char* what;
    std::vector<Variant> args;
    std::vector<double> expected;
  };
  // An event on day 2 keeps 10 and 20. Yesterday's -10 is excluded as not after today, and day 3's
  // 30 as after the event. An event today leaves no day after today up to it.
  const Case cases[] = {
      {"up to the event day", {"M", "M", "0009", today.AddDays(2)}, {10, 20}},
      {"every period to come", {"M", "M", "0009", today.AddDays(30)}, {10, 20, 30}},
      {"an index type that is not the index's", {"A", "M", "0009", today.AddDays(30)}, {}},
      {"no index type restricts nothing", {"", "M", "0009", today.AddDays(30)}, {10, 20, 30}},
      {"another period kind", {"M", "A", "0009", today.AddDays(30)}, {99}},
      {"an event today has no period to come", {"M", "M", "0009", today}, {}},
      {"no event date", {"M", "M", "0009", Variant()}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Percentages(c.args), c.expected);
  }
  DataPacket rows = Result("GetMovIndice", {"M", "M", "0009", today.AddDays(30)}).AsPacket();
  // The packet carries the movement date and the index code along with the value.
  EXPECT_GE(rows.FieldIndex("DTMOVINDICE"), 0);
  EXPECT_EQ(rows.Value(0, "CDINDICE").AsString(), "0009");
}

QEV_METHODS_ON_BOTH_ENGINES(ConfirmMethodsTest);

}  // namespace
}  // namespace qev::server::testing
