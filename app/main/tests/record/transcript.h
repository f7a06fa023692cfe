// A transcript: what a user saw, one fact a line, in the order it came. A
// line never holds what changes from run to run: the case's own folders are
// named by a word, line breaks inside a text are written as "\n".
#pragma once

#include <QString>
#include <QStringList>

namespace zk::record {

class Transcript {
 public:
  // Folders (or devices) whose path a line names by `word` instead; the
  // static one for every transcript of the process, from before any is made.
  void nameFolder(const QString& path, const QString& word);
  static void nameEverywhere(const QString& path, const QString& word);

  // A line at the present depth.
  void line(const QString& text);
  // The lines added while it lives stand one step deeper.
  class Indent {
   public:
    explicit Indent(Transcript& t) : t_(t) { ++t_.depth_; }
    ~Indent() { --t_.depth_; }
    Indent(const Indent&) = delete;
    Indent& operator=(const Indent&) = delete;

   private:
    Transcript& t_;
  };

  // A text as a line shows it: folders named, line breaks written out.
  QString clean(const QString& text) const;

  const QStringList& lines() const { return lines_; }
  QString text() const;

 private:
  QStringList lines_;
  int depth_ = 0;
  QStringList folders_;
  QStringList words_;
};

}  // namespace zk::record
