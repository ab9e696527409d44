/*
 * Exercises cursor movement over a ClientDataSet: Locate on one or several keys,
 * First/Next/Last/Prior with Bof and Eof, ordering by SetIndexFieldNames, bookmarks, and filtering
 * by text and by OnFilterRecord. Most tests load the four-item packet, whose natural order is B,
 * A, D, C, and read the view back as a string of codes.
 */
#include <gtest/gtest.h>

#include "framework/dataset/client_data_set.h"
#include "items_fixture.h"

namespace qev::fw {
namespace {

using test::Codes;
using test::ItemsPacket;

// Rows differ pairwise in a single key part: 1 and 2 only in NRSEQORCAEVE, 1 and 3 only in
// CDFILIAL, 1 and 4 only in NRORCAEVENTO, so each Locate must compare every key given.
DataPacket QuotesPacket() {
  DataPacket p({{"CDFILIAL", FieldType::String, 4, kFieldKey},
                {"NRORCAEVENTO", FieldType::String, 10, kFieldKey},
                {"NRSEQORCAEVE", FieldType::String, 2, kFieldKey},
                {"NMCLIEORCEVE", FieldType::String, 50, 0},
                {"QTCONVORCEVE", FieldType::Float, 0, 0}});
  p.AddRow({"0001", "0000000001", "00", "Festa Azul", 100.0});
  p.AddRow({"0001", "0000000001", "01", "Festa Azul", 80.0});
  p.AddRow({"0002", "0000000001", "00", "Casamento", 250.0});
  p.AddRow({"0001", "0000000002", "00", "Formatura", 300.0});
  return p;
}

TEST(Navigation, LocateOnThreeKeys) {
  const std::string key = "CDFILIAL;NRORCAEVENTO;NRSEQORCAEVE";
  struct Case {
    std::string keys;
    std::vector<Variant> values;
    LocateOptions options;
    int recNo;  // 0 = not found, cursor stays on record 3
  };
  // Key lists accept blanks after ';', caseInsensitive and partialKey (prefix match) are opt-in,
  // and a Float field matches both the number 80 and the text "250".
  const Case cases[] = {
      {key, {"0001", "0000000001", "01"}, {}, 2},
      {key, {"0002", "0000000001", "00"}, {}, 3},
      {key, {"0001", "0000000002", "01"}, {}, 0},
      {"CDFILIAL; NRORCAEVENTO; NRSEQORCAEVE", {"0001", "0000000002", "00"}, {}, 4},
      {"NMCLIEORCEVE;NRSEQORCAEVE", {"festa azul", "01"}, {.caseInsensitive = true}, 2},
      {"NMCLIEORCEVE;NRSEQORCAEVE", {"festa azul", "01"}, {}, 0},
      {"NMCLIEORCEVE", {"Form"}, {.partialKey = true}, 4},
      {"NMCLIEORCEVE", {"Form"}, {}, 0},
      {"QTCONVORCEVE;CDFILIAL", {80, "0001"}, {}, 2},
      {"QTCONVORCEVE", {"250"}, {}, 3},
  };
  ClientDataSet ds("cdsOrcaFesta");
  ds.SetData(QuotesPacket());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys + " #" + std::to_string(&c - cases));
    ds.SetRecNo(3);
    EXPECT_EQ(ds.Locate(c.keys, c.values, c.options), c.recNo != 0);
    EXPECT_EQ(ds.RecNo(), c.recNo != 0 ? c.recNo : 3);
  }
  // The count of values must equal the count of key fields, and an unknown field name throws.
  EXPECT_THROW(ds.Locate(key, {"0001"}), DataSetError) << "one value per key";
  EXPECT_THROW(ds.Locate("NOPE", {"x"}), DataSetError);
}

