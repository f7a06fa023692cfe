#include "files/table/table_export.h"

#include <QFile>
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "files/table/table_errors.h"
#include "files/table/table_labels.h"
#include "files/table/table_readings.h"
#include "files/texts/files_text_ids.h"
#include "services/core/binding/zktable_exports.h"
#include "services/core/libcheck/library_check.h"
#include "services/core/settings/ini_locale.h"
#include "services/core/texts/ansi_text.h"
#include "services/ui/msgbox/message_box.h"
#include "services/ui/progress/progress.h"
#include "services/ui/status/ready_state.h"
#include "spectrum/axes/spectrum_bars.h"
#include "spectrum/data/spectrum_store.h"
#include "waveform/data/axis_texts.h"
#include "waveform/data/point_values.h"
#include "waveform/waveform_access.h"
#include "windows/description/descr_window.h"
#include "windows/lifecycle/window_caption.h"
#include "windows/table/window_table.h"

namespace zk {
namespace {

constexpr TextId kCopying = 10144;  // "Copying %s."

// The traces of the listed waveform windows carry their axis titles as
// shown while the table is written, and their templates again afterwards,
// whatever the writer did.
class TitlesAsShown {
 public:
  explicit TitlesAsShown(const WindowList& list) {
    for (int i = 0; i < list.count; ++i) {
      WavForEachTrace(list.at(i), [&](int16_t t, WvTrace& tr) {
        saved_.push_back({t, WvText(tr.xTitle), WvText(tr.yTitle)});
        const QString x = WavScaleXTitle(t);
        const QString y = WavScaleYTitle(t);
        WvTextSet(tr.xTitle, x);
        WvTextSet(tr.yTitle, y);
      });
    }
  }
  ~TitlesAsShown() {
    for (const Saved& s : saved_) {
      WvTrace* tr = WavTrace(s.trace);
      WvTextSet(tr->xTitle, s.x);
      WvTextSet(tr->yTitle, s.y);
    }
  }
  TitlesAsShown(const TitlesAsShown&) = delete;
  TitlesAsShown& operator=(const TitlesAsShown&) = delete;

 private:
  struct Saved {
    int16_t trace;
    QString x;
    QString y;
  };
  std::vector<Saved> saved_;
};

// A table keeps no trend flag and no record's own X scale, so the record
// it gives back is read as an instrument's, dated when it ends, its data
// block's time that date less the record's length (the X scale the table
// gives, the trace's, over 25 points a division, times its points, plus
// its first X), unless its Y Size marks it as readings (table_readings.h):
// those are dated when their first reading was taken, as a trend is. While
// a table is written, as a file or for the clipboard, every record carries
// the date that gives back the time of its first point, to the whole
// second a table keeps and the caption and the data block round to, and a
// record of readings the full scale that marks it.
class RecordsAsTablesRead {
 public:
  explicit RecordsAsTablesRead(const WindowList& list) {
    for (int i = 0; i < list.count; ++i) {
      WavForEachTrace(list.at(i), [&](int16_t, WvTrace& tr) {
        WvRecord* rec = WavRecord(tr.shownSlot);
        if (rec == nullptr) return;
        // A record shown by two traces is changed once.
        if (std::any_of(saved_.begin(), saved_.end(), [&](const Saved& s) { return s.record == rec; }))
          return;
        const bool readings = WavRecordHoldsReadings(*rec);
        const double first = std::nearbyint(WavRecordFirstPointDay(*rec) * kSecondsPerDay);
        const double length = tr.xPerDiv / 25 * rec->points + rec->xStart;
        const double date = readings ? first - rec->xStart : first + std::ceil(length - 0.5);
        if (!std::isfinite(date)) return;
        saved_.push_back({rec, rec->date, rec->fullScale});
        rec->date = date / kSecondsPerDay;
        if (readings) rec->fullScale = kReadingsFullScale;
      });
    }
  }
  ~RecordsAsTablesRead() {
    for (const Saved& s : saved_) {
      s.record->date = s.date;
      s.record->fullScale = s.fullScale;
    }
  }
  RecordsAsTablesRead(const RecordsAsTablesRead&) = delete;
  RecordsAsTablesRead& operator=(const RecordsAsTablesRead&) = delete;

 private:
  static constexpr double kSecondsPerDay = 86400;
  struct Saved {
    WvRecord* record;
    double date;
    int32_t fullScale;
  };
  std::vector<Saved> saved_;
};

// The writer takes the spectrum records as arrays by kind index, and a
// spectrum group's X Size and X Unit from its copied source record: the
// copies here carry the bar count + 1 and "Hz" there, so the windows' own
// records never change.
class SpectraAsWritten {
 public:
  explicit SpectraAsWritten(const WindowList& list)
      : settings_(std::size_t(spectrum::kSpWindows)), data_(std::size_t(spectrum::kSpWindows)) {
    WvTextSet(hz_, QStringLiteral("Hz"));
    for (int16_t k = 1; k <= spectrum::kSpWindows; ++k) {
      settings_[std::size_t(k - 1)] = spectrum::SpSettingsAt(k);
      data_[std::size_t(k - 1)] = spectrum::SpDataAt(k);
    }
    for (int i = 0; i < list.count; ++i) {
      const int16_t k = spectrum::SpIndexOf(list.at(i));
      if (k == 0) continue;
      SpData& d = data_[std::size_t(k - 1)];
      d.record.points = spectrum::FftScaleBarCount(settings_[std::size_t(k - 1)], d) + 1;
      d.record.xUnit = hz_;
      total_ = std::max(total_, d.record.points);
    }
  }
  ~SpectraAsWritten() { WvTextSet(hz_, QString()); }
  SpectraAsWritten(const SpectraAsWritten&) = delete;
  SpectraAsWritten& operator=(const SpectraAsWritten&) = delete;

