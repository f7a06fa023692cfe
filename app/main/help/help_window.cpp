/*
 * Builds the help window and joins its three lists to the browser. Setting the folder reads the
 * topics and fills the contents and index lists, while the find list is filled as the user types.
 * Each list item carries its page file as data, so one handler serves all three lists and ends in
 * showPage. The folder must be set before a page is shown, because page paths are built from it.
 */
#include "main/help/help_window.h"

#include <QHBoxLayout>
#include <QSplitter>
#include <QUrl>
#include <QVBoxLayout>

#include "main/help/help_text_ids.h"
#include "services/core/texts/lang.h"

namespace zk {
namespace {

// The item data slot that holds the page's file name; pageItem writes it and itemChosen reads it.
constexpr int kPageRole = Qt::UserRole;

// A menu caption as a label: without its access key mark and its ellipsis.
QString plainCaption(TextId id) {
  // A caption "&Index..." becomes "Index".
  QString text = LangText(id);
  text.remove(u'&');
  if (text.endsWith(QStringLiteral("..."))) text.chop(3);
  return text;
}

QListWidgetItem* pageItem(QListWidget* list, const QString& text, const QString& file) {
  // Giving the list to the constructor appends the item and makes the list its owner.
  auto* item = new QListWidgetItem(text, list);
  item->setData(kPageRole, file);
  return item;
}

}  // namespace

// The child widgets start without a parent; the tabs, layouts and splitter they are added to take
// ownership, so nothing here deletes them.
HelpWindow::HelpWindow(QWidget* parent)
    : QWidget(parent, Qt::Window),
      tabs(new QTabWidget),
      contentsList(new QListWidget),
      indexEdit(new QLineEdit),
      indexList(new QListWidget),
      findEdit(new QLineEdit),
      findList(new QListWidget),
      browser(new QTextBrowser) {
  setObjectName(QStringLiteral("FmHelp"));
  setWindowTitle(LangText(help_text::kAppTitle) + QStringLiteral(" - ") + plainCaption(help_text::kHelpMenu));
  contentsList->setObjectName(QStringLiteral("LsContents"));
  indexEdit->setObjectName(QStringLiteral("TbIndex"));
  indexList->setObjectName(QStringLiteral("LsIndex"));
  findEdit->setObjectName(QStringLiteral("TbFind"));
  findList->setObjectName(QStringLiteral("LsFind"));
  browser->setObjectName(QStringLiteral("PgHelp"));
  // Our pages link only to each other.
  browser->setOpenExternalLinks(false);

  auto* indexPage = new QWidget;
  auto* indexLayout = new QVBoxLayout(indexPage);
  indexLayout->addWidget(indexEdit);
  indexLayout->addWidget(indexList);
  auto* findPage = new QWidget;
  auto* findLayout = new QVBoxLayout(findPage);
  findLayout->addWidget(findEdit);
  findLayout->addWidget(findList);
  // The order of these tabs must match the values of HelpTab, since showTab uses the value as the
  // tab's index.
  tabs->addTab(contentsList, plainCaption(help_text::kContents));
  tabs->addTab(indexPage, plainCaption(help_text::kIndex));
  tabs->addTab(findPage, plainCaption(help_text::kFind));

  auto* splitter = new QSplitter;
  splitter->addWidget(tabs);
  splitter->addWidget(browser);
  // The browser, at index 1, takes the extra width when the window grows.
  splitter->setStretchFactor(1, 1);
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(splitter);
  resize(820, 560);

  // Activation covers the Enter key and clicks cover the mouse. A double click may report both,
  // which only sets the same page again.
  for (QListWidget* list : {contentsList, indexList, findList}) {
    connect(list, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) { itemChosen(item); });
    connect(list, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { itemChosen(item); });
  }
  connect(indexEdit, &QLineEdit::textChanged, this, [this](const QString& text) { indexTyped(text); });
  connect(findEdit, &QLineEdit::textChanged, this, [this](const QString& text) { findTyped(text); });
}

void HelpWindow::setFolder(const QString& folder, const HelpIndex& index) {
  // Called at every help request, so pages already read are not read again. A folder that gave no
  // topics is tried anew each time.
  if (folder == folder_ && !topics_.empty()) return;
  folder_ = folder;
  browser->setSearchPaths({folder});
  topics_ = HelpReadTopics(folder, index);
  fillLists();
}

void HelpWindow::fillLists() {
  contentsList->clear();
  indexList->clear();
  // The old hits go too, as they name pages of the topics just replaced.
  findList->clear();
  for (const HelpTopic& t : topics_) pageItem(contentsList, t.title, t.file);
  for (const auto& [word, file] : HelpIndexEntries(topics_)) pageItem(indexList, word, file);
}

void HelpWindow::showPage(const QString& page) {
  // For "about.html#close" the path ends in "about.html" and "close" becomes the fragment; a "#"
  // left in a local path would be taken as part of the file name.
  QUrl url = QUrl::fromLocalFile(folder_ + HelpPageFile(page));
  const QString anchor = page.section(u'#', 1);
  if (!anchor.isEmpty()) url.setFragment(anchor);
  browser->setSource(url);
}

void HelpWindow::showTab(HelpTab tab) {
  tabs->setCurrentIndex(static_cast<int>(tab));
  if (tab == HelpTab::kIndex) indexEdit->setFocus();
  if (tab == HelpTab::kFind) findEdit->setFocus();
}

// Reads the browser's own source, so a page reached through a link counts as well as one set by
// showPage.
QString HelpWindow::currentPage() const {
  const QUrl url = browser->source();
  if (url.isEmpty()) return {};
  return url.hasFragment() ? url.fileName() + u'#' + url.fragment() : url.fileName();
}

void HelpWindow::indexTyped(const QString& text) {
  for (int i = 0; i < indexList->count(); ++i) {
    // Entries are sorted without regard to case, so the first hit is the top of its group. Empty
    // text matches the first row; with no match the selection stays. Selecting a row here does not
    // open its page.
    if (indexList->item(i)->text().startsWith(text, Qt::CaseInsensitive)) {
      indexList->setCurrentRow(i);
      indexList->scrollToItem(indexList->item(i), QAbstractItemView::PositionAtTop);
      return;
    }
  }
}

void HelpWindow::findTyped(const QString& text) {
  // Runs at each change of the text, so the list is emptied first; clearing the search field
  // leaves it empty.
  findList->clear();
  for (const HelpTopic* t : HelpFind(topics_, text)) pageItem(findList, t->title, t->file);
}

void HelpWindow::itemChosen(const QListWidgetItem* item) {
  if (item != nullptr) showPage(item->data(kPageRole).toString());
}

}  // namespace zk
