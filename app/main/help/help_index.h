// The help that ships in the help folder beside the program: HTML pages and
// the contexts file, which says which page tells about each help context id.
// A line of the contexts file is "<id> <page>" or "<first>-<last> <page>",
// where a page is a file name of the folder, perhaps with "#anchor"; "#" at
// the start of a line begins a comment. An id takes the page of its own line,
// else that of the narrowest range that holds it.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

namespace zk {

inline constexpr char kHelpContextsFile[] = "contexts.txt";
inline constexpr char kHelpContentsPage[] = "contents.html";

class HelpIndex {
 public:
  // Reads the contexts file of `folder`; false when it cannot be read. Lines
  // that say nothing sensible are skipped, and so is a page name that would
  // lead out of the folder.
  bool load(const QString& folder);
  void parse(const QString& text);

  // The page for the id ("about.html" or "about.html#close"); empty when the
  // index names none.
  QString pageFor(int32_t contextId) const;
  // Every page file the index names, without anchors, each once.
  QStringList pageFiles() const;

 private:
  struct Entry {
    int32_t first;
    int32_t last;
    QString page;
  };
  std::vector<Entry> entries_;
};

// The file part of a page ("about.html#close" -> "about.html").
QString HelpPageFile(const QString& page);
// A page name the help may open: a plain file name of the help folder with
// an optional anchor.
bool HelpPageNameIsSafe(const QString& page);

}  // namespace zk
