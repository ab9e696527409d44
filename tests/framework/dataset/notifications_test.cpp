/*
 * Checks what a DataSource hears from its ClientDataSet: listeners get one DataEvent per change,
 * grouped here into a Tally by kind, and the OnStateChange and OnDataChange handlers see states
 * and changed fields. It also covers DisableControls, which holds notifications back until the
 * last matching EnableControls, and that either side may be destroyed first.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "framework/dataset/client_data_set.h"
#include "items_fixture.h"

namespace qev::fw {
namespace {

using test::ItemsPacket;

struct Tally {
  int state = 0, record = 0, field = 0, other = 0;
  bool operator==(const Tally& o) const {
    return state == o.state && record == o.record && field == o.field && other == o.other;
  }
};

std::ostream& operator<<(std::ostream& os, const Tally& t) {
  return os << "{state " << t.state << ", record " << t.record << ", field " << t.field << ", other " << t.other << "}";
}

void Count(DataSource& source, Tally& tally) {
  // The lambda keeps a reference to the tally, which must outlive the source's notifications.
  source.AddListener([&tally](DataEvent e, Field*) {
    switch (e) {
      case DataEvent::StateChange:
        ++tally.state;
        break;
      case DataEvent::RecordChange:
        ++tally.record;
        break;
      case DataEvent::FieldChange:
        ++tally.field;
        break;
      default:
        ++tally.other;
        break;
    }
  });
}

TEST(Notifications, DataSourceHearsEachChange) {
  struct Case {
    const char* name;
    std::function<void(ClientDataSet&)> act;
    Tally expected;
  };
  // The source is attached after the initial load, so only the action's events count: a reload
  // reports two state changes, Next at the last record adds no record event, edit-set-post gives
  // one field change and one record change, and Post or Cancel in browse report nothing.
  const Case cases[] = {
      {"load", [](ClientDataSet& ds) { ds.SetData(ItemsPacket()); }, {1, 1, 0, 0}},
      {"reload", [](ClientDataSet& ds) { ds.SetData(ItemsPacket()); }, {2, 1, 0, 0}},
      {"scroll", [](ClientDataSet& ds) { ds.Next(); }, {0, 1, 0, 0}},
      {"next at the end",
       [](ClientDataSet& ds) {
         ds.Last();
         ds.Next();
       },
       {0, 1, 0, 0}},
      {"edit, set, post",
       [](ClientDataSet& ds) {
         ds.Edit();
         ds.FieldByName("QTY").SetValue(1.0);
         ds.Post();
       },
       {2, 1, 1, 0}},
      {"insert and cancel",
       [](ClientDataSet& ds) {
         ds.Insert();
         ds.Cancel();
       },
       {2, 2, 0, 0}},
      {"delete", [](ClientDataSet& ds) { ds.Delete(); }, {0, 1, 0, 0}},
      {"post and cancel in browse",
       [](ClientDataSet& ds) {
         ds.Post();
         ds.Cancel();
       },
       {0, 0, 0, 0}},
      {"close", [](ClientDataSet& ds) { ds.Close(); }, {1, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClientDataSet ds;
    if (std::string(c.name) != "load") ds.SetData(ItemsPacket());
    DataSource source("dtsPadrao", &ds);
    Tally tally;
    Count(source, tally);
    c.act(ds);
    EXPECT_EQ(tally, c.expected);
  }
}

TEST(Notifications, HandlersOfTheDataSource) {
  ClientDataSet ds;
  ds.SetData(ItemsPacket());
  DataSource source("dtsPadrao", &ds);
  std::vector<DataSetState> states;
  std::vector<std::string> fields;
  source.OnStateChange = [&](DataSource& s) { states.push_back(s.State()); };
  // A field change passes the field; the post's record change passes null, recorded as "-".
  source.OnDataChange = [&](DataSource&, Field* f) { fields.push_back(f != nullptr ? f->FieldName() : "-"); };
  ds.Edit();
  ds.FieldByName("NAME").SetValue("Broa");
  ds.Post();
  EXPECT_EQ(states, (std::vector<DataSetState>{DataSetState::Edit, DataSetState::Browse}));
  EXPECT_EQ(fields, (std::vector<std::string>{"NAME", "-"}));
}

TEST(Notifications, DisabledControlsHearOnceAtTheLastEnable) {
  ClientDataSet ds;
  ds.SetData(ItemsPacket());
  DataSource source("dtsPadrao", &ds);
  Tally tally;
  Count(source, tally);
  int scrolls = 0;
  ds.AfterScroll = [&](ClientDataSet&) { ++scrolls; };

  // Disabling nests: the guard re-enables on scope exit but the outer call keeps controls
  // disabled, and the final enable sends a single record change however much changed.
  ds.DisableControls();
  {
    DisableControlsGuard nested(ds);
    for (ds.First(); !ds.Eof(); ds.Next()) {
      ds.Edit();
      ds.FieldByName("QTY").SetValue(0.0);
      ds.Post();
    }
  }
  EXPECT_EQ(tally, Tally{}) << "nothing while disabled";
  EXPECT_TRUE(ds.ControlsDisabled());
  ds.EnableControls();
  EXPECT_EQ(tally, (Tally{0, 1, 0, 0}));
  EXPECT_EQ(scrolls, 4) << "dataset events still run";

  ds.DisableControls();
  // Edit while disabled leaves the state changed, so the enable reports it alongside the record
  // change.
  ds.Edit();
  ds.EnableControls();
  EXPECT_EQ(tally, (Tally{1, 2, 0, 0})) << "a state left changed is reported too";
  ds.EnableControls();  // unbalanced: ignored
  EXPECT_FALSE(ds.ControlsDisabled());
}

TEST(Notifications, EitherSideMayBeDestroyedFirst) {
  auto ds = std::make_unique<ClientDataSet>();
  ds->SetData(ItemsPacket());
  { DataSource gone("a", ds.get()); }
  DataSource source("b", ds.get());
  Tally tally;
  Count(source, tally);
  ds->Next();
  EXPECT_EQ(tally.record, 1);
  // Destroying the dataset clears the source's link, and its state reads Inactive.
  ds.reset();
  EXPECT_EQ(source.DataSet(), nullptr);
  EXPECT_EQ(source.State(), DataSetState::Inactive);
}

}  // namespace
}  // namespace qev::fw
