// Fuzz target of File > Open in the whole program (fuzz_program.h): each
// input written as a file of the type its first byte chooses
// (open_types.h) and opened twice through the program's dispatch as File >
// Open opens a chosen file, the second time with new memory filled with
// another byte (new_memory_fill.h). Beyond the sanitizers and the memory
// limits of the run, after every open, whatever it returned:
// - no window stands that was never shown, and none with its modified
//   mark set (closing it would ask about saving what the user never
//   changed), but those of a reading log's readings;
// - a file not read whole is told: one refused, read in part (the open
//   forgot the name it took as the last one), with fewer windows than its
//   directory lists (listed_windows.h) or than its table has waveform
//   groups (table_groups.h), a container whose bytes its directory does
//   not account for (container_layout.h), or a PCX whose coded rows end
//   early (pcx_rows.h) has a message; where windows
//   or curves were lost, one that says so: that the file, a window or a
//   curve of it cannot be read or was read in part (fuzz_program.h), not
//   only that its date was replaced;
// - a file not read whole (as above, or any message told, but that a
//   container which lists nothing and holds nothing holds no windows) is
//   not the current file, not in the caption and not the last name Save As
//   proposes; one not opened leaves no window unless a message says which
//   windows stand, and says why; a message that the file cannot be opened
//   leaves no window of it, and one that names the window that cannot be
//   read leaves the windows before it standing;
// - every frame is within the program's bound: at least a pixel, at most
//   twice the display each way, on the display;
// - an indexed bitmap's window shows only colours of its palette
//   (bmp_palette.h);
// - no dialog is shown (nobody would answer it), no question about saving
//   changes is asked, and no open takes more than kSlowestOpen of processor
//   time.
// A file of a type Save As writes, read whole, is saved through Save As's
// dispatch under its own name in a folder of the target's own and opened
// from there (a curve file's windows as a container): the same windows with
// the same frame sizes, pictures, description lines (but through a picture
// file, which keeps only the picture) and values in every curve, each with
// the digits it is written with (round_trip.h, curve_values.h). Both opens
// give the same windows with the same pictures, description lines and
// values. Every window is closed between them, without a question.
// The inputs are changed by libFuzzer's own mutations and, for tables and
// pictures, by changes that know their fields (format_mutations.h).
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>
#include <random>

#include "files/container/current_file.h"
#include "files/dispatch/open_by_ext.h"
#include "files/paths/last_path.h"
#include "main/mf_main.h"
#include "main/tests/fuzz/bmp_palette.h"
#include "main/tests/fuzz/container_layout.h"
#include "main/tests/fuzz/format_mutations.h"
#include "main/tests/fuzz/fuzz_program.h"
#include "main/tests/fuzz/listed_windows.h"
#include "main/tests/fuzz/new_memory_fill.h"
#include "main/tests/fuzz/open_types.h"
#include "main/tests/fuzz/pcx_rows.h"
#include "main/tests/fuzz/round_trip.h"
#include "main/tests/fuzz/standing_windows.h"
#include "main/tests/fuzz/table_groups.h"
#include "services/core/errors/run_error.h"
#include "services/core/texts/lang.h"
#include "windows/lifecycle/busy_scope.h"
#include "windows/lifecycle/window_closing.h"
#include "windows/table/window_table.h"

