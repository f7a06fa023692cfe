// Where the program's texts come from. By default the text library; tests
// (and nothing else) put a small table of their own in its place, so that the
// placeholder rules can be checked against known wording.
#pragma once

#include <QString>
#include <QStringList>

#include "zktexts.h"

namespace zk {

class TextSource {
 public:
  virtual ~TextSource() = default;
  // The joined text of id, or `fallback` when id is missing.
  virtual QString text(TextId id, const QString& fallback) = 0;
  // The text of id with its "%s" conversions filled from `args` in order, or
  // `fallback` unformatted when id is missing. At most three arguments.
  virtual QString textWithArgs(TextId id, const QString& fallback, const QStringList& args) = 0;
};

// The source in use: the one set last, else the text library.
TextSource& textSource();
// Replaces the source; null returns to the text library. The caller keeps
// ownership and restores the previous source before it goes away.
void setTextSource(TextSource* source);

}  // namespace zk
