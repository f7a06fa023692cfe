// What the help window's Contents, Index and Find tabs list: the pages with
// their titles, keywords and text, read from the help folder.
#pragma once

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

#include "main/help/help_index.h"

namespace zk {

struct HelpTopic {
  QString file;  // the page's file name in the help folder
  QString title;
  QStringList keywords;
  QString text;  // the page as plain text, for Find
};

// The pages the contents page links to, in its order, then every other page
// the index names; pages that cannot be read are left out.
std::vector<HelpTopic> HelpReadTopics(const QString& folder, const HelpIndex& index);
// Every keyword and title with its page file, sorted without regard to case.
std::vector<std::pair<QString, QString>> HelpIndexEntries(const std::vector<HelpTopic>& topics);
// The topics whose text holds every word of `words`, case ignored, in topic
// order; none for no words.
std::vector<const HelpTopic*> HelpFind(const std::vector<HelpTopic>& topics, const QString& words);

}  // namespace zk
