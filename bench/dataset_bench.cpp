// Load and change-log cost of ClientDataSet on packets of the screen's sizes:
// an item list (2,000 rows x 40 fields) and a quote list (100,000 rows x 80
// fields). Prints one table; run a Release or RelWithDebInfo build.
//
//   dataset_bench [--quick]     (--quick: 10,000 quote rows)

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/json_codec.h"
#include "framework/dataset/client_data_set.h"

namespace {

using qev::DataPacket;
using qev::DateTime;
using qev::FieldDef;
using qev::FieldType;
using qev::Row;
using qev::Variant;
using qev::fw::ClientDataSet;

// A deterministic generator, so every run builds packets with the same contents.
class Random {
 public:
  explicit Random(uint64_t seed) : state_(seed) {}
  uint32_t Next() {
    // One 64-bit linear congruential step. The shift by 33 returns the top 31 bits, because the
    // low bits of such a generator cycle with short periods.
    state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<uint32_t>(state_ >> 33);
  }
  // n must be positive; the result lies in [0, n).
  int Below(int n) { return static_cast<int>(Next() % static_cast<uint32_t>(n)); }

 private:
  uint64_t state_;
};

// Below(14) indexes this table, so its count must stay fourteen. Some words hold multibyte UTF-8
// characters, which is why string values are trimmed at character boundaries.
const char* const kWords[] = {"Festa", "Formatura", "Casamento", "Buffet", "Salgados", "Doces",  "Bolo",
                              "Coquetel", "Jantar",  "Almoço",    "Bebidas", "Garçom",  "Decoração", "Som"};

// Fields cycle through string, float and date-time, with string sizes 2 to 60.
std::vector<FieldDef> MakeFields(int count) {
  std::vector<FieldDef> fields;
  for (int i = 0; i < count; ++i) {
    FieldDef f;
    f.name = "F" + std::to_string(i);
    // Each block of ten fields holds five strings (0, 1, 3, 5, 8), four floats (2, 4, 6, 9) and
    // one date-time (7).
    switch (i % 10) {
      case 0: case 1: case 3: case 5: case 8:
        f.type = FieldType::String;
        // Sizes run from 2 to 60, since (i*7)%59 is 0 to 58. For example F0 is 2 bytes, F1 is 9,
        // F5 is 37 and F8 is 58.
        f.size = 2 + (i * 7) % 59;
        break;
      case 2: case 4: case 6: case 9:
        f.type = FieldType::Float;
        break;
      default:
        f.type = FieldType::DateTime;
    }
    // F0, F1 and F2 are the key: a 2-byte string, a 9-byte string and a float.
    if (i < 3) f.flags = qev::kFieldKey;
    fields.push_back(f);
  }
  return fields;
}

Variant MakeValue(const FieldDef& f, int row, Random& rnd) {
  if (f.flags & qev::kFieldKey) {  // branch, zero-filled number, sequence
    char code[16];
    // The float key F2 repeats 0, 1, 2 by row.
    if (f.type != FieldType::String) return Variant(static_cast<double>(row % 3));
    // Zero-filled to the field's width. The 2-byte F0 takes row%100, so row 1234 gives "34", while
    // F1 gives "000001234". The full row number in F1 keeps every key unique, and the buffer fits
    // the 2- and 9-digit key fields.
    std::snprintf(code, sizeof code, "%0*d", f.size, f.size < 4 ? row % 100 : row);
    return Variant(std::string(code));
  }
  // About one non-key value in ten is null.
  if (rnd.Below(10) == 0) return Variant();
  switch (f.type) {
    case FieldType::String: {
      std::string s;
      // Appends space-separated words until the text reaches the field size, then cuts it to that
      // size.
      while (static_cast<int>(s.size()) < f.size) {
        if (!s.empty()) s += ' ';
        s += kWords[rnd.Below(14)];
      }
      s.resize(std::min<size_t>(s.size(), static_cast<size_t>(f.size)));
      while (!s.empty() && (static_cast<unsigned char>(s.back()) & 0xC0) == 0x80) s.pop_back();  // whole characters
      // Together with the loop above, this drops the last multibyte character whether it was cut
      // or whole. When "ç" (two bytes) ends the string, the loop drops its second byte and this
      // line its first. A value can therefore come out one or two bytes short of its size.
      if (!s.empty() && static_cast<unsigned char>(s.back()) >= 0xC0) s.pop_back();
      return Variant(s);
    }
    case FieldType::Float:
      // Two decimals, from 0.00 to 9999.99.
      return Variant(rnd.Below(1000000) / 100.0);
    default:
      // Days stop at 28, so every month gives a valid date.
      return Variant(DateTime::FromDateTime(2026, 1 + rnd.Below(12), 1 + rnd.Below(28), rnd.Below(24), 0));
  }
}

DataPacket MakePacket(int rows, int fieldCount) {
  DataPacket p(MakeFields(fieldCount));
  // The fixed seed gives both packets of one size identical rows from run to run.
  Random rnd(42);
  p.Rows().reserve(rows);
  for (int r = 0; r < rows; ++r) {
    Row row;
    row.reserve(fieldCount);
    for (const FieldDef& f : p.Fields()) row.push_back(MakeValue(f, r, rnd));
    p.Rows().push_back(std::move(row));
  }
  return p;
}

double Seconds(const std::function<void()>& work) {
  auto t0 = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// Keeps the fastest of the runs, so slowdowns from other work on the machine drop out.
double Best(int runs, const std::function<void()>& work) {
  double best = 1e30;
  for (int i = 0; i < runs; ++i) best = std::min(best, Seconds(work));
  return best;
}

// glibc's count of heap bytes currently allocated; the per-row memory figures are differences of
// it.
size_t HeapInUse() { return mallinfo2().uordblks; }

struct Result {
  std::string name;
  int rows = 0, fields = 0;
  double textMb = 0;
  double parseMbs = 0, loadMbs = 0, variantMbs = 0;
  double jsonBytesPerRow = 0, dataSetBytesPerRow = 0;
  double editMs = 0, deltaMs = 0, deltaJsonMs = 0, locateMs = 0, indexMs = 0;
  size_t deltaBytes = 0;
};

Result Measure(const std::string& name, int rows, int fields, int runs) {
  Result r;
  r.name = name;
  r.rows = rows;
  r.fields = fields;
  std::string text = qev::PacketToText(MakePacket(rows, fields));
  malloc_trim(0);
  r.textMb = text.size() / 1e6;

  // Parses the text into a JSON DOM and nothing more; this is the baseline the load speed is
  // compared with.
  double parse = Best(runs, [&] {
    nlohmann::json j = nlohmann::json::parse(text);
    if (j.is_discarded()) std::abort();
  });
  double load = Best(runs, [&] {
    ClientDataSet ds;
    ds.SetData(qev::PacketFromText(text));
    // Aborts if the load lost rows, so a broken load is never reported as a fast one.
    if (ds.RecordCount() != rows) std::abort();
  });
  // As a server result arrives: the packet inside a Variant, which SetData copies.
  double viaVariant = Best(runs, [&] {
    ClientDataSet ds;
    ds.SetData(Variant(qev::PacketFromText(text)));
    if (ds.RecordCount() != rows) std::abort();
  });
  r.parseMbs = r.textMb / parse;
  r.loadMbs = r.textMb / load;
  r.variantMbs = r.textMb / viaVariant;

  // Heap growth while the DOM is alive, divided by rows. The DOM is freed at the end of the block,
  // before the dataset is measured.
  size_t before = HeapInUse();
  {
    nlohmann::json j = nlohmann::json::parse(text);
    r.jsonBytesPerRow = static_cast<double>(HeapInUse() - before) / rows;
  }
  malloc_trim(0);
  before = HeapInUse();
  // This dataset stays alive for the locate, index, edit and delta steps below.
  ClientDataSet ds("cdsBench");
  ds.SetData(qev::PacketFromText(text));
  r.dataSetBytesPerRow = static_cast<double>(HeapInUse() - before) / rows;

  // Locate the last row by its three key fields; order the view by a text field.
  ds.Last();
  // The key values come from the last row, then the cursor goes back to the first, so Locate has
  // to reach the end.
  std::vector<Variant> key = {ds.FieldByName("F0").Value(), ds.FieldByName("F1").Value(),
                              ds.FieldByName("F2").Value()};
  ds.First();
  r.locateMs = 1000 * Seconds([&] {
    if (!ds.Locate("F0;F1;F2", key)) std::abort();
  });
  r.indexMs = 1000 * Seconds([&] { ds.SetIndexFieldNames("F5"); });
  // Clears the index again before the edits run.
  ds.SetIndexFieldNames("");

  // Edit every tenth row: one float and one string, as a bulk repricing does.
  qev::fw::Field& value = ds.FieldByName("F4");
  qev::fw::Field& note = ds.FieldByName("F5");
  r.editMs = 1000 * Seconds([&] {
    qev::fw::DisableControlsGuard quiet(ds);
    // Record numbers start at 1 and step by ten: 1, 11, 21 and on. 2,000 rows give 200 edits.
    for (int recNo = 1; recNo <= rows; recNo += 10) {
      ds.SetRecNo(recNo);
      ds.Edit();
      value.SetValue(value.AsFloat() + 1.5);
      note.SetValue(std::string("Revisado"));
      ds.Post();
    }
  });
  Variant delta;
  // Delta and its JSON serialisation are timed apart, each once.
  r.deltaMs = 1000 * Seconds([&] { delta = ds.Delta(); });
  std::string deltaText;
  r.deltaJsonMs = 1000 * Seconds([&] { deltaText = qev::ToJson(delta).dump(); });
  r.deltaBytes = deltaText.size();
  // (rows+9)/10 is the count of edited records: 200 for 2,000 rows and 10,000 for 100,000.
  if (ds.ChangeCount() != (rows + 9) / 10) std::abort();
  return r;
}

}  // namespace

int main(int argc, char** argv) {
  bool quick = argc > 1 && std::strcmp(argv[1], "--quick") == 0;
  std::vector<Result> results;
  // The small packet gets fifteen runs; the large one gets two, or three under --quick.
  results.push_back(Measure("items", 2000, 40, 15));
  results.push_back(Measure("quote list", quick ? 10000 : 100000, 80, quick ? 3 : 2));

  std::printf("%-11s %7s %6s %8s %11s %10s %6s %12s %10s %10s\n", "packet", "rows", "fields", "JSON MB",
              "parse MB/s", "load MB/s", "ratio", "Variant MB/s", "DOM B/row", "cds B/row");
  for (const Result& r : results) {
    std::printf("%-11s %7d %6d %8.1f %11.1f %10.1f %6.2f %12.1f %10.0f %10.0f\n", r.name.c_str(), r.rows,
                r.fields, r.textMb, r.parseMbs, r.loadMbs, r.loadMbs / r.parseMbs, r.variantMbs, r.jsonBytesPerRow,
                r.dataSetBytesPerRow);
  }
  std::printf("\n%-11s %10s %10s %9s %9s %9s %10s\n", "packet", "locate ms", "index ms", "edit ms", "delta ms",
              "JSON ms", "delta KB");
  for (const Result& r : results) {
    std::printf("%-11s %10.2f %10.1f %9.1f %9.1f %9.1f %10.1f\n", r.name.c_str(), r.locateMs, r.indexMs, r.editMs,
                r.deltaMs, r.deltaJsonMs, r.deltaBytes / 1024.0);
  }
  std::printf(
      "parse = nlohmann::json::parse; load = PacketFromText + SetData(DataPacket&&); ratio = load / parse speed\n"
      "(target >= 0.50); Variant = load through SetData(Variant), which copies the rows; B/row = heap held per\n"
      "row (mallinfo2) by the JSON DOM and by the loaded dataset; locate = three keys matching the last row;\n"
      "index = IndexFieldNames on a text field; edit = 10%% of rows edited and posted; delta = Delta() of\n"
      "those edits; JSON = its serialisation.\n");
  return 0;
}
