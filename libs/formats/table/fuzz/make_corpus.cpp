// Writes the seed corpus of the table reader's fuzz target: tables written
// by the library itself (waveform, indexed and spectrum groups, every
// separator) and plain tables as other programs write them. Each file is
// the control byte (see table_fuzz.cpp) followed by the table; one of them
// holds a trace of a real run's length.
#include <string>
#include <vector>

#include "table_documents.h"
#include "temp_dir.h"
#include "zkfuzz/corpus.h"

using namespace zktabletest;

namespace {

// A described window of a three-curve trace and a one-curve trace with an
// index array, and a spectrum window.
void documents(Documents& docs) {
  docs.waveformWindow(1, 1, {1, 2});
  docs.describe(1, {"Seed", "Line \xB5"});
  for (int16_t id : {1, 2}) {
    WvTrace& t = docs.traces[id - 1];
    t.shownSlot = id;
    setText(&t.title, id == 1 ? "Three" : "One");
    setText(&t.xTitle, "Time (\xB5s)");
    t.xPerDiv = 1e-3;
    t.yPerDiv = 1;
    WvRecord& r = docs.records[id];
    setText(&r.xUnit, "s");
    setText(&r.yUnit, "V");
    r.fullScale = 255;
    r.xPerPoint = 1e-4;
    r.xStepExp = -4;
    r.yPerLevel = 0.01;
    r.yStepExp = -2;
    r.points = 6;
  }
  for (int c = 0; c < 3; ++c)
    setCurve(docs.records[1], c, {1, 2, WV_LEVEL_NOT_MEASURED, -4, WV_LEVEL_OVERLOAD, 6});
  setCurve(docs.records[2], 0, {5, 6, 7}, {0, 2, 3});
  docs.spectrumWindow(2, 1);
  setText(&docs.spSettings[0].title, "Mains");
  SpData& d = docs.spData[0];
  d.periods = 1;
  d.fundamental = d.binSpacing = 50;
  setDoubles(&d.re, {1, 0, 1, 0});
  setDoubles(&d.im, {0, 1, 1, 0});
  d.record.points = 3;
  d.record.xPerPoint = 1e-4;
  d.record.yPerLevel = 0.01;
}

bool save(const std::string& folder, const std::string& name, uint8_t control, const std::string& table) {
  return zkfuzz::putSeed(folder, name, static_cast<char>(control) + table);
}

}  // namespace

bool zkfuzz::writeCorpus(const std::string& folder) {
  Documents docs;
  documents(docs);
  Captions captions;
  TempDir dir;
  bool ok = true;
  const struct {
    const char* name;
    const char* separator;
    const char* decimal;
  } written[] = {{"own_comma", ",", "."}, {"own_semicolon", ";", ","}, {"own_tab", "\t", ","}};
  for (const auto& w : written) {
    const std::string path = dir.path(w.name);
    ok &= docs.write(path, {1, 2}, captions, w.separator, w.decimal) == CSV_OK;
    const std::vector<unsigned char> bytes = TempDir::read(path);
    const std::string table(bytes.begin(), bytes.end());
    for (uint8_t group = 0; group < 4; ++group)
      ok &= save(folder, std::string(w.name) + "_g" + std::to_string(group + 1),
                 static_cast<uint8_t>(group << 2), table);
  }
  const struct {
    const char* name;
    const char* table;
  } plain[] = {
      {"plain_semicolon", "0.000;1.5\n0.001;2.5\n0.002;1.0\n"},
      {"plain_crlf_comma", "0.0,1.5,2\r\n0.5,2.5,3\r\n1.0,1.0,4\r\n"},
      {"plain_tab_decimal_comma", "0,000\t1,5\n0,002\t2,5\n0,004\t1,0\n"},
      {"plain_uneven", "0;1\n1;#NAN\n3;1E+308\n4;-1E+308\n"},
      {"plain_groups", "0;1;2;3;;0;5\n1;2;3;4;;2;6\n\n"},
      {"plain_header_line", "Time;Volt\n0;1\n1;2\n"},
      {"plain_trailing", "1.0E-03,2.5E+00,\n2.0E-03,3.5E+00,\n"},
      {"plain_curves_x_repeats", "2;1;5\n2;2;6\n#;3;7\n1;4;8\n"},
      {"plain_byte_order_mark", "\xEF\xBB\xBF;Time;Volt\r\r\n0;0.0;1.5\r\r\n1;2e-05;2.5\r\r\n"},
      {"plain_time_stamps", "Time;Volt\n2026-12-17 10:00:00;0.0\n2026-12-17T10:00:01.5;0.156\n"},
      {"plain_times_of_day", "\"23:59:59\",1\n\"00:00:00\",2\n\"00:00:01\",3\n"},
  };
  for (const auto& p : plain) ok &= save(folder, p.name, 0, p.table);

  // A table of a real run's size: the three-curve trace at 54000 points.
  Documents large;
  documents(large);
  WvRecord& run = large.records[1];
  run.points = 54000;
  for (int c = 0; c < 3; ++c) {
    std::vector<int32_t> levels(54000);
    for (int32_t p = 0; p < 54000; ++p) levels[static_cast<std::size_t>(p)] = (p * (c + 7)) % 2001 - 1000;
    setCurve(run, c, levels);
  }
  const std::string path = dir.path("large");
  ok &= large.write(path, {1}, captions, ";", ",") == CSV_OK;
  const std::vector<unsigned char> bytes = TempDir::read(path);
  ok &= save(folder, "own_large_g1", 0, std::string(bytes.begin(), bytes.end()));
  return ok;
}
