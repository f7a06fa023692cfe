/*
 * Fills the table library's records with texts and releases them again. Each constructor puts
 * texts into the raw pointers of its record through store(), and the matching destructor stores an
 * empty text over them. Pointers taken from get() are therefore good only while the holder lives.
 * For an import, the record goes out with defaults, and date() later reads back what then stands
 * in it.
 */
#include "files/table/table_labels.h"

#include "files/table/table_dates.h"
#include "files/texts/files_text_ids.h"
#include "services/core/clock/clock.h"
#include "services/core/locale/locale_values.h"
#include "services/core/settings/ini_locale.h"
#include "services/core/strings/time_text.h"
#include "services/core/texts/ansi_text.h"
#include "services/core/texts/lang.h"

namespace zk {
namespace {

// The captions in the row order of the table.
constexpr TextId kCaptions[CSV_LABEL_COUNT] = {11001, 11004, 11005, 11006, 11007, 11009, 11010, 11011, 11012,
                                               11014, 11013, 11015, 11016, 11017, 11024, 11019, 11018, 11008};
// Shorter captions are padded with spaces, so one of 5 characters gets 8; a longer one is kept
// whole, not cut.
constexpr int kCaptionWidth = 13;
constexpr TextId kNoTitle = 11002;

void store(void*& field, const QString& text) { sysStringStore(field, text); }

template <std::size_t N>
void freeAll(void* (&fields)[N]) {
  for (void*& field : fields) sysStringStore(field, QString());
}

}  // namespace

CsvSaveLabels::CsvSaveLabels() {
  for (int row = 0; row < CSV_LABEL_COUNT; ++row)
    store(labels_.text[row], LangText(kCaptions[row]).leftJustified(kCaptionWidth));
}

CsvSaveLabels::~CsvSaveLabels() { freeAll(labels_.text); }

// now_ must stay declared before the two texts, since both are formatted from it.
CsvImportLabels::CsvImportLabels()
    : now_(ClockDayNumber(ClockNow())),
      nowDate_(settings::IniFormatShortDate(now_)),
      nowTime_(InstrFormatLongTime(now_)) {
  store(labels_.text[CSV_ROW_TITLE], LangText(kNoTitle));
  store(labels_.text[CSV_ROW_DATE], nowDate_);
  store(labels_.text[CSV_ROW_TIME], nowTime_);
  // The captions the other rows must hold, so that a row out of its place
  // is never read as another.
  for (int row = CSV_ROW_ID; row <= CSV_ROW_DESCRIPTION; ++row) {
    // The date and time rows already hold the present moment, which a caption here would
    // overwrite; the type row stays empty.
    if (row != CSV_ROW_TYPE && row != CSV_ROW_DATE && row != CSV_ROW_TIME)
      store(labels_.text[row], LangText(kCaptions[row]));
  }
}

double CsvImportLabels::date() const {
  const QString date = text(CSV_ROW_DATE);
  const QString time = text(CSV_ROW_TIME);
  // Both texts must be unchanged: if only the date was replaced, it is parsed together with the
  // present time's text.
  if (date == nowDate_ && time == nowTime_) return now_;
  return CsvTableDay(date, time, localeValues().dateOrder);
}

CsvImportLabels::~CsvImportLabels() { freeAll(labels_.text); }

QString CsvImportLabels::text(int row) const { return sysStringText(labels_.text[row]); }

CsvTypeNameTexts::CsvTypeNameTexts() {
  store(names_.threeCurves, LangText(11023));
  store(names_.twoCurves, LangText(11022));
  store(names_.oneCurve, LangText(11020));
  store(names_.spectrum, LangText(11021));
}

CsvTypeNameTexts::~CsvTypeNameTexts() {
  for (void** field : {&names_.threeCurves, &names_.twoCurves, &names_.oneCurve, &names_.spectrum})
    sysStringStore(*field, QString());
}

CsvSpectrumLabelList::CsvSpectrumLabelList(const std::vector<bool>& spectra) : entries_(spectra.size()) {
  for (std::size_t i = 0; i < spectra.size(); ++i) {
    // A skipped entry keeps its place with null fields: {false, true} fills only entry 1, so
    // indexes still match the window list.
    if (!spectra[i]) continue;
    store(entries_[i].xLabel, LangText(11025));
    store(entries_[i].magnitudeLabel, LangText(11026));
    store(entries_[i].phaseLabel, LangText(11027));
    store(entries_[i].phaseUnit, LangText(11028));
  }
}

CsvSpectrumLabelList::~CsvSpectrumLabelList() {
  for (CsvSpectrumLabels& e : entries_) {
    for (void** field : {&e.xLabel, &e.magnitudeLabel, &e.phaseLabel, &e.phaseUnit})
      sysStringStore(*field, QString());
  }
}

}  // namespace zk
