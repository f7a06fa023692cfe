// Options > Title: the titles of the active window. Waveform and spectrum
// windows have four (window, graph, Y axis with its vertical switch, X axis),
// screen and setup windows only the window title. Every edit shows in the
// window as soon as the user leaves the box; Cancel puts every title back as
// it was when the dialog opened, OK keeps them and marks the window modified
// when anything differs.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cstdint>

#include "windows/forms/option_dialog.h"
#include "windows/kinds/document_kind.h"

namespace zk {

class FmTitle : public OptionDialog {
 public:
  explicit FmTitle(QWidget* parent = nullptr);
  ~FmTitle() override;

  QLabel* LbGraph;
  QLineEdit* TbGraph;
  QLabel* LbY;
  QLineEdit* TbY;
  QCheckBox* ChY;
  QLabel* LbX;
  QLineEdit* TbX;
  QLabel* LbWin;
  QLineEdit* TbWin;
  QPushButton* BtClose;
  QPushButton* BtCancel;
  QPushButton* BtHelp;

 protected:
  void formLoad() override;
  void formUnload() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The box whose edit is applied (or held while Cancel has the focus).
  enum Edit : int16_t { kEditNone = 0, kEditWindow = 1, kEditGraph = 2, kEditY = 3, kEditX = 4 };
  struct Titles {
    QString window;
    GraphTitles graph;
    bool operator==(const Titles&) const = default;
  };

  Titles readTitles() const;
  void showTitles();
  Edit editOf(const QWidget* box) const;
  void applyEdit(Edit edit);
  void focusChanged(QWidget* old, QWidget* now);
  void okClicked();
  void cancelClicked() override;
  void restoreSaved();

  int16_t window_ = 0;
  Titles saved_;
  // The template as stored, placeholders and all: what Cancel puts back.
  QString savedTemplate_;
  bool savedModified_ = false;
  QMetaObject::Connection focusWatch_;
  Edit held_ = kEditNone;
  bool closing_ = false;
  // OK pressed; any other way out cancels.
  bool accepted_ = false;
};

// Options > Title: the dialog for the active window.
void TitlesCmdDialog();

}  // namespace zk