TEST(Navigation, LocatePostsAPendingEditFirst) {
  ClientDataSet ds;
  ds.SetData(QuotesPacket());
  ds.Edit();
  ds.FieldByName("QTCONVORCEVE").SetValue(120.0);
  EXPECT_TRUE(ds.Locate("NRSEQORCAEVE", {"01"}));
  EXPECT_EQ(ds.State(), DataSetState::Browse);
  EXPECT_EQ(ds.ChangeCount(), 1);
}

TEST(Navigation, FirstNextWalksEveryRecordAndLastPriorBack) {
  ClientDataSet ds;
  ds.SetData(ItemsPacket());
  EXPECT_TRUE(ds.Bof());
  EXPECT_FALSE(ds.Eof());
  EXPECT_EQ(Codes(ds), "BADC");
  EXPECT_TRUE(ds.Eof());
  EXPECT_EQ(ds.RecNo(), 4);
  std::string back;
  for (ds.Last(); !ds.Bof(); ds.Prior()) back += ds.FieldByName("CODE").AsString();
  EXPECT_EQ(back, "CDAB");

  // Deleting in a loop ends.
  ds.First();
  // Delete already moves onto the following record, so Next runs only on a kept one: B (2.0) and D
  // (1.0) go, A (5.5) and C (30.0) remain.
  while (!ds.Eof()) {
    if (ds.FieldByName("QTY").AsFloat() < 3) {
      ds.Delete();
    } else {
      ds.Next();
    }
  }
  EXPECT_EQ(Codes(ds), "AC");

  ClientDataSet empty;
  empty.AddField("X", FieldType::Integer);
  empty.CreateDataSet();
  // An empty open dataset is both Bof and Eof with RecNo 0, and no record number is valid.
  EXPECT_TRUE(empty.Bof() && empty.Eof() && empty.IsEmpty());
  EXPECT_EQ(empty.RecNo(), 0);
  EXPECT_THROW(empty.SetRecNo(1), DataSetError);
}

TEST(Navigation, IndexFieldNamesOrdersTheViewAndKeepsPostedRecordsInPlace) {
  ClientDataSet ds;
  ds.SetData(ItemsPacket());
  ds.SetIndexFieldNames("CODE");
  EXPECT_EQ(Codes(ds), "ABCD");
  ds.SetIndexFieldNames("DUE;CODE");
  // D has a null DUE and sorts first; A, C and B follow by due days 10, 11 and 12.
  EXPECT_EQ(Codes(ds), "DACB") << "null dates first";
  ds.SetIndexFieldNames("QTY");
  EXPECT_EQ(Codes(ds), "DBAC");

  // With the view ordered by QTY (D 1, B 2, A 5.5, C 30), the new E with QTY 3 posts into third
  // place and the cursor moves with it; raising D to 99 then moves it to the end.
  ds.Append();
  ds.FieldByName("CODE").SetValue("E");
  ds.FieldByName("QTY").SetValue(3.0);
  ds.Post();
  EXPECT_EQ(ds.FieldByName("CODE").AsString(), "E") << "cursor follows the posted record";
  EXPECT_EQ(ds.RecNo(), 3);
  ASSERT_TRUE(ds.Locate("CODE", {"D"}));
  ds.Edit();
  ds.FieldByName("QTY").SetValue(99.0);
  ds.Post();
  EXPECT_EQ(ds.RecNo(), 5);
  EXPECT_EQ(Codes(ds), "BEACD");

  // A bad field name anywhere in the list throws and leaves the previous order in place.
  EXPECT_THROW(ds.SetIndexFieldNames("QTY;NOPE"), DataSetError);
  EXPECT_EQ(ds.IndexFieldNames(), "QTY");
  ds.SetIndexFieldNames("");
  EXPECT_EQ(Codes(ds), "BADCE") << "natural order again";
}

