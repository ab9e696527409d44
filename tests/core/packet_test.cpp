/*
 * Checks that DataPackets, Variants and ChangeSets survive a trip through JSON with their field
 * definitions and value kinds intact, that broken JSON is refused with a VariantError, and how
 * Variant converts between kinds. SmallPacket supplies the shared fixture data; a ChangeSet is
 * built on its fields and then applied back to a packet.
 */
#include <gtest/gtest.h>

#include "core/json_codec.h"

namespace qev {
namespace {

// Five fields, two of them marked as key; the second row leaves the float and the date null so
// that nulls are covered too.
DataPacket SmallPacket() {
  DataPacket p({{"CDFILIAL", FieldType::String, 4, kFieldKey},
                {"NRITEM", FieldType::Integer, 0, kFieldKey},
                {"VRITEM", FieldType::Float, 0, 0},
                {"DTEVENTO", FieldType::DateTime, 0, 0},
                {"IDATIVO", FieldType::Boolean, 0, 0}});
  p.AddRow({"0001", 1, 10.5, DateTime::FromDateTime(2026, 12, 24, 20, 0), true});
  p.AddRow({"0001", 2, Variant(), Variant(), false});
  return p;
}

TEST(PacketTest, JsonRoundTripKeepsFieldsAndTypedValues) {
  DataPacket p = SmallPacket();
  DataPacket back = PacketFromText(PacketToText(p));
  EXPECT_EQ(back, p);
  // The field is found here by a lower-case name although it was declared upper case.
  EXPECT_EQ(back.Value(0, "dtevento").AsDateTime().Hour(), 20);
  // Whole numbers in a float field stay floats.
  p.Rows()[0][2] = Variant(3.0);
  // A whole value in a float field must come back as a Double, so the declared field type, not the
  // look of the JSON number, decides the kind.
  EXPECT_EQ(PacketFromText(PacketToText(p)).Value(0, "VRITEM").kind(), Variant::Kind::Double);
}

TEST(PacketTest, VariantJsonCarriesEveryKind) {
  // One value of each kind, including a nested array and a whole packet inside a Variant.
  VariantArray args = {Variant(), true, 42, 2.5, "texto", DateTime::FromDate(2026, 1, 2),
                       Variant(VariantArray{1, "a"}), Variant(SmallPacket())};
  Variant v(args);
  EXPECT_EQ(VariantFromJson(nlohmann::json::parse(ToJson(v).dump())), v);
}

TEST(PacketTest, BrokenInputIsRefusedWithAClearText) {
  // In order: rows without fields, text in a float field, an impossible date, a row longer than
  // the field list, an unknown type, and text that is not JSON.
  const char* broken[] = {
      R"({"rows": []})",
      R"({"fields": [{"name": "A", "type": "float"}], "rows": [["x"]]})",
      R"({"fields": [{"name": "A", "type": "datetime"}], "rows": [["2026-02-30T00:00:00"]]})",
      R"({"fields": [{"name": "A"}], "rows": [["a", "b"]]})",
      R"({"fields": [{"name": "A", "type": "blob"}]})",
      "not json"};
  for (const char* text : broken) {
    try {
      PacketFromText(text);
      ADD_FAILURE() << "accepted " << text;
    } catch (const VariantError& e) {
      // Only a VariantError whose message holds "Malformed" passes; any other exception leaves the
      // loop and fails the test.
      EXPECT_NE(std::string(e.what()).find("Malformed"), std::string::npos);
    }
  }
}

TEST(ChangeSetTest, AppliesByKeyAndRoundTripsThroughJson) {
  DataPacket p = SmallPacket();
  ChangeSet c(p.Fields());
  // One row deleted, one modified as an old/new pair, one inserted.
  c.Deleted().push_back(p.Rows()[1]);
  Row changed = p.Rows()[0];
  changed[2] = 99.0;
  c.Modified().push_back({p.Rows()[0], changed});
  c.Inserted().push_back({"0001", 3, 1.0, Variant(), true});

  ChangeSet back = ChangesFromJson(nlohmann::json::parse(ChangesToJson(c).dump()));
  EXPECT_EQ(back, c);
  // After applying, row 1 is gone, row 0 holds the new price and the inserted row follows it, so
  // the count stays at 2.
  back.ApplyTo(p);
  ASSERT_EQ(p.RowCount(), 2u);
  EXPECT_EQ(p.Value(0, "VRITEM").AsFloat(), 99.0);
  EXPECT_EQ(p.Value(1, "NRITEM").AsInteger(), 3);
  // A second apply finds no row to delete and throws.
  EXPECT_THROW(back.ApplyTo(p), std::runtime_error);  // the deleted row is gone
}

// Null reads as an empty text and as zero, a comma is taken as the decimal mark, leading zeros are
// dropped, whole doubles print without decimals, and an index past the end of an array yields a
// null Variant instead of throwing.
TEST(VariantTest, ConversionsAsTheScreenReadsThem) {
  EXPECT_EQ(Variant().AsString(), "");
  EXPECT_EQ(Variant().AsFloat(), 0.0);
  EXPECT_EQ(Variant("12,5").AsFloat(), 12.5);
  EXPECT_EQ(Variant("0042").AsInteger(), 42);
  EXPECT_EQ(Variant(2.0).AsString(), "2");
  EXPECT_EQ(Variant(2.25).AsString(), "2.25");
  EXPECT_EQ(Variant("2026-12-24T20:00:00").AsDateTime(), DateTime::FromDateTime(2026, 12, 24, 20, 0));
  EXPECT_EQ(Variant(VariantArray{1})[5], Variant());
  EXPECT_THROW(Variant("abc").AsFloat(), VariantError);
  EXPECT_THROW(Variant("1x").AsInteger(), VariantError);
  EXPECT_THROW(Variant(VariantArray{}).AsDateTime(), VariantError);
  EXPECT_THROW(Variant(1).AsPacket(), VariantError);
}

}  // namespace
}  // namespace qev
