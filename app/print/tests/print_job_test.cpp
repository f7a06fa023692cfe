// Printing: pages cut by the stored layouts, the device rectangle, the order
// and the status of a job, the frame the printer draws round an item, a
// printer that cannot print, and a job written as a PDF file: whole, or
// refused by a full disk, a read-only file or folder, which leave the old
// file as it was and say so.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>

#include "print/dialogs/pdf_file_dialog.h"
#include "print/job/print_job.h"
#include "print/tests/print_fixture.h"
#include "services/core/failure/failure_report.h"
#include "services/ui/printer/qt_printer.h"
#include "windows/table/window_table.h"
#include "zkdraw_qt.h"
#include "zktest/dialog_driver.h"
#include "zktest/file_mode.h"
#include "zktest/golden_image.h"
#include "zktest/test_child.h"

namespace zk {
namespace {

// Colours hold red in the lowest byte and blue in the third, the reverse of QRgb, which would read
// 0x000000FF as blue.
constexpr uint32_t kRed = 0x000000FF;
constexpr uint32_t kGreen = 0x0000FF00;
constexpr uint32_t kBlue = 0x00FF0000;

// Adds two helpers to the shared print fixture: one fills a stored slot, the other cuts a whole
// job into pages without printing it.
class Printing : public test::PrintTest {
 protected:
  // The last value is the slot's own index, so slots start out ranked in the order of their
  // numbers; a test that needs another rank sets `order` afterwards.
  void slot(int16_t j, int16_t kind, InchRect rect, bool title = true, bool border = true) {
    layout.slot(j) = {kind, rect, title, border, j};
  }
  // Takes the job by value because PrintTakePage removes from it the windows it places. The loop
  // ends only if each call takes at least one window, also when no slot fits.
  std::vector<std::vector<int16_t>> pages(std::vector<int16_t> job) {
    std::vector<std::vector<int16_t>> out;
    while (!job.empty()) {
      std::vector<int16_t> page;
      PrintTakePage(layout, job, page);
      out.push_back(page);
    }
    return out;
  }
};

TEST_F(Printing, TheStoredLayoutsCutTheJobIntoPages) {
  for (int16_t n = 1; n <= 5; ++n) window(n, kKindWaveform);
  for (int16_t n = 6; n <= 7; ++n) window(n, kKindSpectrum);
  window(8, kKindScreen);
  using Pages = std::vector<std::vector<int16_t>>;
  struct Case {
    const char* what;
    std::vector<int16_t> kinds;  // of the stored slots
    std::vector<int16_t> job;
    Pages want;
  };
  // Traced for the fourth case: 6 takes the spectrum slot and 8 the screen slot, then the surplus
  // 7 goes to the free waveform slot and so comes last, giving {6, 8, 7}. The second 8 finds the
  // only screen slot taken and waits for the next page. In the last case 8 fits the stored slot
  // and goes first, although 1 stands before it in the job; 1 and 2 then get a page each.
  const Case cases[] = {
      {"no stored layouts: one window a page", {}, {1, 6, 8}, Pages{{1}, {6}, {8}}},
      {"two waveform slots and a spectrum slot: the third waveform takes the spectrum's",
       {kKindWaveform, kKindWaveform, kKindSpectrum},
       {1, 2, 3, 4, 5},
       Pages{{1, 2, 3}, {4, 5}}},
      {"a spectrum on the page leaves no spectrum slot to a waveform",
       {kKindWaveform, kKindSpectrum},
       {1, 6, 2, 3},
       Pages{{1, 6}, {2, 3}}},
      {"surplus spectra use the waveform slots; screens only their own",
       {kKindWaveform, kKindSpectrum, kKindScreen},
       {6, 7, 8, 8},
       Pages{{6, 8, 7}, {8}}},
      {"a kind without slots prints alone", {kKindScreen}, {1, 8, 2}, Pages{{8}, {1}, {2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Starts from an empty layout, since a case with fewer slots than the one before would
    // otherwise keep the surplus ones.
    layout = PageLayout{};
    // The slots share one rectangle: only their kinds vary between the cases.
    for (size_t j = 0; j < c.kinds.size(); ++j) slot(static_cast<int16_t>(j), c.kinds[j], {1, 1, 2, 2});
    EXPECT_EQ(pages(c.job), c.want);
  }
}

TEST_F(Printing, TheDeviceRectangleCountsFromThePrintableCornerTenPixelsSmaller) {
  printer->dpiAcross = printer->dpiDown = 600;
  printer->minimum = QMarginsF(0.25, 0.25, 0.25, 0.25);
  // The left edge is (1.25 - 0.25) * 600 = 600 and the top (1.0 - 0.25) * 600 = 450. The width is
  // 4 * 600 - 10 = 2390 and the height 2 * 600 - 10 = 1190.
  const DeviceRect d = PrintItemDeviceRect({1.25f, 1.0f, 4.0f, 2.0f});
  EXPECT_EQ(d.left, 600);
  EXPECT_EQ(d.width, 2390);
  EXPECT_EQ(d.top, 450);
  EXPECT_EQ(d.height, 1190);
  // An item under 10 printer pixels keeps one.
  EXPECT_EQ(PrintItemDeviceRect({1, 1, 0.01f, 0.0f}).width, 1);
  // 0.01 inch is 6 pixels and 0 inches none; less 10, both would be negative, so they are held at
  // 1.
  EXPECT_EQ(PrintItemDeviceRect({1, 1, 0.01f, 0.0f}).height, 1);
}

TEST_F(Printing, APageIsPrintedByRankWithItsStatusAndTheWindowsPicturesInPlace) {
  // A coarse resolution keeps the page picture compared at the end small.
  printer->dpiAcross = printer->dpiDown = 40;
  layout.marginLeft = layout.marginTop = layout.marginRight = layout.marginBottom = 0.5f;
  const int16_t a = open(kKindWaveform, kRed);
  const int16_t b = open(kKindSpectrum, kGreen);
  const int16_t c = open(kKindWaveform, kBlue);
  windows[a].caption = QStringLiteral("Waveform A");
  windows[a].descrShown = true;
  windows[a].descrLines = {QStringLiteral("Line one"), QStringLiteral("Line two")};
  windows[a].descrLineWidth = 20;
  windows[a].descrFace = QStringLiteral("Courier New");
  windows[a].descrHeight = 40;
  // Slots: a waveform, a spectrum overlapping it and lying above it.
  slot(0, kKindWaveform, {1, 1, 5, 3}, true, true);
  // The rectangles share the area from 3 to 6 inches across and 2.5 to 4 down, so the order of
  // printing matters to the picture.
  slot(1, kKindSpectrum, {3, 2.5f, 4, 3}, false, true);
  // The ranks run against the slot numbers: slot 1 is printed first and slot 0 after it, which a
  // loop over plain slot numbers would get wrong.
  layout.slot(0).order = 1;
  layout.slot(1).order = 0;

  WindowActiveSet(c);
  ASSERT_TRUE(PrintJob(PrintMode::kActive));
  ASSERT_EQ(printer->pages.size(), 1u);
  // Only the active window is printed. As a waveform it takes slot 0, and a job of a single page
  // has no page count in its status.
  EXPECT_EQ(log, QStringList{QStringLiteral("print %1 item 0 [Printing.]").arg(c)});

  // Three windows in the preview's items: the second waveform finds no slot
  // left on the first page; each page printed from rank 0 upwards.
  printer->pages.clear();
  log.clear();
  layout.itemCount = 3;
  layout.item(0).window = a;
  layout.item(1).window = b;
  layout.item(2).window = c;
  ASSERT_TRUE(PrintJob(PrintMode::kPreviewItems));
  ASSERT_EQ(printer->pages.size(), 2u);
  // The spectrum b has rank 0 and comes before a. The second waveform c cannot fall back on the
  // spectrum slot, which b holds, so it opens page 2 and takes slot 0 there.
  EXPECT_EQ(log, (QStringList{QStringLiteral("print %1 item 1 [Page 1 of 2.]").arg(b),
                              QStringLiteral("print %1 item 0 [Page 1 of 2.]").arg(a),
                              QStringLiteral("print %1 item 0 [Page 2 of 2.]").arg(c)}));
  // The status text must be gone once the job has ended.
  EXPECT_EQ(StatPanel1Text().trimmed(), QString());
  EXPECT_TRUE(test::MatchesGolden(printer->pages[0], QStringLiteral("printed_page")));
}

TEST_F(Printing, TheFrameEndsTwoPixelsBelowTheLastDescriptionLineAndAMonochromePrinterPrintsBlack) {
  printer->dpiAcross = printer->dpiDown = 100;
  printer->colour = false;
  layout.marginLeft = layout.marginTop = layout.marginRight = layout.marginBottom = 0.5f;
  const int16_t a = open(kKindWaveform, kRed);
  // The item is 2 inches wide, 2 * 100 - 10 = 190 pixels, too narrow for this caption at its
  // normal size.
  windows[a].caption = QStringLiteral("A caption far wider than this small item could ever show at its size");
  windows[a].descrShown = true;
  windows[a].descrLines = {QStringLiteral("Only line")};
  windows[a].descrLineWidth = 10;
  windows[a].descrFace = QStringLiteral("Courier New");
  windows[a].descrHeight = 100;
  slot(0, kKindWaveform, {1, 1, 2, 2}, true, true);
  WindowActiveSet(a);
  ASSERT_TRUE(PrintJob(PrintMode::kActive));
  ASSERT_EQ(printer->pages.size(), 1u);
  const QImage& page = printer->pages[0];
  const DeviceRect d = layout.deviceRect;  // the last item printed
  // Black and white only.
  for (int y = 0; y < page.height(); ++y)
    for (int x = 0; x < page.width(); ++x) {
      // Red from the window's contents or grey from smoothed text edges would both fail here.
      const QRgb p = page.pixel(x, y);
      ASSERT_TRUE(p == qRgb(255, 255, 255) || p == qRgb(0, 0, 0)) << x << "," << y;
    }
  // The border's bottom lies well above the item's rectangle's bottom: the
  // last ink above it is the description line's lowest glyph, a few pixels
  // up (the line's height below the glyphs, and 2 pixels).
  const int x = d.left + d.width / 2;
  // Walks up the column of the left border from the bottom of the item's rectangle; the first
  // black pixel is the lower left corner of the frame.
  int bottom = -1;
  for (int y = d.top + d.height; y > d.top; --y)
    if (page.pixel(d.left, y) == qRgb(0, 0, 0)) {
      bottom = y;
      break;
    }
  ASSERT_GT(bottom, d.top);
  // A frame drawn round the full rectangle would end at its bottom; this one has to follow the
  // description and end more than 5 pixels higher.
  EXPECT_LT(bottom, d.top + d.height - 5);
  int text = -1;
  // Starts 2 pixels above the bottom border and 3 right of the left one, so that the frame itself
  // is not taken for text. Only the left half is searched, where the line begins.
  for (int y = bottom - 2; y > d.top; --y)
    for (int col = d.left + 3; col < x; ++col)
      if (page.pixel(col, y) == qRgb(0, 0, 0)) {
        text = y;
        // The break leaves only the inner loop; setting y to the top ends the outer one too, so
        // `text` keeps the lowest row with ink.
        y = d.top;
        break;
      }
  EXPECT_GE(text, bottom - 8);
  // The title was shrunk into the item: no ink outside the border.
  for (int y = d.top; y < bottom; ++y) {
    EXPECT_EQ(page.pixel(d.left - 1, y), qRgb(255, 255, 255)) << y;
    // The right border may lie at left + width itself, so the first column that must stay white is
    // one further.
    EXPECT_EQ(page.pixel(d.left + d.width + 1, y), qRgb(255, 255, 255)) << y;
  }
}

TEST_F(Printing, APrinterThatCannotPrintIsToldAndNothingIsPrinted) {
  const int16_t a = open(kKindWaveform, kRed);
  const int16_t b = open(kKindWaveform, kGreen);
  WindowActiveSet(a);
  struct Case {
    const char* what;
    QString name;
    bool device;
    bool failBegin;
    // Pages count from 1 here, and 0 means that no page fails.
    int failPage;
    QStringList boxes;
    // Pages finished before the failure: an error at the second page leaves the first one printed,
    // yet the job as a whole still reports false.
    size_t pages;
  };
  const Case cases[] = {
      {"no printer at all", QString(), true, false, 0, {"13100: No printer."}, 0},
      {"a printer that went away",
       QStringLiteral("Gone"),
       false,
       false,
       0,
       {"13110: The printer cannot be used."},
       0},
      {"a printer that refuses the job",
       QStringLiteral("P"),
       true,
       true,
       0,
       {"13110: The printer cannot be used."},
       0},
      {"a printer error at the second page",
       QStringLiteral("P"),
       true,
       false,
       2,
       {"13110: The printer cannot be used."},
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new box for each case, so that `shown` holds the messages of this job alone.
    test::ScriptedMessageBox box;
    printer->pages.clear();
    printer->printerName = c.name;
    printer->device = c.device;
    printer->failBegin = c.failBegin;
    printer->failPage = c.failPage;
    // With no stored slots each window gets its own page, so these two items make the second page
    // at which the last case fails. They are set again for each job, independent of what the one
    // before left in the layout.
    layout.itemCount = 2;
    layout.item(0).window = a;
    layout.item(1).window = b;
    EXPECT_FALSE(PrintJob(PrintMode::kPreviewItems));
    EXPECT_EQ(box.shown(), c.boxes);
    EXPECT_EQ(printer->pages.size(), c.pages);
  }
}

// Returns the standard output of the tool, or an empty string when it cannot be started or runs
// longer than 30 seconds. The exit code is not looked at: a tool that fails shows up as missing
// text in the caller's checks.
QString run(const QString& program, const QStringList& args) {
  QProcess p;
  p.start(program, args);
  if (!p.waitForFinished(30000)) return QString();
  return QString::fromUtf8(p.readAllStandardOutput());
}

int pdfPages(const QString& file) {
  // Without a "Pages:" line the result is -1, which equals no expected count, so an unreadable
  // file cannot pass for an empty one.
  const QRegularExpressionMatch m =
      QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)\\n")).match(run(QStringLiteral("pdfinfo"), {file}));
  return m.hasMatch() ? m.captured(1).toInt() : -1;
}

QString pdfPageText(const QString& file, int page) {
  const QString n = QString::number(page);
  // The same number as first and last page limits the output to one page, and "-" sends it to
  // standard output. `simplified` also strips the form feed pdftotext puts after a page, so the
  // result can be compared with a bare title.
  return run(QStringLiteral("pdftotext"),
             {QStringLiteral("-f"), n, QStringLiteral("-l"), n, file, QStringLiteral("-")})
      .simplified();
}

TEST_F(Printing, ThePdfFilePrinterPrintsTheCopiesItCannotMakeItself) {
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("copies.pdf"));
  ScopedHooks<PrintHooks> hooks(printHooks());
  // Answers with a fixed name in place of the file dialog; each case overwrites the same file.
  hooks->pdfFileName = [&](const QString&) { return file; };
  // Two pages (no stored layouts: one window a page), told apart by title.
  const int16_t a = open(kKindWaveform, kRed);
  const int16_t b = open(kKindWaveform, kGreen);
  windows[a].caption = QStringLiteral("First");
  windows[b].caption = QStringLiteral("Second");
  layout.defaultTitle = true;
  struct Case {
    const char* what;
    int copies;
    bool collate;
    QStringList pages;  // the titles page by page
  };
  // Two windows make two pages: 2 collated copies give 1, 2, 1, 2 and 3 uncollated ones give 1, 1,
  // 1, 2, 2, 2.
  const Case cases[] = {
      {"one copy", 1, true, {"First", "Second"}},
      {"collated: whole sets", 2, true, {"First", "Second", "First", "Second"}},
      {"not collated: each page's copies together",
       3,
       false,
       {"First", "First", "First", "Second", "Second", "Second"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new device for each case, so no copy count or collation carries over.
    auto pdf = std::make_shared<QtPrinterDevice>();
    pdf->qprinter()->setCopyCount(c.copies);
    pdf->qprinter()->setCollateCopies(c.collate);
    SetCurrentPrinter(pdf);
    layout.itemCount = 2;
    layout.item(0).window = a;
    layout.item(1).window = b;
    ASSERT_TRUE(PrintJob(PrintMode::kPreviewItems));
    // Stops here on a wrong count, before text is asked of pages that do not exist.
    ASSERT_EQ(pdfPages(file), c.pages.size());
    for (int p = 0; p < c.pages.size(); ++p)
      EXPECT_EQ(pdfPageText(file, p + 1), c.pages[p]) << "page " << p + 1;
  }
}

// The user's folders name the documents folder, as a desktop's do.
class DocumentsFolder {
 public:
  // Qt looks up the documents folder in user-dirs.dirs under XDG_CONFIG_HOME. That variable must
  // point to a folder of the tests' own, because the file there is overwritten and later removed.
  explicit DocumentsFolder(const QString& folder)
      : file_(qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/user-dirs.dirs")) {
    QDir().mkpath(folder);
    QFile f(file_);
    if (f.open(QIODevice::WriteOnly))
      f.write(QStringLiteral("XDG_DOCUMENTS_DIR=\"%1\"\n").arg(folder).toUtf8());
  }
  ~DocumentsFolder() { QFile::remove(file_); }

 private:
  QString file_;
};

// Types the name into the file dialog and presses Save.
void save(QFileDialog& dialog, const QString& typed) {
  // "fileNameEdit" is the name field of Qt's own file dialog; a native dialog would have no such
  // child.
  dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(typed);
  // QFileDialog makes `accept` protected while QDialog has it public. The call through the base is
  // virtual and still runs the file dialog's own checks of the name.
  static_cast<QDialog&>(dialog).accept();
  // A refused name leaves the dialog open; rejecting it lets the waiting modal call return, so the
  // test fails and does not hang.
  if (dialog.isVisible()) {
    ADD_FAILURE() << "the dialog refused " << typed.toStdString();
    dialog.reject();
  }
}

TEST_F(Printing, ThePdfFileIsAskedInTheDocumentsFolderOrTheLastOneAndGetsItsExtension) {
  QTemporaryDir dir;
  const QString documents = dir.filePath(QStringLiteral("Documents"));
  const QString elsewhere = dir.filePath(QStringLiteral("elsewhere"));
  const DocumentsFolder folder(documents);
  // The folder must exist before the dialog is asked to start in it.
  QDir().mkpath(elsewhere);
  struct Case {
    const char* what;
    QString proposed;
    QString typed;
    QString startsIn;
    QString shown;  // the name proposed in the dialog
    QString named;
  };
  const Case cases[] = {
      {"the first time: the documents folder, a name without extension gets one", QString(), "page1",
       documents, QString(), documents + "/page1.pdf"},
      {"a name with its extension keeps it", QString(), "page1.pdf", documents, QString(),
       documents + "/page1.pdf"},
      {"later: the last file's folder and name", elsewhere + "/job.pdf", "job", elsewhere, "job.pdf",
       elsewhere + "/job.pdf"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QString startsIn;
    QString shown;
    // Must be armed before PdfAskFileName, which does not return until the dialog is closed. The
    // folder and name are read before `save` changes them.
    test::onDialog<QFileDialog>([&](QFileDialog& dialog) {
      startsIn = dialog.directory().absolutePath();
      shown = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
      save(dialog, c.typed);
    });
    EXPECT_EQ(PdfAskFileName(c.proposed), c.named);
    EXPECT_EQ(startsIn, c.startsIn);
    EXPECT_EQ(shown, c.shown);
  }

  // A job through the dialog writes the file under the name with its
  // extension.
  auto pdf = std::make_shared<QtPrinterDevice>();
  SetCurrentPrinter(pdf);
  const int16_t a = open(kKindWaveform, kRed);
  WindowActiveSet(a);
  // A full path typed into the dialog overrides the folder it started in.
  test::onDialog<QFileDialog>([&](QFileDialog& dialog) { save(dialog, elsewhere + "/page1"); });
  ASSERT_TRUE(PrintJob(PrintMode::kActive));
  EXPECT_EQ(pdfPages(elsewhere + "/page1.pdf"), 1);
  EXPECT_FALSE(QFile::exists(elsewhere + "/page1"));
}

TEST_F(Printing, ThePdfFilePrinterWritesTheJobWithItsTitlesAndDescriptions) {
  QTemporaryDir dir;
  auto pdf = std::make_shared<QtPrinterDevice>();
  pdf->qprinter()->setPageSize(QPageSize(QPageSize::Letter));
  const QString file = dir.filePath(QStringLiteral("job.pdf"));
  {
    // The inner block closes this file before the job replaces it.
    QFile old(file);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("an older file of that name");
  }
  SetCurrentPrinter(pdf);
  ScopedHooks<PrintHooks> hooks(printHooks());
  hooks->pdfFileName = [&](const QString&) { return file; };
  const int16_t a = open(kKindWaveform, kRed);
  const int16_t b = open(kKindScreen, kGreen, 320, 240);
  windows[a].caption = QStringLiteral("Waveform Caption");
  windows[a].descrShown = true;
  windows[a].descrLines = {QStringLiteral("Probe on pin four")};
  windows[a].descrLineWidth = 40;
  windows[a].descrFace = QStringLiteral("Courier New");
  windows[a].descrHeight = 30;
  windows[b].caption = QStringLiteral("Screen Caption");
  layout.defaultTitle = true;
  layout.itemCount = 2;
  layout.item(0).window = a;
  layout.item(1).window = b;
  ASSERT_TRUE(PrintJob(PrintMode::kPreviewItems));

  const QString info = run(QStringLiteral("pdfinfo"), {file});
  EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n")))) << info.toStdString();
  // Letter is 8.5 by 11 inches, at 72 points an inch 612 by 792.
  EXPECT_TRUE(info.contains(QStringLiteral("612 x 792 pts (letter)"))) << info.toStdString();
  const QString text = run(QStringLiteral("pdftotext"), {file, QStringLiteral("-")});
  EXPECT_TRUE(text.contains(QStringLiteral("Waveform Caption"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("Probe on pin four"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("Screen Caption"))) << text.toStdString();
  // The new file took the old one's place; nothing else is left beside it.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("job.pdf")});

  // The first page drawn coarsely, without smoothing, against its picture.
  run(QStringLiteral("pdftoppm"),
      {QStringLiteral("-r"), QStringLiteral("20"), QStringLiteral("-aa"), QStringLiteral("no"),
       QStringLiteral("-aaVector"), QStringLiteral("no"), QStringLiteral("-f"), QStringLiteral("1"),
       QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-png"), file,
       dir.filePath(QStringLiteral("page"))});
  // At 20 dots an inch the Letter page is 170 by 220 pixels. The tool adds "-1" to the given
  // prefix. Its picture lands in the same folder as the PDF, so the folder has to be listed before
  // this step.
  EXPECT_TRUE(
      test::MatchesGolden(QImage(dir.filePath(QStringLiteral("page-1.png"))), QStringLiteral("pdf_page_1")));
}

// Deliberately not a PDF: comparing the bytes tells an untouched file from a replaced one.
const QByteArray kOlderPdf = "an older file of that name";

// A job of two pages on the PDF file printer, into `file`.
class PdfPrinting : public Printing {
 protected:
  // The members are initialised before this body runs, so the device and both hook scopes can be
  // used here. The file hook reads `file` when it is called, which lets `print` give each job
  // another name.
  PdfPrinting() {
    pdf->qprinter()->setPageSize(QPageSize(QPageSize::Letter));
    SetCurrentPrinter(pdf);
    hooks->pdfFileName = [this](const QString&) { return file; };
    // Collects the texts of the system failure boxes, kept apart from the program's own message
    // boxes.
    failures->systemBox = [this](const QString&, const QString& text) { failureTexts << text; };
    layout.itemCount = 2;
    layout.item(0).window = open(kKindWaveform, kRed);
    layout.item(1).window = open(kKindScreen, kGreen, 320, 240);
  }
  bool print(const QString& name) {
    file = name;
    return PrintJob(PrintMode::kPreviewItems);
  }
  // Returns nothing because ASSERT needs a void function; a failure ends only this helper, not the
  // test that calls it.
  static void writeOlder(const QString& path) {
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write(kOlderPdf);
  }
  static QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

  std::shared_ptr<QtPrinterDevice> pdf = std::make_shared<QtPrinterDevice>();
  ScopedHooks<PrintHooks> hooks{printHooks()};
  ScopedHooks<FailureHooks> failures{failureHooks()};
  QStringList failureTexts;
  QString file;
};

// The child of the edges: files may not grow past a few kilobytes, and
// root gives up writing what its permissions forbid.
TEST_F(PdfPrinting, DISABLED_ChildPrintsWhereThePdfCannotBeWrittenWhole) {
  // Root ignores file permissions, so the read-only cases would be written after all.
  if (::geteuid() == 0) {
    ASSERT_TRUE(test::DropPermissionOverride());
  }
  ::signal(SIGXFSZ, SIG_IGN);
  const QString reason = QString::fromLocal8Bit(std::strerror(EACCES));
  struct Case {
    const char* what;
    bool older;  // a file of that name is there
    bool fullDisk;
    QFile::Permissions file;    // of the older file; empty: left as it is
    QFile::Permissions folder;  // empty: left as it is
    QStringList boxes;          // the program's message boxes
    bool failureBox;            // a failure box with the system's reason
  };
  const QFile::Permissions readOnly = QFile::ReadOwner;
  // Read and execute let the folder be entered and listed, but no file can be created, renamed or
  // removed in it.
  const QFile::Permissions readOnlyFolder = QFile::ReadOwner | QFile::ExeOwner;
  const QStringList unusable{QStringLiteral("13110: The printer cannot be used.")};
  // Replacing a read-only file by a rename needs only a writable folder, so the third case holds
  // only if the file's own permission is respected. In the fourth the file is writable and the
  // folder is what forbids the job.
  const Case cases[] = {
      {"a full disk under an older file", true, true, {}, {}, unusable, false},
      {"a full disk under a new name", false, true, {}, {}, unusable, false},
      {"a read-only file", true, false, readOnly, {}, {}, true},
      {"a read-only folder with an older file", true, false, {}, readOnlyFolder, {}, true},
      {"a read-only folder", false, false, {}, readOnlyFolder, {}, true},
  };
  QTemporaryDir dir;
  int k = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets its own folder, so permissions and leftovers of one cannot affect the next.
    const QString folder = dir.filePath(QString::number(++k));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString target = folder + QStringLiteral("/job.pdf");
    if (c.older) writeOlder(target);
    // Permissions are withdrawn only after the older file is written; empty ones are skipped,
    // since setting them would take away all access.
    if (c.file.toInt() != 0) QFile::setPermissions(target, c.file);
    if (c.folder.toInt() != 0) QFile::setPermissions(folder, c.folder);
    // The fixture's list of boxes grows over the cases; only those after this position belong to
    // this job.
    const qsizetype shown = boxes.shown().size();
    failureTexts.clear();
    rlimit limit{RLIM_INFINITY, RLIM_INFINITY};
    // Only the soft limit drops to 2048 bytes, so it can be raised again below. With SIGXFSZ
    // ignored, a write beyond it returns an error and does not kill the process.
    if (c.fullDisk) limit.rlim_cur = 2048;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    EXPECT_FALSE(print(target));
    limit.rlim_cur = RLIM_INFINITY;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    EXPECT_EQ(boxes.shown().mid(shown), c.boxes);
    if (c.failureBox) {
      ASSERT_EQ(failureTexts.size(), 1);
      EXPECT_TRUE(failureTexts[0].contains(QStringLiteral("75"))) << failureTexts[0].toStdString();
      EXPECT_TRUE(failureTexts[0].contains(reason)) << failureTexts[0].toStdString();
    } else {
      EXPECT_EQ(failureTexts, QStringList());
    }
    if (c.older) {
      EXPECT_EQ(bytesOf(target), kOlderPdf);
    } else {
      EXPECT_FALSE(QFile::exists(target));
    }
    const QStringList expected = c.older ? QStringList{QStringLiteral("job.pdf")} : QStringList();
    // Hidden files are listed too, so a temporary file with a leading dot would also be found.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), expected) << "nothing is left beside it";
    // The folder must be writable again before the temporary directory can delete what is in it.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
}

TEST_F(PdfPrinting, APdfThatCannotBeWrittenWholeLeavesTheOlderFileAndSaysSo) {
  // The file size limit, the ignored signal and the dropped permissions apply to a whole process,
  // so the cases run in a child and leave the other tests alone.
  test::ExpectTestChildPasses(
      QStringLiteral("PdfPrinting.DISABLED_ChildPrintsWhereThePdfCannotBeWrittenWhole"));
}

TEST_F(PdfPrinting, AReplacedPdfKeepsItsModeAndANewOneGetsTheUmasks) {
  QTemporaryDir dir;
  // The umask is set so that the result does not depend on the environment: 0666 without 022 gives
  // the 0644 expected below.
  const mode_t umaskBefore = ::umask(022);
  const QString older = dir.filePath(QStringLiteral("older.pdf"));
  writeOlder(older);
  // Mode 0604 is neither the 0644 of this umask nor the 0600 usual for temporary files, so finding
  // it later shows that the old mode was carried over.
  ASSERT_EQ(::chmod(QFile::encodeName(older).constData(), 0604), 0);
  EXPECT_TRUE(print(older));
  EXPECT_NE(bytesOf(older), kOlderPdf);
  EXPECT_EQ(test::FileModeOf(older), 0604u);
  const QString fresh = dir.filePath(QStringLiteral("new.pdf"));
  EXPECT_TRUE(print(fresh));
  EXPECT_EQ(test::FileModeOf(fresh), 0644u);
  ::umask(umaskBefore);
  // Sorted by name, and without any temporary file left over.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
            (QStringList{QStringLiteral("new.pdf"), QStringLiteral("older.pdf")}));
  EXPECT_EQ(boxes.shown(), QStringList());
}

}  // namespace
}  // namespace zk