  const SpSettings* settings() const { return settings_.data(); }
  const SpData* data() const { return data_.data(); }
  int32_t count() const { return spectrum::kSpWindows; }
  int32_t total() const { return total_; }

 private:
  std::vector<SpSettings> settings_;
  std::vector<SpData> data_;
  void* hz_ = nullptr;
  int32_t total_ = 0;
};

// The written values of a record's points, and the Y At 50% of the trace
// that shows it with the digits its labels show it with (100 at 50 V/Div).
int16_t valueForTable(const WvRecord* rec, int32_t sample, double* value, int16_t* lastDigit) {
  if (sample != CSV_SAMPLE_Y_AT_50) return WavPointValueForTable(rec, sample, value, lastDigit);
  if (rec == nullptr || value == nullptr || lastDigit == nullptr) return 0;
  const WvTrace* tr = WavTrace(rec->traceId);
  const std::optional<int16_t> digit = WavScaleYDivisionDigit(rec->traceId);
  if (tr == nullptr || !digit) return 0;
  *value = tr->yCentre;
  *lastDigit = *digit;
  return 1;
}

// The most samples of one group: the bar's total, as a row is a step.
int32_t progressTotal(const WindowList& list, int32_t spectra) {
  int32_t total = spectra;
  for (int i = 0; i < list.count; ++i) {
    WavForEachTrace(list.at(i), [&](int16_t t, const WvTrace&) {
      if (const WvRecord* rec = WavRecord(WavTraceFirstRecord(t)))
        total = std::max(total, rec->curves[0].count);
    });
  }
  return total;
}

}  // namespace

bool CsvSaveCsv(const QString& path, const WindowList& list) {
  return CsvSaveWindows(path, list, settings::IniListSep(), TableMode::kSave);
}

bool CsvSaveTxt(const QString& path, const WindowList& list, TableMode mode) {
  return CsvSaveWindows(path, list, QChar(u'\t'), mode);
}

bool CsvSaveWindows(const QString& path, const WindowList& list, QChar separator, TableMode mode) {
  if (!libcheck::LangCheckLibrariesFor(libcheck::LibraryWork::kTableFiles)) return false;
  const QChar decimal = settings::IniDecimalSep();
  if (separator == decimal) {
    MsgShowById(files_text::kTableSeparators);
    return false;
  }
  uint32_t stream = 0;
  const QByteArray name = QFile::encodeName(path);
  if (libzktable::CsvFileCreate(&stream, name.constData()) != CSV_OK) {
    MsgShowById(files_text::kTableNotCreated);
    return false;
  }
  const CsvSaveLabels labels;
  const CsvTypeNameTexts typeNames;
  std::vector<int16_t> windows;
  std::vector<bool> spectra;
  for (int i = 0; i < list.count; ++i) {
    windows.push_back(list.at(i));
    // The spectrum module holds records for its own windows only.
    spectra.push_back(spectrum::SpIndexOf(list.at(i)) != 0);
  }
  const CsvSpectrumLabelList spectrumLabels(spectra);
  if (list.count == 1) {
    StatShowMessageById1(mode == TableMode::kCopy ? kCopying : files_text::kSaving,
                         WindowCaptionGet(list.at(0)));
  }
  const std::string separatorText = toAnsi(QString(separator));
  const std::string decimalText = toAnsi(QString(decimal));
  int16_t rc = CSV_OK;
  // What the user typed into the description boxes and did not leave yet
  // is written too.
  for (const int16_t n : windows) DescrStoreLines(n);
  {
    const TitlesAsShown titles(list);
    // A copy is the same table as a file: opened again as one, it shows the
    // window's own times.
    const RecordsAsTablesRead asRead(list);
    const SpectraAsWritten spectra(list);
    int32_t progress = 0;
    ProgressStart(progressTotal(list, spectra.total()));
    // Each sample is written with the digits it was read with, where the
    // record keeps them.
    libzktable::CsvSetPointValues(valueForTable);
    rc = libzktable::CsvSvCurves(stream, windows.data(), static_cast<int16_t>(windows.size()),
                                 WindowSlotEntry(1), kWindowCount, spectra.settings(), spectra.count(),
                                 spectra.data(), spectra.count(), WavWindowAt(1), kWvWindows, WavTrace(1),
                                 kWvTraces, WavRecord(0), kWvRecordSlots, &progress, separatorText.c_str(),
                                 decimalText.c_str(), labels.get(), spectrumLabels.get(), typeNames.get());
    libzktable::CsvSetPointValues(nullptr);
    ProgressStop();
  }
  const int16_t closed = libzktable::CsvFileClose(&stream, name.constData());
  StatClearMessage();
  if (rc != CSV_OK || closed != CSV_OK) {
    CsvShowError(rc != CSV_OK ? rc : closed, TableDirection::kWriting, path);
    return false;
  }
  if (mode == TableMode::kSave) {
    for (const int16_t n : windows) WindowMarkWritten(n, true);
  }
  return true;
}

}  // namespace zk
