// The colour dialogs of the document windows (waveform, spectrum, screen)
// share one pattern: a frame of rows, each a swatch beside a button; a
// colour picked for a row shows in the active window at once; Close keeps
// the colours, Cancel puts back those found at opening with one redraw. A
// kind's dialog gives its design and rows and chooses which rows it shows;
// rows it leaves out close up, and the form shrinks by what the last row
// moved.
#pragma once

#include <QGroupBox>
#include <QPushButton>
#include <QRect>
#include <cstdint>
#include <vector>

#include "windows/forms/option_dialog.h"
#include "zktexts.h"

namespace zk {

// One row as designed: the kind's colour number, its texts (each also its
// What's This id) and its top inside the frame, in twips.
struct ColourRow {
  int16_t number;
  TextId buttonText;
  TextId swatchText;
  int32_t top;
  const char* designCaption;
};

// The form as designed, in twips.
struct ColourRowsDesign {
  const char* objectName;
  TextId form;  // caption, geometry and help context
  TextId close;
  TextId cancel;
  TextId help;
  TextId frame;
  int32_t helpTopic;  // shown by the Help button
  QSize size;
  QRect frameRect;
  int32_t swatchLeft;
  int32_t buttonLeft;
  int32_t closeTop;
  int32_t cancelTop;
  QPoint helpPos;
  int32_t sideButtonLeft;
  bool greyButtons = false;
};

class FmColourRows : public OptionDialog {
 public:
  FmColourRows(const ColourRowsDesign& design, std::vector<ColourRow> rows, QWidget* parent = nullptr);

  QGroupBox* FrColors;
  std::vector<QPushButton*> BtColor;
  std::vector<QWidget*> PbColor;
  QPushButton* BtClose;
  QPushButton* BtCancel;
  QPushButton* BtHelp;

  // The colour of each shown row at opening; row of the colour button that
  // last had the focus, -1 once Close, Cancel or Help had it.
  std::vector<int32_t> SavedColors;
  int16_t FocusIndex = -1;

  const std::vector<ColourRow>& rows() const { return rows_; }
  bool rowShown(int row) const;

 protected:
  // Whether the row is offered for window n, asked once at opening; the
  // row's present colour is given (kNoColour: the window has none).
  virtual bool offersRow(int16_t n, int row, int32_t colour);
  // The colour of a row really changed in window n (picture screens
  // recolour their image).
  virtual void colourChanged(int16_t /*n*/, int /*row*/, int32_t /*before*/, int32_t /*after*/) {}
  // Cancel put colours back (setBack) or not: the window is drawn once.
  virtual void coloursRestored(int16_t n, bool setBack);
  // Close was pressed, or the title bar's close box (which keeps the
  // colours as Close does), before the form closes.
  virtual void closing(int16_t /*n*/) {}

  void formLoad() override;
  bool formQueryUnload() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void layoutRows(int16_t n);
  void paintSwatch(int row, int32_t colour);
  void pick(int row);
  void closeClicked();
  void cancelClicked() override;

  ColourRowsDesign design_;
  std::vector<ColourRow> rows_;
  std::vector<bool> shown_;
};

}  // namespace zk
