// Where the program's texts come from. By default the text library; tests
// put a small table of their own in its place, so that the placeholder rules
// can be checked against known wording.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "zktexts.h"

namespace zk {

// The text library's wording of id, or `fallback` when id is missing.
QString LibraryText(TextId id, const QString& fallback);
// The library's text of id with its "%s" conversions filled from `args` in
// order, or `fallback` unformatted when id is missing. Up to ten arguments,
// the library's most (every text of the table holds fewer conversions),
// each taken whole, whatever its length and characters.
QString LibraryTextWithArgs(TextId id, const QString& fallback, const QStringList& args);

struct TextHooks {
  std::function<QString(TextId id, const QString& fallback)> text = LibraryText;
  std::function<QString(TextId id, const QString& fallback, const QStringList& args)> textWithArgs =
      LibraryTextWithArgs;
};
TextHooks& textHooks();

}  // namespace zk
