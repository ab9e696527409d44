/*
 * Checks the editing rules of ClientDataSet: which operations are refused in which state, and
 * where it enters Edit or Insert by itself or does nothing. It also checks how navigation posts or
 * drops a pending record, how an exception in a before event leaves the state, and the field
 * length, required and event checks. The last test records every dataset event in a
 * space-separated log and compares the order for reload, insert, edit, cancel, delete, scroll and
 * close. Each test starts from ItemsPacket, whose current record after loading is B with NAME
 * "Bolo".
 */
#include <gtest/gtest.h>

#include <functional>

#include "framework/dataset/client_data_set.h"
#include "framework/events/abort.h"
#include "framework/events/handler_guard.h"
#include "items_fixture.h"

namespace qev::fw {
namespace {

using test::Codes;
using test::ItemsPacket;

TEST(Editing, OperationsRefusedInTheWrongState) {
  struct Case {
    const char* name;
    std::function<void(ClientDataSet&)> prepare;
    std::function<void(ClientDataSet&)> act;
  };
  // The prepare steps: closed, left browsing on the loaded data, or emptied.
  auto closed = [](ClientDataSet& ds) { ds.Close(); };
  auto browse = [](ClientDataSet&) {};
  auto emptied = [](ClientDataSet& ds) { ds.EmptyDataSet(); };
  const Case cases[] = {
      {"edit while closed", closed, [](ClientDataSet& ds) { ds.Edit(); }},
      {"append while closed", closed, [](ClientDataSet& ds) { ds.Append(); }},
      {"post while closed", closed, [](ClientDataSet& ds) { ds.Post(); }},
      {"next while closed", closed, [](ClientDataSet& ds) { ds.Next(); }},
      {"set a value while browsing", browse, [](ClientDataSet& ds) { ds.FieldByName("QTY").SetValue(1.0); }},
      {"set a calculated field outside OnCalcFields", browse,
       [](ClientDataSet& ds) {
         ds.Edit();
         ds.FieldByName("TOTAL").SetValue(1.0);
       }},
      {"delete on an empty dataset", emptied, [](ClientDataSet& ds) { ds.Delete(); }},
      {"unknown field", browse, [](ClientDataSet& ds) { ds.FieldByName("NOPE"); }},
      {"define a field while open", browse, [](ClientDataSet& ds) { ds.AddField("X", FieldType::String, 1); }},
      {"fraction into an integer", browse,
       [](ClientDataSet& ds) {
         ds.Edit();
         ds.FieldByName("N").SetValue(2.5);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClientDataSet ds("cdsItems");
    // Each case starts from a fresh dataset with a calculated field TOTAL and an integer field N
    // defined before loading.
    ds.AddCalcField("TOTAL", FieldType::Float);
    ds.AddField("N", FieldType::Integer);
    ds.SetData(ItemsPacket());
    c.prepare(ds);
    EXPECT_THROW(c.act(ds), DataSetError);
  }
}

TEST(Editing, NoOpsAndImplicitModes) {
  ClientDataSet ds;
  ds.SetData(ItemsPacket());
  int posts = 0;
  ds.BeforePost = [&](ClientDataSet&) { ++posts; };
  ds.Post();  // browse: nothing
  EXPECT_EQ(posts, 0);
  ds.Edit();
  ds.FieldByName("NAME").SetValue("Broa");
  ds.Edit();  // already editing: keeps the buffer
  EXPECT_EQ(ds.FieldByName("NAME").AsString(), "Broa");
  ds.Cancel();
  // Cancel drops the buffer and restores B's loaded NAME.
  EXPECT_EQ(ds.FieldByName("NAME").AsString(), "Bolo");

  ds.EmptyDataSet();
  ds.Edit();  // empty: becomes an insert
  EXPECT_EQ(ds.State(), DataSetState::Insert);
  EXPECT_FALSE(ds.IsEmpty());
  ds.Delete();  // deleting an insert cancels it
  EXPECT_EQ(ds.State(), DataSetState::Browse);
  EXPECT_TRUE(ds.IsEmpty());
}

TEST(Editing, NavigationPostsAModifiedRecordAndDropsAnUntouchedOne) {
  ClientDataSet ds;
  ds.SetData(ItemsPacket());
  ds.Append();
  ds.FieldByName("CODE").SetValue("E");
  // Moving away from a changed insert posts it, so the count grows from four to five.
  ds.First();
  EXPECT_EQ(ds.State(), DataSetState::Browse);
  EXPECT_EQ(ds.RecordCount(), 5);

  ds.Append();
  // This insert has no value set, so Last drops it, and ChangeCount counts only E's insert.
  ds.Last();
  EXPECT_EQ(ds.RecordCount(), 5) << "an untouched insert is cancelled, not posted empty";
  EXPECT_EQ(ds.ChangeCount(), 1);
}

TEST(Editing, ExceptionInABeforeEventLeavesTheStateUnchanged) {
  struct Case {
    const char* name;
    // Pointer to the event member that the case arms with an Abort.
    ClientDataSet::Event ClientDataSet::*slot;
    std::function<void(ClientDataSet&)> prepare;
    std::function<void(ClientDataSet&)> act;
    DataSetState state;
  };
  auto edit = [](ClientDataSet& ds) {
    ds.Edit();
    ds.FieldByName("NAME").SetValue("Broa");
  };
  auto none = [](ClientDataSet&) {};
  const Case cases[] = {
      {"BeforeEdit", &ClientDataSet::BeforeEdit, none, [](ClientDataSet& ds) { ds.Edit(); }, DataSetState::Browse},
      {"BeforeInsert", &ClientDataSet::BeforeInsert, none, [](ClientDataSet& ds) { ds.Append(); },
       DataSetState::Browse},
      {"BeforePost", &ClientDataSet::BeforePost, edit, [](ClientDataSet& ds) { ds.Post(); }, DataSetState::Edit},
      {"BeforeCancel", &ClientDataSet::BeforeCancel, edit, [](ClientDataSet& ds) { ds.Cancel(); }, DataSetState::Edit},
      {"BeforeDelete", &ClientDataSet::BeforeDelete, none, [](ClientDataSet& ds) { ds.Delete(); },
       DataSetState::Browse},
      {"BeforeScroll", &ClientDataSet::BeforeScroll, none, [](ClientDataSet& ds) { ds.Next(); }, DataSetState::Browse},
      {"BeforeClose", &ClientDataSet::BeforeClose, none, [](ClientDataSet& ds) { ds.Close(); }, DataSetState::Browse},
      {"OnNewRecord", &ClientDataSet::OnNewRecord, none, [](ClientDataSet& ds) { ds.Insert(); }, DataSetState::Browse},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClientDataSet ds;
    ds.SetData(ItemsPacket());
    c.prepare(ds);
    // Armed only after prepare, so the edit in prepare runs without it.
    ds.*c.slot = [](ClientDataSet&) { Abort(); };
    EXPECT_THROW(c.act(ds), EAbort);
    // The Post and Cancel cases start in Edit and stay there with the buffer intact. Every other
    // case ends up browsing on the first record, including OnNewRecord, whose abort undoes the
    // insert.
    EXPECT_EQ(ds.State(), c.state);
    EXPECT_EQ(ds.RecordCount(), 4);
    EXPECT_EQ(ds.RecNo(), 1);
    EXPECT_EQ(ds.ChangeCount(), 0);
    if (c.state == DataSetState::Edit) {
      EXPECT_EQ(ds.FieldByName("NAME").AsString(), "Broa");
    }
  }
}

TEST(Editing, DetachedHandlerIsBackAfterAnAbort) {
  ClientDataSet ds;
  ds.SetData(ItemsPacket());
  int calls = 0;
  ds.BeforePost = [&](ClientDataSet&) { ++calls; };
  // DetachHandler empties BeforePost for its scope and puts it back when the scope ends, here when
  // the Abort unwinds it.
  EXPECT_THROW(
      {
        DetachHandler keep(ds.BeforePost);
        ds.Edit();
        ds.FieldByName("QTY").SetValue(3.0);
        ds.Post();
        EXPECT_EQ(calls, 0);
        Abort();
      },
      EAbort);
  // The handler is back and runs again on the next post.
  ASSERT_TRUE(ds.BeforePost);
  ds.Edit();
  ds.FieldByName("QTY").SetValue(4.0);
  ds.Post();
  EXPECT_EQ(calls, 1);
}

TEST(Editing, StringLongerThanItsFieldIsRefusedNotCut) {
  ClientDataSet ds;
  ds.SetData(ItemsPacket());  // CODE is S 10
  ds.Edit();
  Field& code = ds.FieldByName("CODE");
  try {
    // Too long by one character: the error names the field and its size, and the value stays as it
    // was.
    code.SetValue("ABCDEFGHIJK");
    FAIL() << "11 characters accepted";
  } catch (const DataSetError& e) {
    EXPECT_NE(std::string(e.what()).find("CODE"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("10"), std::string::npos) << e.what();
  }
  EXPECT_EQ(code.AsString(), "B");
  // SetText enforces the same limit as SetValue.
  EXPECT_THROW(code.SetText("ABCDEFGHIJK"), DataSetError);
  code.SetValue("ÇÃOÉÊÍÓÔÕÚ");  // ten characters, twenty bytes
  EXPECT_EQ(code.AsString(), "ÇÃOÉÊÍÓÔÕÚ");
}

TEST(Editing, RequiredFieldsAreCheckedAtPost) {
  ClientDataSet ds("cdsItems");
  // The fourth argument marks CODE required.
  ds.AddField("CODE", FieldType::String, 10, true);
  ds.AddField("NAME", FieldType::String, 20);
  ds.CreateDataSet();
  ds.Append();
  ds.FieldByName("NAME").SetValue("Bolo");
  try {
    ds.Post();
    FAIL() << "posted without CODE";
  } catch (const DataSetError& e) {
    EXPECT_NE(std::string(e.what()).find("CODE"), std::string::npos) << e.what();
  }
  // A refused Post keeps the insert open, so the value can still be given.
  EXPECT_EQ(ds.State(), DataSetState::Insert);
  ds.FieldByName("CODE").SetValue("");
  EXPECT_THROW(ds.Post(), DataSetError) << "an empty text is no value";
  ds.FieldByName("CODE").SetValue("B");
  ds.Post();
  EXPECT_EQ(ds.RecordCount(), 1);
}

TEST(Editing, FieldEventsValidateAndReport) {
  ClientDataSet ds;
  ds.SetData(ItemsPacket());
  Field& qty = ds.FieldByName("QTY");
  std::vector<std::string> log;
  // OnValidate sees the new value before it is kept, and throwing there rejects it and skips
  // OnChange, as the log shows: -1 is validated but never changed.
  qty.OnValidate = [&](Field& f) {
    log.push_back("validate " + f.Text());
    if (f.AsFloat() < 0) throw DataSetError("negativo");
  };
  qty.OnChange = [&](Field& f) { log.push_back("change " + f.Text()); };
  ds.Edit();
  qty.SetValue(3.0);
  EXPECT_THROW(qty.SetValue(-1.0), DataSetError);
  EXPECT_EQ(qty.AsFloat(), 3.0) << "a refused value is not kept";
  // The Text of 3.0 reads "3", with no decimals.
  EXPECT_EQ(log, (std::vector<std::string>{"validate 3", "change 3", "validate -1"}));
}

}  // namespace
}  // namespace qev::fw

namespace qev::fw {
namespace {

TEST(Editing, EventSequences) {
  struct Case {
    const char* name;
    std::function<void(ClientDataSet&)> act;
    const char* events;
  };
  // Reloading an open dataset closes and reopens it, then scrolls to the first record. An insert
  // runs scroll events around the new record and, when cancelled, again on the way back. An edit
  // and cancel on the current record runs no scroll event, and Next posts the changed record
  // before scrolling.
  const Case cases[] = {
      {"reload", [](ClientDataSet& ds) { ds.SetData(Variant(test::ItemsPacket())); },
       "BeforeClose AfterClose BeforeOpen AfterOpen AfterScroll"},
      {"append and post",
       [](ClientDataSet& ds) {
         ds.Append();
         ds.FieldByName("CODE").SetValue("E");
         ds.Post();
       },
       "BeforeInsert BeforeScroll OnNewRecord AfterInsert AfterScroll BeforePost AfterPost"},
      {"edit and cancel",
       [](ClientDataSet& ds) {
         ds.Edit();
         ds.Cancel();
       },
       "BeforeEdit AfterEdit BeforeCancel AfterCancel"},
      {"insert and cancel",
       [](ClientDataSet& ds) {
         ds.Insert();
         ds.Cancel();
       },
       "BeforeInsert BeforeScroll OnNewRecord AfterInsert AfterScroll BeforeCancel BeforeScroll AfterCancel "
       "AfterScroll"},
      {"delete", [](ClientDataSet& ds) { ds.Delete(); }, "BeforeDelete BeforeScroll AfterDelete AfterScroll"},
      {"next posts first",
       [](ClientDataSet& ds) {
         ds.Edit();
         ds.FieldByName("QTY").SetValue(1.0);
         ds.Next();
       },
       "BeforeEdit AfterEdit BeforePost AfterPost BeforeScroll AfterScroll"},
      {"close", [](ClientDataSet& ds) { ds.Close(); }, "BeforeClose AfterClose"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClientDataSet ds;
    ds.SetData(test::ItemsPacket());
    std::string log;
    // Makes a handler that appends its event name to the log, with a space before every name but
    // the first.
    auto record = [&log](const char* name) {
      return [&log, name](ClientDataSet&) { log += log.empty() ? name : std::string(" ") + name; };
    };
    // All handlers are set after SetData, so the initial load is not logged.
    ds.BeforeOpen = record("BeforeOpen");
    ds.AfterOpen = record("AfterOpen");
    ds.BeforeClose = record("BeforeClose");
    ds.AfterClose = record("AfterClose");
    ds.BeforeInsert = record("BeforeInsert");
    ds.AfterInsert = record("AfterInsert");
    ds.BeforeEdit = record("BeforeEdit");
    ds.AfterEdit = record("AfterEdit");
    ds.BeforePost = record("BeforePost");
    ds.AfterPost = record("AfterPost");
    ds.BeforeCancel = record("BeforeCancel");
    ds.AfterCancel = record("AfterCancel");
    ds.BeforeDelete = record("BeforeDelete");
    ds.AfterDelete = record("AfterDelete");
    ds.BeforeScroll = record("BeforeScroll");
    ds.AfterScroll = record("AfterScroll");
    ds.OnNewRecord = record("OnNewRecord");
    c.act(ds);
    EXPECT_EQ(log, c.events);
  }
}

}  // namespace
}  // namespace qev::fw
