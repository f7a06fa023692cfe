/*
 * Lets the user edit the settings of a live QPrinter without touching it until OK. The constructor
 * builds the controls and runs the first fill; each later change of printer runs fillForPrinter
 * again, which rebuilds the paper and two-sided lists and carries the earlier choices over where
 * it can. The form's accept runs apply, which writes everything back, and then closes the dialog;
 * Cancel writes nothing. The entries of papers_ and of the paper list must stay in the same order,
 * because an index in one is used in the other.
 */
#include "print/dialogs/print_setup_form.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

#include "print/dialogs/dialogs_text_ids.h"
#include "services/core/texts/lang.h"
#include "services/ui/printer/qt_printer.h"

namespace zk {
namespace {

// The PDF file printer can take any paper; these are the usual ones.
const QPageSize::PageSizeId kPdfPapers[] = {QPageSize::A3,     QPageSize::A4,     QPageSize::A5,
                                            QPageSize::B5,     QPageSize::Letter, QPageSize::Legal,
                                            QPageSize::Tabloid};

// The PDF entry is known by its name alone; it is added to the list by hand and does not come from
// the system's printers.
bool isPdf(const QString& name) { return name == QLatin1String(kPdfPrinterName); }

// In PDF mode this answers with the PDF entry's name, so that the result can be looked up in the
// printer list and compared with the name chosen there.
QString currentPrinterName(const QPrinter& printer) {
  return printer.outputFormat() == QPrinter::PdfFormat ? QString::fromLatin1(kPdfPrinterName)
                                                       : printer.printerName();
}

// DuplexNone leaves the switch and shares the last return with any value the switch does not list.
QString duplexText(QPrinter::DuplexMode mode) {
  switch (mode) {
    case QPrinter::DuplexAuto:
      return QStringLiteral("Automatic");
    case QPrinter::DuplexLongSide:
      return QStringLiteral("Long side");
    case QPrinter::DuplexShortSide:
      return QStringLiteral("Short side");
    case QPrinter::DuplexNone:
      break;
  }
  return QStringLiteral("Off");
}

// The menu item's caption without its access key and ellipsis.
QString titleText() {
  // "Print Set&up..." becomes "Print Setup".
  QString title = LangText(dialogs_text::kPrintSetupTitle);
  title.remove(QLatin1Char('&'));
  title.remove(QStringLiteral("..."));
  return title.trimmed();
}

}  // namespace

PrintSetupForm::PrintSetupForm(QPrinter& printer, QWidget* owner) : QDialog(owner), printer_(printer) {
  setWindowTitle(titleText());
  CbPrinter = new QComboBox(this);
  CbPrinter->addItems(QPrinterInfo::availablePrinterNames());
  CbPrinter->addItem(QString::fromLatin1(kPdfPrinterName));
  // findText gives -1 for a printer that is not in the list; the first entry is then shown, and OK
  // switches to it.
  CbPrinter->setCurrentIndex(std::max(CbPrinter->findText(currentPrinterName(printer)), 0));
  CbPaper = new QComboBox(this);
  OpPortrait = new QRadioButton(QStringLiteral("&Portrait"), this);
  OpLandscape = new QRadioButton(QStringLiteral("&Landscape"), this);
  (printer.pageLayout().orientation() == QPageLayout::Landscape ? OpLandscape : OpPortrait)->setChecked(true);
  OpColor = new QRadioButton(QStringLiteral("&Color"), this);
  OpGray = new QRadioButton(QStringLiteral("&Grayscale"), this);
  (printer.colorMode() == QPrinter::Color ? OpColor : OpGray)->setChecked(true);
  CbDuplex = new QComboBox(this);
  SpCopies = new QSpinBox(this);
  SpCopies->setRange(1, 999);
  SpCopies->setValue(std::max(printer.copyCount(), 1));
  Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);

