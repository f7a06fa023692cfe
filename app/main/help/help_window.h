// The help window: the pages of the help folder in a browser, with the
// Contents, Index and Find tabs beside it. It is one window for the whole
// program, shown without blocking the window that asked for help.
#pragma once

#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QTextBrowser>
#include <QWidget>
#include <vector>

#include "main/help/help_topics.h"

namespace zk {

enum class HelpTab { kContents = 0, kIndex = 1, kFind = 2 };

class HelpWindow : public QWidget {
 public:
  explicit HelpWindow(QWidget* parent = nullptr);

  // Reads the folder's pages into the tabs, unless they are already its.
  void setFolder(const QString& folder, const HelpIndex& index);
  // A page of the folder, perhaps with "#anchor".
  void showPage(const QString& page);
  void showTab(HelpTab tab);
  // The page shown, as showPage takes it; empty before the first.
  QString currentPage() const;

  QTabWidget* tabs;
  QListWidget* contentsList;
  QLineEdit* indexEdit;
  QListWidget* indexList;
  QLineEdit* findEdit;
  QListWidget* findList;
  QTextBrowser* browser;

 private:
  void fillLists();
  void indexTyped(const QString& text);
  void findTyped(const QString& text);
  void itemChosen(const QListWidgetItem* item);

  QString folder_;
  std::vector<HelpTopic> topics_;
};

}  // namespace zk