TEST(Navigation, BookmarksSurviveReorderingAndDieWithTheRecord) {
  ClientDataSet ds;
  ds.SetData(ItemsPacket());
  ASSERT_TRUE(ds.Locate("CODE", {"D"}));
  ClientDataSet::Bookmark d = ds.GetBookmark();
  ds.SetIndexFieldNames("CODE");
  ds.First();
  EXPECT_TRUE(ds.BookmarkValid(d));
  ds.GotoBookmark(d);
  EXPECT_EQ(ds.FieldByName("CODE").AsString(), "D");
  EXPECT_EQ(ds.RecNo(), 4);

  // Deleting invalidates the bookmark; CancelUpdates brings the record back and the same bookmark
  // is valid again.
  ds.Delete();
  EXPECT_FALSE(ds.BookmarkValid(d));
  EXPECT_THROW(ds.GotoBookmark(d), DataSetError);
  ds.CancelUpdates();
  EXPECT_TRUE(ds.BookmarkValid(d)) << "the undeleted record is the same record";
  EXPECT_FALSE(ds.BookmarkValid(-1));
  EXPECT_FALSE(ds.BookmarkValid(1000));
}

TEST(Navigation, FilterTextSelectsRecords) {
  struct Case {
    const char* filter;
    const char* codes;
  };
  // Filter text accepts either decimal separator, IS NULL, dates as dd/mm/yyyy strings,
  // case-insensitive keywords and field names, and '' for a quote inside a literal; a null DUE
  // fails the date comparison.
  const Case cases[] = {
      {"CODE = 'A'", "A"},
      {"CODE <> 'A' AND QTY < 10", "BD"},
      {"(CODE = 'A' OR CODE = 'C') AND NOT QTY > 10", "A"},
      {"QTY >= 5,5", "AC"},
      {"QTY >= 5.5", "AC"},
      {"DUE IS NULL", "D"},
      {"DUE >= '11/12/2026'", "BC"},
      {"NAME = 'Canapé'", "C"},
      {"name = 'O''Neil' or code = 'B'", "B"},
  };
  ClientDataSet ds;
  ds.SetData(ItemsPacket());
  ds.SetFiltered(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.filter);
    ds.SetFilter(c.filter);
    EXPECT_EQ(Codes(ds), c.codes);
    EXPECT_EQ(ds.RecordCount(), static_cast<int>(std::string(c.codes).size()));
  }
  ds.SetFiltered(false);
  EXPECT_EQ(Codes(ds), "BADC");

  for (const char* bad : {"CODE = ", "NOPE = 'x'", "QTY = 'abc'", "CODE = 'A' AND", "CODE == 'A'", "(CODE = 'A'"}) {
    EXPECT_THROW(ds.SetFilter(bad), DataSetError) << bad;
  }
  EXPECT_EQ(ds.Filter(), "name = 'O''Neil' or code = 'B'") << "a bad filter keeps the previous one";
}

TEST(Navigation, FilteredRecordThatNoLongerPassesLeavesTheView) {
  ClientDataSet ds;
  ds.SetData(ItemsPacket());
  ds.SetFilter("QTY < 10");
  ds.SetFiltered(true);
  EXPECT_EQ(Codes(ds), "BAD");
  // B is first; its QTY of 50 no longer passes, so after Post it leaves the view and the cursor
  // lands on A.
  ds.First();
  ds.Edit();
  ds.FieldByName("QTY").SetValue(50.0);
  ds.Post();
  EXPECT_EQ(ds.FieldByName("CODE").AsString(), "A");
  EXPECT_EQ(Codes(ds), "AD");
  ds.Append();
  ds.FieldByName("CODE").SetValue("E");
  ds.FieldByName("QTY").SetValue(1.0);
  ds.Post();
  EXPECT_EQ(Codes(ds), "ADE");

  // The handler adds to the text filter: a record must pass both, so D drops out while B and C
  // still fail QTY < 10.
  ds.OnFilterRecord = [](ClientDataSet& d, bool& accept) { accept = d.FieldByName("CODE").AsString() != "D"; };
  ds.SetFiltered(true);
  EXPECT_EQ(Codes(ds), "AE");
  ds.SetFiltered(false);
  EXPECT_EQ(Codes(ds), "BADCE");
}

}  // namespace
}  // namespace qev::fw
