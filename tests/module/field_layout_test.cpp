// One layout per list: what the screen's dataset declares, what the server's
// packet carries and what the database stores agree on each field's type and
// size, so that nothing typed is cut on the way or refused by the other side.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "db/schema_tables.h"
#include "screen_fixture.h"
#include "server/methods/orca_festa_shapes.h"

namespace qev::module {
namespace {

namespace shapes = server::orca;

// Pairs a screen dataset name with a function returning the server's field list and with the
// stored table. The function is called when the test runs.
struct Layout {
  const char* dataSet;
  const shapes::Fields& (*server)();
  const char* table;  // the stored table, or null for a list the server composes
};

// The last four lists have no table, so only the screen-to-server comparison applies to them.
const Layout kLayouts[] = {
    {"cdsOrcaFesta", shapes::QuoteFields, "ORCAEVENTO"},
    {"cdsItemOrca", shapes::ItemFields, "ITORCAEVENTO"},
    {"cdsMaoObra", shapes::LabourFields, "MOBRAORCAEVE"},
    {"cdsSalaoEven", shapes::HallFields, "SALAOORCAEVE"},
    {"cdsPrazoPgto", shapes::InstallmentFields, "PRAZOPGTOORCA"},
    {"cdsObsInt", shapes::InternalObsFields, "OBSINTOREV"},
    {"cdsObsExt", shapes::ExternalObsFields, "OBSEXTOREV"},
    {"cdsEndeNovoClie", shapes::NewClientAddressFields, "ENDNOVOCLIORE"},
    {"cdsInteclieOrev", shapes::InterlocutorFields, "INTECLIEOREV"},
    {"cdsParamOrca", shapes::QuoteParamFields, nullptr},
    {"cdsTotalizacao", shapes::GroupTotalFields, nullptr},
    {"cdsOpcao", shapes::OptionTotalFields, nullptr},
    {"cdsCalcCusto", shapes::DepartmentCostFields, nullptr},
};

// Gathers the columns of every spec in db::QuoteTables with that name; a repeated column name
// keeps the last spec's entry. An unknown table yields an empty map.
std::map<std::string, db::ColumnSpec> Columns(const std::string& table) {
  std::map<std::string, db::ColumnSpec> columns;
  for (const db::TableSpec& spec : db::QuoteTables()) {
    if (spec.name != table) continue;
    for (const db::ColumnSpec& column : spec.columns) columns[column.name] = column;
  }
  return columns;
}

// Maps a field type to the column kind it must be stored as. Boolean, and any value outside the
// switch, falls through to kText.
db::ColumnKind StoredKind(FieldType type) {
  switch (type) {
    case FieldType::String:
      return db::ColumnKind::kText;
    case FieldType::Memo:
      return db::ColumnKind::kMemo;
    case FieldType::Float:
      return db::ColumnKind::kNumber;
    case FieldType::Integer:
      return db::ColumnKind::kInteger;
    case FieldType::DateTime:
      return db::ColumnKind::kTimestamp;
    case FieldType::Boolean:
      break;
  }
  return db::ColumnKind::kText;
}

class FieldLayoutTest : public ScreenFixture {};

TEST_F(FieldLayoutTest, EachListHasOneLayoutOnTheScreenTheServerAndTheDatabase) {
  // The form's dataset definitions are read without moving to any quote.
  Open();
  for (const Layout& layout : kLayouts) {
    SCOPED_TRACE(layout.dataSet);
    std::map<std::string, FieldDef> client;
    // Screen definitions are indexed by name; a duplicate name keeps the last one.
    for (const FieldDef& def : form().DataSet(layout.dataSet).DataFieldDefs()) client[def.name] = def;
    const std::map<std::string, db::ColumnSpec> stored =
        layout.table ? Columns(layout.table) : std::map<std::string, db::ColumnSpec>();
    // An empty map would silently skip every database check, so a misspelt or absent table fails
    // here instead.
    if (layout.table) EXPECT_FALSE(stored.empty()) << layout.table;

    // The server's list drives the loop. A field missing on the screen skips the screen check, and
    // a field with no column skips the database checks. Fields only the screen declares are not
    // checked.
    for (const FieldDef& sent : layout.server()) {
      auto declared = client.find(sent.name);
      if (declared != client.end()) {
        EXPECT_EQ(declared->second.type, sent.type) << sent.name << ": screen and server";
        EXPECT_EQ(declared->second.size, sent.size) << sent.name << ": screen and server";
      }
      auto column = stored.find(sent.name);
      if (column == stored.end()) continue;
      EXPECT_EQ(column->second.kind, StoredKind(sent.type)) << sent.name << ": server and database";
      // Size is compared only for strings; other types compare only the column kind.
      if (sent.type == FieldType::String) {
        EXPECT_EQ(column->second.size, sent.size) << sent.name << ": server and database";
      }
    }
  }
}

}  // namespace
}  // namespace qev::module
