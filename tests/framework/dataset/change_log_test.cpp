/*
 * Checks the change log of ClientDataSet: how edits, inserts and deletes on a loaded packet become
 * a ChangeSet delta, and how CancelUpdates and MergeChangeLog reset it. It also checks how a row's
 * history folds into one entry, and how SetData and EmptyDataSet treat fields, bad packets and the
 * log. Each test loads ItemsPacket, whose rows the tests read as codes B, A, D, C in that order.
 * NAME and QTY sit at positions 1 and 2, and CODE carries the key flag; A's QTY is 5.5 and B's is
 * 2.0.
 */
#include <gtest/gtest.h>

#include <functional>

#include "framework/dataset/client_data_set.h"
#include "items_fixture.h"

namespace qev::fw {
namespace {

using test::Codes;
using test::ItemsPacket;
using test::SortedRows;

// Finds the row by CODE, changes its QTY and posts, leaving the cursor on that row.
void EditQty(ClientDataSet& ds, const char* code, double qty) {
  ASSERT_TRUE(ds.Locate("CODE", {code}));
  ds.Edit();
  ds.FieldByName("QTY").SetValue(qty);
  ds.Post();
}

// Inserts before the current record and posts it with only CODE and NAME set.
void InsertItem(ClientDataSet& ds, const char* code, const char* name) {
  ds.Insert();
  ds.FieldByName("CODE").SetValue(code);
  ds.FieldByName("NAME").SetValue(name);
  ds.Post();
}

TEST(ChangeLog, DeltaAppliedToTheLoadedPacketGivesTheCurrentData) {
  ClientDataSet ds("cdsItems");
  ds.SetData(ItemsPacket());
  EditQty(ds, "A", 7.25);
  ASSERT_TRUE(ds.Locate("CODE", {"D"}));
  // The cursor goes on to C, so the insert below lands between A and C, and the append goes after
  // C.
  ds.Delete();
  InsertItem(ds, "E", "Empada");
  ds.Append();
  ds.FieldByName("CODE").SetValue("F");
  ds.Post();

  EXPECT_EQ(ds.ChangeCount(), 4);
  ChangeSet delta = ds.DeltaSet();
  EXPECT_EQ(delta.Inserted().size(), 2u);
  EXPECT_EQ(delta.Modified().size(), 1u);
  EXPECT_EQ(delta.Deleted().size(), 1u);
  EXPECT_TRUE(delta.Fields()[0].flags & kFieldKey) << "the server applies the delta by key";
  EXPECT_EQ(ds.Delta(), Variant(delta));

  DataPacket applied = ItemsPacket();
  delta.ApplyTo(applied);
  // Rows are sorted before comparing, so only their content is checked, not the order ApplyTo
  // leaves them in.
  EXPECT_EQ(SortedRows(applied.Rows()), SortedRows(ds.DataPacketValue().Rows()));
  EXPECT_EQ(Codes(ds), "BAECF") << "insert goes before the current record, append at the end";
}

TEST(ChangeLog, CancelUpdatesRestoresTheLoadedRowsInOrder) {
  ClientDataSet ds;
  ds.SetData(ItemsPacket());
  EditQty(ds, "C", 1.5);
  EditQty(ds, "C", 2.5);
  InsertItem(ds, "E", "Empada");
  ASSERT_TRUE(ds.Locate("CODE", {"B"}));
  ds.Delete();
  ASSERT_TRUE(ds.Locate("CODE", {"E"}));
  ds.Edit();
  ds.FieldByName("NAME").SetValue("Esfiha");  // left unposted: cancelled too

  ds.CancelUpdates();
  EXPECT_EQ(ds.State(), DataSetState::Browse);
  EXPECT_EQ(ds.ChangeCount(), 0);
  EXPECT_EQ(ds.DataPacketValue(), ItemsPacket());
  // The deleted B is back in first place, C keeps its loaded QTY, and the inserted E is gone.
  EXPECT_EQ(Codes(ds), "BADC");
}

TEST(ChangeLog, MergeChangeLogMakesTheCurrentRowsTheNewOriginals) {
  ClientDataSet ds;
  ds.SetData(ItemsPacket());
  EditQty(ds, "A", 9.0);
  InsertItem(ds, "E", "Empada");
  ASSERT_TRUE(ds.Locate("CODE", {"D"}));
  ds.Delete();
  DataPacket merged = ds.DataPacketValue();

  // After merging, the row values at this point count as loaded. So A's original QTY becomes 9.0,
  // and CancelUpdates returns here rather than to ItemsPacket.
  ds.MergeChangeLog();
  EXPECT_EQ(ds.ChangeCount(), 0);
  EXPECT_TRUE(ds.DeltaSet().IsEmpty());
  EXPECT_EQ(ds.GetUpdateStatus(), UpdateStatus::Unmodified);

  EditQty(ds, "A", 10.0);
  ASSERT_EQ(ds.DeltaSet().Modified().size(), 1u);
  EXPECT_EQ(ds.DeltaSet().Modified()[0].original[2], Variant(9.0));
  EXPECT_EQ(ds.FieldByName("QTY").OldValue(), Variant(9.0));

  ds.CancelUpdates();
  EXPECT_EQ(ds.DataPacketValue(), merged);
}

// How a row's history folds into one delta entry.
TEST(ChangeLog, RowHistoryFoldsIntoOneEntry) {
  struct Case {
    const char* name;
    std::function<void(ClientDataSet&)> act;
    size_t inserted, modified, deleted;
    std::function<void(const ChangeSet&)> check;
  };
  const Case cases[] = {
      {"inserted then deleted vanishes",
       [](ClientDataSet& ds) {
         InsertItem(ds, "E", "Empada");
         ds.Delete();
       },
       0, 0, 0, nullptr},
      {"inserted then modified stays an insert",
       [](ClientDataSet& ds) {
         InsertItem(ds, "E", "Empada");
         ds.Edit();
         ds.FieldByName("NAME").SetValue("Esfiha");
         ds.Post();
       },
       1, 0, 0, [](const ChangeSet& c) { EXPECT_EQ(c.Inserted()[0][1], Variant("Esfiha")); }},
      {"modified then deleted is a delete of the original",
       [](ClientDataSet& ds) {
         // EditQty leaves the cursor on A, so the delete removes A; the delta keeps A as loaded,
         // not with QTY 99.
         EditQty(ds, "A", 99.0);
         ds.Delete();
       },
       0, 0, 1, [](const ChangeSet& c) { EXPECT_EQ(c.Deleted()[0], ItemsPacket().Rows()[1]); }},
      {"modified twice keeps the loaded original",
       [](ClientDataSet& ds) {
         EditQty(ds, "A", 1.0);
         EditQty(ds, "A", 2.0);
       },
       0, 1, 0,
       [](const ChangeSet& c) {
         EXPECT_EQ(c.Modified()[0].original, ItemsPacket().Rows()[1]);
         EXPECT_EQ(c.Modified()[0].current[2], Variant(2.0));
       }},
      {"modified back to the loaded value leaves nothing",
       [](ClientDataSet& ds) {
         // A was loaded with QTY 5.5, so the second edit matches the original and no modified
         // entry remains.
         EditQty(ds, "A", 1.0);
         EditQty(ds, "A", 5.5);
       },
       0, 0, 0, nullptr},
      {"posting an untouched edit logs nothing",
       [](ClientDataSet& ds) {
         // Acts on B, the current record after SetData, without changing a value.
         ds.Edit();
         ds.Post();
       },
       0, 0, 0, nullptr},
      {"with LogChanges off nothing is logged",
       [](ClientDataSet& ds) {
         // Switched off before any change, so the edit, the insert and the delete all go unlogged.
         ds.LogChanges = false;
         EditQty(ds, "A", 1.0);
         InsertItem(ds, "E", "Empada");
         ASSERT_TRUE(ds.Locate("CODE", {"B"}));
         ds.Delete();
       },
       0, 0, 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClientDataSet ds;
    ds.SetData(ItemsPacket());
    c.act(ds);
    ChangeSet delta = ds.DeltaSet();
    EXPECT_EQ(delta.Inserted().size(), c.inserted);
    EXPECT_EQ(delta.Modified().size(), c.modified);
    EXPECT_EQ(delta.Deleted().size(), c.deleted);
    // ChangeCount must equal the number of delta entries in every case.
    EXPECT_EQ(ds.ChangeCount(), static_cast<int>(c.inserted + c.modified + c.deleted));
    if (c.check) c.check(delta);
  }
}

TEST(ChangeLog, UnloggedChangesSurviveCancelUpdates) {
  ClientDataSet ds;
  ds.SetData(ItemsPacket());
  ds.LogChanges = false;
  InsertItem(ds, "E", "Empada");
  ds.LogChanges = true;
  EditQty(ds, "A", 1.0);
  ds.CancelUpdates();
  // E was inserted before B, the current record, while logging was off, so CancelUpdates keeps it
  // while undoing A's logged edit.
  EXPECT_EQ(Codes(ds), "EBADC");
  ASSERT_TRUE(ds.Locate("CODE", {"A"}));
  EXPECT_EQ(ds.FieldByName("QTY").AsFloat(), 5.5);
}

TEST(ChangeLog, UpdateStatusFollowsTheCurrentRecord) {
  ClientDataSet ds;
  ds.SetData(ItemsPacket());
  EXPECT_EQ(ds.GetUpdateStatus(), UpdateStatus::Unmodified);
  EditQty(ds, "A", 1.0);
  EXPECT_EQ(ds.GetUpdateStatus(), UpdateStatus::Modified);
  // An insert in progress already reports Inserted, before any post.
  ds.Insert();
  EXPECT_EQ(ds.GetUpdateStatus(), UpdateStatus::Inserted);
  ds.FieldByName("CODE").SetValue("E");
  ds.Post();
  EXPECT_EQ(ds.GetUpdateStatus(), UpdateStatus::Inserted);
  EXPECT_TRUE(ds.FieldByName("CODE").OldValue().IsNull());
}

TEST(ChangeLog, SetDataMapsByNameIntoDefinedFields) {
  ClientDataSet ds("cdsItems");
  // The dataset defines its own fields before loading, in an order that differs from the packet.
  Field& extra = ds.AddField("EXTRA", FieldType::String, 5);
  ds.AddField("QTY", FieldType::Float);
  ds.AddField("CODE", FieldType::String, 10);
  ds.SetData(ItemsPacket());

  EXPECT_EQ(ds.RecordCount(), 4);
  EXPECT_EQ(ds.FieldByName("CODE").AsString(), "B");
  EXPECT_EQ(ds.FieldByName("QTY").AsFloat(), 2.0);
  EXPECT_TRUE(extra.IsNull());
  EXPECT_EQ(ds.FindField("NAME"), nullptr) << "packet fields the dataset lacks are dropped";
  std::vector<FieldDef> defs = ds.DataFieldDefs();
  ASSERT_EQ(defs.size(), 3u);
  EXPECT_EQ(defs[2].flags & kFieldKey, unsigned{kFieldKey}) << "key flag taken from the packet";
  // Values land in the dataset's field order: EXTRA null, then B's QTY and CODE.
  EXPECT_EQ(ds.DataPacketValue().Rows()[0], (Row{Variant(), 2.0, "B"}));
}

TEST(ChangeLog, SetDataAdoptsPacketFieldsAndReplacesThemWhenTheShapeChanges) {
  ClientDataSet ds;
  ds.SetData(ItemsPacket());
  Field* code = ds.FindField("CODE");
  ds.SetData(ItemsPacket());
  EXPECT_EQ(ds.FindField("CODE"), code) << "same shape keeps the field objects";

  // A packet with a single integer field, ID, gives a different shape from ItemsPacket.
  DataPacket other({{"ID", FieldType::Integer, 0, 0}});
  other.AddRow({int64_t{7}});
  ds.SetData(other);
  EXPECT_EQ(ds.FindField("CODE"), nullptr);
  EXPECT_EQ(ds.FieldByName("ID").AsInteger(), 7);
}

TEST(ChangeLog, BadPacketLeavesTheDataSetAsItWas) {
  ClientDataSet ds;
  ds.SetData(ItemsPacket());
  EditQty(ds, "A", 1.0);
  DataPacket ragged = ItemsPacket();
  // Row 2 loses its last value, so the packet no longer matches its fields.
  ragged.Rows()[2].pop_back();
  EXPECT_THROW(ds.SetData(ragged), DataSetError);
  EXPECT_EQ(ds.RecordCount(), 4);
  // The failed load kept both the rows and A's logged edit.
  EXPECT_EQ(ds.ChangeCount(), 1);

  EXPECT_THROW(ds.SetData(Variant("not a packet")), DataSetError);
  // A null Variant opens the dataset empty and clears the log instead of throwing.
  ds.SetData(Variant());
  EXPECT_TRUE(ds.Active());
  EXPECT_TRUE(ds.IsEmpty());
  EXPECT_EQ(ds.ChangeCount(), 0);
}

TEST(ChangeLog, EmptyDataSetDropsRowsAndLog) {
  ClientDataSet ds;
  ds.SetData(ItemsPacket());
  EditQty(ds, "A", 1.0);
  ds.EmptyDataSet();
  EXPECT_TRUE(ds.IsEmpty());
  EXPECT_EQ(ds.ChangeCount(), 0);
  InsertItem(ds, "Z", "Zero");
  EXPECT_EQ(ds.DeltaSet().Inserted().size(), 1u);
  ds.CancelUpdates();
  // CancelUpdates goes back to the emptied state, not to the packet loaded before, since
  // EmptyDataSet dropped the log too.
  EXPECT_TRUE(ds.IsEmpty());
}

}  // namespace
}  // namespace qev::fw
