/*
 * Checks how a Field turns values into text and back: DisplayText applies DisplayFormat with a dot
 * for thousands and a comma for decimals, while Text ignores the format and gives an editable
 * form. Each table case builds a one-field dataset, appends a record and writes or parses through
 * that field. Later tests cover the OnGetText and OnSetText hooks, ReadOnly, and calculated fields
 * that OnCalcFields fills on every record read without their values being stored.
 */
#include <gtest/gtest.h>

#include "framework/dataset/client_data_set.h"
#include "items_fixture.h"

namespace qev::fw {
namespace {

using test::ItemsPacket;

// Display follows the format and text only the type: 1234.5 with "#,##0.00" displays "1.234,50"
// but edits as "1234,5". A null value gives empty strings either way, and a DateTime format that
// drops seconds still leaves them in Text.
TEST(Fields, DisplayAndEditText) {
  struct Case {
    FieldType type;
    const char* format;
    Variant value;
    const char* display;
    const char* text;
  };
  const Case cases[] = {
      {FieldType::Float, "#,##0.00", 1234.5, "1.234,50", "1234,5"},
      {FieldType::Float, "#,##0.000", 2.5, "2,500", "2,5"},
      {FieldType::Float, "#,##0.00", -1234567.891, "-1.234.567,89", "-1234567,891"},
      {FieldType::Float, "", 0.1, "0,1", "0,1"},
      {FieldType::Float, "#,##0.00", Variant(), "", ""},
      {FieldType::Integer, "", int64_t{42}, "42", "42"},
      {FieldType::Integer, "#,##0", int64_t{1234567}, "1.234.567", "1234567"},
      {FieldType::DateTime, "", DateTime::FromDate(2026, 12, 5), "05/12/2026", "05/12/2026"},
      {FieldType::DateTime, "", DateTime::FromDateTime(2026, 12, 5, 14, 30), "05/12/2026 14:30:00",
       "05/12/2026 14:30:00"},
      {FieldType::DateTime, "dd/mm/yyyy hh:nn", DateTime::FromDateTime(2026, 12, 5, 14, 30), "05/12/2026 14:30",
       "05/12/2026 14:30:00"},
      {FieldType::DateTime, "", DateTime(), "", ""},
      {FieldType::Boolean, "", true, "True", "True"},
      {FieldType::String, "", "Festa", "Festa", "Festa"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(FieldTypeName(c.type)) + " " + c.format + " " + c.display);
    ClientDataSet ds;
    Field& f = ds.AddField("V", c.type, c.type == FieldType::String ? 10 : 0);
    f.DisplayFormat = c.format;
    ds.CreateDataSet();
    ds.Append();
    f.SetValue(c.value);
    EXPECT_EQ(f.DisplayText(), c.display);
    EXPECT_EQ(f.Text(), c.text);
  }
}

// SetText parses by field type: dot thousands and comma decimals for Float, blanks trimmed for
// numbers but kept for strings, empty text to null, both dd/mm/yyyy and ISO dates, and "S" as
// true. Impossible dates such as 31/02 and a second decimal comma are rejected.
TEST(Fields, SetTextParsesByType) {
  struct Case {
    FieldType type;
    const char* text;
    Variant expected;
    bool fails;
  };
  const Case cases[] = {
      {FieldType::Float, "1.234,5", 1234.5, false},
      {FieldType::Float, " 0,25 ", 0.25, false},
      {FieldType::Float, "", Variant(), false},
      {FieldType::Float, "12a", Variant(), true},
      {FieldType::Float, "1,2,3", Variant(), true},
      {FieldType::Integer, "12", int64_t{12}, false},
      {FieldType::Integer, "1,5", Variant(), true},
      {FieldType::DateTime, "05/12/2026", DateTime::FromDate(2026, 12, 5), false},
      {FieldType::DateTime, "31/02/2026", Variant(), true},
      {FieldType::DateTime, "2026-12-05", DateTime::FromDate(2026, 12, 5), false},
      {FieldType::Boolean, "S", true, false},
      {FieldType::Boolean, "talvez", Variant(), true},
      {FieldType::String, " keep blanks ", " keep blanks ", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(FieldTypeName(c.type)) + " \"" + c.text + "\"");
    ClientDataSet ds;
    Field& f = ds.AddField("V", c.type, c.type == FieldType::String ? 20 : 0);
    ds.CreateDataSet();
    ds.Append();
    // String fields start at "x" so the overwrite with the blank-padded text is observable; other
    // types start null.
    f.SetValue(c.type == FieldType::String ? Variant("x") : Variant());
    if (c.fails) {
      try {
        f.SetText(c.text);
        FAIL() << "accepted";
      } catch (const DataSetError& e) {
        // A rejected text raises DataSetError whose message names both the field and the offending
        // text.
        EXPECT_NE(std::string(e.what()).find("V"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find(c.text), std::string::npos) << e.what();
      }
    } else {
      f.SetText(c.text);
      EXPECT_EQ(f.Value(), c.expected);
    }
  }
}

TEST(Fields, TextHandlersAndReadOnly) {
  ClientDataSet ds;
  ds.SetData(ItemsPacket());
  Field& name = ds.FieldByName("NAME");
  // Runs for both Text and DisplayText; the display flag lets an empty value show as "E" on screen
  // while Text stays empty.
  name.OnGetText = [](Field& f, std::string& text, bool display) {
    if (display && text.empty()) text = "E";
  };
  name.OnSetText = [](Field& f, const std::string& text) { f.SetValue(text == "-" ? "" : text); };
  ds.Edit();
  name.SetText("-");
  EXPECT_EQ(name.AsString(), "");
  EXPECT_EQ(name.DisplayText(), "E");
  EXPECT_EQ(name.Text(), "");
  name.ReadOnly = true;
  // ReadOnly blocks SetText only; SetValue from code still goes through without throwing.
  EXPECT_THROW(name.SetText("x"), DataSetError);
  name.SetValue("code may still write");
}

TEST(Fields, CalculatedFieldsFollowEveryRecordRead) {
  ClientDataSet ds("cdsOrcaFesta");
  Field& label = ds.AddCalcField("LABEL", FieldType::String, 40);
  Field& total = ds.AddCalcField("TOTAL", FieldType::Float);
  total.DisplayFormat = "#,##0.00";
  int runs = 0;
  // Runs in the CalcFields state after each record read and after each field change during edit;
  // on record B, TOTAL is 2.0 * 1000.5 = 2001, shown as "2.001,00".
  ds.OnCalcFields = [&](ClientDataSet& d) {
    ++runs;
    EXPECT_EQ(d.State(), DataSetState::CalcFields);
    d.FieldByName("LABEL").SetValue(d.FieldByName("CODE").AsString() + " - " + d.FieldByName("NAME").AsString());
    d.FieldByName("TOTAL").SetValue(d.FieldByName("QTY").AsFloat() * 1000.5);
  };
  ds.SetData(ItemsPacket());
  EXPECT_EQ(label.AsString(), "B - Bolo");
  EXPECT_EQ(total.DisplayText(), "2.001,00");
  ds.Next();
  EXPECT_EQ(label.AsString(), "A - Arroz");

  ds.Edit();
  EXPECT_EQ(ds.State(), DataSetState::Edit);
  ds.FieldByName("NAME").SetValue("Aipim");
  EXPECT_EQ(label.AsString(), "A - Aipim") << "recalculated on a field change";
  ds.Cancel();
  EXPECT_EQ(label.AsString(), "A - Arroz");

  // Row 4 is C with QTY 30, so TOTAL there is 30015, displayed as "30.015,00", read while the
  // cursor stays on record 2.
  EXPECT_EQ(ds.RowValue(4, label), Variant("C - Canapé")) << "any row, cursor unmoved";
  EXPECT_EQ(ds.RowDisplayText(4, total), "30.015,00");
  EXPECT_EQ(ds.RecNo(), 2);
  EXPECT_TRUE(ds.Locate("LABEL", {"d - doce"}, {.caseInsensitive = true}));
  EXPECT_EQ(ds.RecNo(), 3);

  // Only CODE, NAME, QTY and DUE are data fields; the calculated ones stay out of the defs and out
  // of the delta's rows.
  EXPECT_EQ(ds.DataFieldDefs().size(), 4u) << "calculated values are not stored";
  ds.Edit();
  ds.FieldByName("QTY").SetValue(2.0);
  ds.Post();
  EXPECT_EQ(ds.DeltaSet().Modified()[0].current.size(), 4u);
  EXPECT_GT(runs, 0);
}

}  // namespace
}  // namespace qev::fw