  // Radio buttons of one row exclude each other only within their own box.
  const auto row = [this](QRadioButton* a, QRadioButton* b) {
    auto* box = new QWidget(this);
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(a);
    layout->addWidget(b);
    return box;
  };
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("P&rinter:"), CbPrinter);
  form->addRow(QStringLiteral("Paper si&ze:"), CbPaper);
  form->addRow(QStringLiteral("Orientation:"), row(OpPortrait, OpLandscape));
  form->addRow(QStringLiteral("Print in:"), row(OpColor, OpGray));
  form->addRow(QStringLiteral("&Two-sided:"), CbDuplex);
  form->addRow(QStringLiteral("Co&pies:"), SpCopies);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(Buttons);

  // The first fill finds no papers and no two-sided modes in the form, so it starts from the
  // printer's own. The signal is connected after that, when every control the slot uses exists.
  fillForPrinter();
  connect(CbPrinter, &QComboBox::currentIndexChanged, this, [this] { fillForPrinter(); });
  // accept is virtual, so OK reaches the override below and the settings are applied before the
  // dialog closes.
  connect(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void PrintSetupForm::fillForPrinter() {
  const QString name = CbPrinter->currentText();
  const QPrinterInfo info = QPrinterInfo::printerInfo(name);
  // A name the system does not know gets the PDF list of papers too, as it has no capabilities to
  // ask for.
  const bool pdf = isPdf(name) || info.isNull();
  // The choice must be read before papers_ is cleared. It is copied, so it outlives the old list.
  const QPageSize chosen = papers_.empty() || CbPaper->currentIndex() < 0
                               ? printer_.pageLayout().pageSize()
                               : papers_[static_cast<size_t>(CbPaper->currentIndex())];
  papers_.clear();
  if (pdf) {
    for (const QPageSize::PageSizeId id : kPdfPapers) papers_.emplace_back(id);
  } else {
    const QList<QPageSize> sizes = info.supportedPageSizes();
    papers_.assign(sizes.begin(), sizes.end());
  }
  // Sizes are matched by their measures, not by name, since printers may name the same paper
  // differently.
  const auto same = [&](const QPageSize& size) { return size.isEquivalentTo(chosen); };
  // A size missing from the list is added only for PDF or when the printer reports no papers. A
  // custom 100 x 150 mm sheet becomes the eighth PDF entry, index 7; on a printer that lists only
  // A4 and Letter it is dropped and index 0, A4, is chosen.
  if (chosen.isValid() && std::none_of(papers_.begin(), papers_.end(), same) && (pdf || papers_.empty()))
    papers_.push_back(chosen);
  CbPaper->clear();
  for (const QPageSize& size : papers_) CbPaper->addItem(size.name());
  const auto found = std::find_if(papers_.begin(), papers_.end(), same);
  CbPaper->setCurrentIndex(found != papers_.end() ? static_cast<int>(found - papers_.begin()) : 0);

  // The mode is kept as item data and must be read before the list is cleared; an empty list means
  // the first fill.
  const QPrinter::DuplexMode duplex = CbDuplex->count() > 0
                                          ? static_cast<QPrinter::DuplexMode>(CbDuplex->currentData().toInt())
                                          : printer_.duplex();
  CbDuplex->clear();
  // "Off" is in the list for every printer, so index 0 below is a valid fallback when the new
  // printer lacks the earlier mode.
  CbDuplex->addItem(duplexText(QPrinter::DuplexNone), int{QPrinter::DuplexNone});
  if (!pdf)
    for (const QPrinter::DuplexMode mode : info.supportedDuplexModes())
      if (mode != QPrinter::DuplexNone) CbDuplex->addItem(duplexText(mode), int{mode});
  CbDuplex->setCurrentIndex(std::max(CbDuplex->findData(int{duplex}), 0));
  CbDuplex->setEnabled(CbDuplex->count() > 1);

  const bool colour = pdf || info.supportedColorModes().contains(QPrinter::Color);
  OpColor->setEnabled(colour);
  if (!colour) OpGray->setChecked(true);
}

void PrintSetupForm::apply() {
  const QString name = CbPrinter->currentText();
  // When the printer is unchanged the switch is skipped, and settings the form does not show are
  // left as they are.
  if (name != currentPrinterName(printer_)) {
    if (isPdf(name)) {
      printer_.setOutputFormat(QPrinter::PdfFormat);
    } else {
      printer_.setOutputFormat(QPrinter::NativeFormat);
      printer_.setPrinterName(name);
    }
  }
  printer_.setCopyCount(SpCopies->value());
  printer_.setPageOrientation(OpLandscape->isChecked() ? QPageLayout::Landscape : QPageLayout::Portrait);
  if (CbPaper->currentIndex() >= 0)
    printer_.setPageSize(papers_[static_cast<size_t>(CbPaper->currentIndex())]);
  printer_.setColorMode(OpColor->isChecked() ? QPrinter::Color : QPrinter::GrayScale);
  printer_.setDuplex(static_cast<QPrinter::DuplexMode>(CbDuplex->currentData().toInt()));
}

void PrintSetupForm::accept() {
  apply();
  QDialog::accept();
}

}  // namespace zk