namespace {

using namespace zk;
using namespace zk::fuzz;

// An open that takes longer is a finding, whatever it reads. Counted in
// processor time, so that a loaded machine makes no finding of it; a wait
// that never ends is one of the run's timeout.
constexpr std::clock_t kSlowestOpen = 10 * CLOCKS_PER_SEC;

// The inputs of each type, told whenever one type's count reaches a
// multiple of kTellEvery and when the process ends (a finding ends it
// without).
constexpr long kTellEvery = 1000;
std::array<long, kOpenTypes.size()> inputsOfType{};
void tellInputsOfType() {
  std::fprintf(stderr, "open_file_fuzz: inputs by type:");
  for (std::size_t i = 0; i < kOpenTypes.size(); ++i)
    std::fprintf(stderr, " %.*s %ld", static_cast<int>(kOpenTypes[i].size()), kOpenTypes[i].data(),
                 inputsOfType[i]);
  std::fprintf(stderr, "\n");
}

// File > Open with this one file chosen: the command's busy state, the
// name taken as the last one, the dispatch, and a run-time failure that
// ends the command quietly.
int16_t openAsFileOpenDoes(const QString& path) {
  const BusyScope busy;
  FileSplitLastPath(path);
  try {
    return FileOpenByExt(path, true);
  } catch (const RunError&) {
    return 0;
  }
}

// The Type words of a table's waveform groups, as the program names them.
const QStringList& waveformTypes() {
  static const QStringList types{LangText(11020), LangText(11022), LangText(11023)};
  return types;
}

struct Input {
  QString path;
  QString name;
  std::string_view type;
  std::optional<ListedWindows> listed;
  std::optional<ContainerLayout> layout;
  std::optional<int> waveformGroups;
  std::optional<BmpPalette> palette;
  bool pcxRowsShort = false;
};

// An input of `type` at `path`, as the target reads it beside the program.
Input inputAt(const QString& path, std::string_view type) {
  Input input;
  input.path = path;
  input.name = QFileInfo(path).fileName();
  input.type = type;
  QFile file(path);
  FUZZ_CHECK(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  input.listed = ListedWindowsOf(path, type);
  if (type == "zkf") input.layout = ContainerLayoutOf(bytes);
  if (type == "csv" || type == "txt") input.waveformGroups = WaveformGroupsOf(bytes, waveformTypes());
  if (type == "bmp") input.palette = BmpPaletteOf(bytes);
  if (type == "pcx") input.pcxRowsShort = PcxRowsEndEarly(bytes);
  return input;
}

struct Opened {
  int16_t result = 0;
  std::vector<StandingWindow> windows;
  // Opened, every window the file holds standing, nothing told: the file
  // stays the last name, and Save As proposes to replace it.
  bool whole = false;
};

void checkFrame(const StandingWindow& w, const QSize& largest) {
  if (!w.frame.intersects(QRect(QPoint(0, 0), largest / 2)) || w.frame.width() > largest.width() ||
      w.frame.height() > largest.height() || w.frame.isEmpty())
    std::fprintf(stderr, "open_file_fuzz: frame %dx%d at %d,%d, largest %dx%d\n", w.frame.width(),
                 w.frame.height(), w.frame.x(), w.frame.y(), largest.width(), largest.height());
  FUZZ_CHECK(w.frame.width() >= 1 && w.frame.height() >= 1);
  FUZZ_CHECK(w.frame.width() <= largest.width() && w.frame.height() <= largest.height());
  FUZZ_CHECK(w.frame.intersects(QRect(QPoint(0, 0), largest / 2)));
}

// What the user is left with once the open is done.
Opened openAndCheck(const Input& input) {
  FuzzProgram& p = Program();
  p.boxes = {};
  const std::clock_t started = std::clock();
  Opened opened;
  opened.result = openAsFileOpenDoes(input.path);
  // The event loop goes on after the command: layouts, the frames' places.
  QCoreApplication::processEvents();
  FUZZ_CHECK(std::clock() - started <= kSlowestOpen);
  FUZZ_CHECK(!p.boxes.askedToSave);
  FUZZ_CHECK(!p.boxes.wrongWindowNamed);
  opened.windows = StandingWindows();

  const QSize largest = LargestFrame(*p.window.mdiArea());
  for (const StandingWindow& w : opened.windows) {
    FUZZ_CHECK(w.shown);
    // Readings restored from a log are in no document yet: their windows
    // come up modified, so that closing them asks.
    FUZZ_CHECK(!w.modified || input.type == "zkr");
    checkFrame(w, largest);
  }
  const int standing = static_cast<int>(opened.windows.size());
  // Read in part: the open forgot the name it took as the last one.
  const bool readInPart =
      opened.result != 0 && FileLastPath().name.compare(input.name, Qt::CaseInsensitive) != 0;
  const bool fewerThanListed = input.listed && (input.listed->unreadable || standing < input.listed->windows);
  const bool fewerThanGroups = input.waveformGroups && standing < *input.waveformGroups;
  const bool unlistedBytes = input.layout && !input.layout->whole;
  // A container that lists nothing and holds nothing else is read whole,
  // and the user told that it holds no windows.
  const bool emptyContainer = input.layout && input.layout->whole && input.layout->sections == 0;
  if (emptyContainer) {
    FUZZ_CHECK(opened.result != 0 && opened.windows.empty());
    FUZZ_CHECK(p.boxes.count == 1 && p.boxes.containerEmpty);
  }
  const bool damageTold = p.boxes.count > (emptyContainer ? 1 : 0);
  if (readInPart || fewerThanListed || fewerThanGroups || unlistedBytes || input.pcxRowsShort) {
    if (!damageTold)
      std::fprintf(stderr,
                   "open_file_fuzz: %d windows, listed %d, groups %d, in part %d, unlisted bytes %d, "
                   "PCX rows short %d\n",
                   standing, input.listed ? input.listed->windows : -1,
                   input.waveformGroups ? *input.waveformGroups : -1, readInPart, unlistedBytes,
                   input.pcxRowsShort);
    FUZZ_CHECK(damageTold);
  }
  // Windows or curves lost are told as such: a message about the date
  // alone leaves the user to think every window opened.
  if (fewerThanListed || fewerThanGroups || unlistedBytes) FUZZ_CHECK(p.boxes.lossTold);
  if (opened.result == 0 || damageTold || fewerThanListed || fewerThanGroups || unlistedBytes ||
      input.pcxRowsShort) {
    FUZZ_CHECK(ZkfCurrentFileName().isEmpty());
    FUZZ_CHECK(!p.window.windowTitle().contains(input.name, Qt::CaseInsensitive));
    FUZZ_CHECK(FileLastPath().name.compare(input.name, Qt::CaseInsensitive) != 0);
  } else {
    opened.whole = !readInPart && !opened.windows.empty();
  }
  if (opened.result == 0) {
    FUZZ_CHECK(opened.windows.empty() || p.boxes.windowsStand);
    // An empty drawing is passed over without a word.
    FUZZ_CHECK(p.boxes.count > 0 || (input.type == "hgl" && QFile(input.path).size() == 0));
  }
  if (p.boxes.fileNotOpened) FUZZ_CHECK(opened.windows.empty());
  if (input.palette && opened.windows.size() == 1)
    FUZZ_CHECK(ShowsOnlyPaletteColours(opened.windows[0].unscaled, *input.palette));
  return opened;
}

// Every window closed without a question (a restored log's too), the
// frames gone as the event loop lets them go, and no current file.
void closeEverything() {
  for (int16_t n = 1; n <= kWindowCount; ++n) {
    if (WindowSlotUsed(n)) WindowCloseUnread(n);
  }
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  for (int16_t n = 1; n <= kWindowCount; ++n) FUZZ_CHECK(!WindowSlotUsed(n));
  ZkfSetCurrentFile(QString());
}

// What must come back when a file is saved and opened again: every
// window's frame size, picture, description and values, and its graph as
// drawn but that of a table, whose quoted texts cannot hold every character
// a damaged field may (a quote, a control character) and come back
// changed. A picture file keeps no description.
WindowsCompared comparedOnRoundTrip(std::string_view savedType) {
  if (savedType == "csv" || savedType == "txt") return WindowsCompared::kSizesAndPictures;
  return savedType == "bmp" || savedType == "pcx" ? WindowsCompared::kSizesAndDrawingAlone
                                                  : WindowsCompared::kSizesAndDrawing;
}

// The windows of a file read whole, saved as its round trip's type under
// its own name in another folder and opened from there: the same windows,
// frame sizes, pictures and values.
void checkRoundTrip(const Input& input, const Opened& opened) {
  static const bool made = QDir(Program().inputs.path()).mkpath(QStringLiteral("saved"));
  FUZZ_CHECK(made);
  const std::string_view type = RoundTripType(input.type);
  const QString path =
      Program().inputs.filePath(QStringLiteral("saved/") + QFileInfo(input.name).completeBaseName() +
                                QLatin1Char('.') + QLatin1String(type));
  QFile::remove(path);
  Program().boxes = {};
  const SavedAs saved = SaveStandingWindowsAs(path);
  if (saved == SavedAs::kNotOffered) return;
  FUZZ_CHECK(saved == SavedAs::kWritten);
  FUZZ_CHECK(Program().boxes.count == 0);
  // A picture is dated by its file.
  {
    QFile file(path);
    FUZZ_CHECK(file.open(QIODevice::ReadWrite) &&
               file.setFileTime(QFileInfo(input.path).lastModified(), QFileDevice::FileModificationTime));
  }
  closeEverything();
  const Opened again = openAndCheck(inputAt(path, type));
  closeEverything();
  QFile::remove(path);
  if (!SameWindows(opened.windows, again.windows, comparedOnRoundTrip(type))) {
    std::fprintf(stderr, "open_file_fuzz: saved as %s and opened again:\n",
                 qPrintable(QFileInfo(path).fileName()));
    for (const auto* windows : {&opened.windows, &again.windows})
      for (const StandingWindow& w : *windows)
        std::fprintf(
            stderr, "  kind %d \"%s\" frame %dx%d graph %dx%d picture %dx%d curves %zu description %s[%s]\n",
            w.kind, qPrintable(w.caption), w.frame.width(), w.frame.height(), w.graph.width(),
            w.graph.height(), w.unscaled.width(), w.unscaled.height(), w.curves.size(),
            w.descriptionShown ? "shown " : "", qPrintable(w.description.join(QStringLiteral(" | "))));
    for (std::size_t i = 0; i < std::min(opened.windows.size(), again.windows.size()); ++i) {
      if (const auto difference = FirstValueDifference(opened.windows[i].curves, again.windows[i].curves))
        std::fprintf(stderr, "  window %zu: %s\n", i + 1, qPrintable(*difference));
    }
  }
  FUZZ_CHECK(again.whole);
  FUZZ_CHECK(SameWindows(opened.windows, again.windows, comparedOnRoundTrip(type)));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  static const int told = std::atexit(tellInputsOfType);
  (void)told;
  FuzzProgram& p = Program();
  const std::size_t typeIndex = data[0] % kOpenTypes.size();
  if (++inputsOfType[typeIndex] % kTellEvery == 0) tellInputsOfType();
  const std::string_view type = kOpenTypes[typeIndex];
  const QString path = p.inputs.filePath(QStringLiteral("input.") + QLatin1String(type));
  const QByteArray bytes(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));
  {
    QFile file(path);
    FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    FUZZ_CHECK(file.write(bytes) == bytes.size());
  }
  const Input input = inputAt(path, type);

  const Opened first = openAndCheck(input);
  if (first.whole && !RoundTripType(input.type).empty()) checkRoundTrip(input, first);
  closeEverything();
  FillNewMemoryWith(kFillInEveryPalette);
  const Opened second = openAndCheck(input);
  FillNewMemoryWith(kFillPastSmallPalettes);
  closeEverything();
  FUZZ_CHECK(first.result == second.result);
  FUZZ_CHECK(SameWindows(first.windows, second.windows, WindowsCompared::kDrawing));
  QFile::remove(input.path);
  return 0;
}

// libFuzzer's own mutations, which the replay of the seeds has none of.
extern "C" __attribute__((weak)) size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

// Half of the changes to a table or a picture know its fields; the rest,
// and every change to the other types, are libFuzzer's own.
extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned int seed) {
  std::mt19937 random(seed);
  if (size >= 1 && random() % 2 == 0) {
    const std::string_view type = kOpenTypes[data[0] % kOpenTypes.size()];
    if (HasFormatMutations(type)) {
      const QByteArray file(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));
      const QByteArray changed = MutateAsFormat(type, file, random);
      const auto changedSize = static_cast<std::size_t>(changed.size()) + 1;
      if (changed != file && changedSize <= maxSize) {
        std::memcpy(data + 1, changed.constData(), changedSize - 1);
        return changedSize;
      }
    }
  }
  return LLVMFuzzerMutate != nullptr ? LLVMFuzzerMutate(data, size, maxSize) : size;
}
