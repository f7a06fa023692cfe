// Test aids for code that fetches texts: a text table of the test's own in
// place of the text library (back to the library when it goes out of scope),
// the shipped table's wording, and pinned user separators (restored when
// they go out of scope).
#pragma once

#include <QString>
#include <QStringList>
#include <map>

#include "services/core/binding/library_binder.h"
#include "services/core/hooks/scoped_hooks.h"
#include "services/core/locale/locale_values.h"
#include "services/core/texts/text_source.h"

namespace zk::test {

class FixtureTexts {
 public:
  explicit FixtureTexts(std::map<TextId, QString> table = {}) : table_(std::move(table)) {
    hooks_->text = [this](TextId id, const QString& fallback) { return text(id, fallback); };
    hooks_->textWithArgs = [this](TextId id, const QString& fallback, const QStringList& args) {
      return textWithArgs(id, fallback, args);
    };
  }

  void set(TextId id, const QString& text) { table_[id] = text; }

  QString text(TextId id, const QString& fallback) const {
    const auto it = table_.find(id);
    return it == table_.end() ? fallback : it->second;
  }

  // Fills "%s" in order (a missing argument prints nothing) and "%%", as the
  // text library does for the conversions the program's texts use.
  QString textWithArgs(TextId id, const QString& fallback, const QStringList& args) const {
    const auto it = table_.find(id);
    if (it == table_.end()) return fallback;
    const QString& format = it->second;
    QString out;
    qsizetype next = 0;
    for (qsizetype i = 0; i < format.size(); ++i) {
      if (format[i] == u'%' && i + 1 < format.size() && format[i + 1] == u's') {
        if (next < args.size()) out += args[next];
        ++next;
        ++i;
      } else if (format[i] == u'%' && i + 1 < format.size() && format[i + 1] == u'%') {
        out += u'%';
        ++i;
      } else {
        out += format[i];
      }
    }
    return out;
  }

 private:
  std::map<TextId, QString> table_;
  ScopedHooks<TextHooks> hooks_{textHooks()};
};

// The unit, prefix and parenthesis words the number and time texts use, as
// the English table holds them.
inline std::map<TextId, QString> unitTexts() {
  std::map<TextId, QString> t{
      {16400, "a"},
      {16401, "f"},
      {16402, "p"},
      {16403, "n"},
      {16404, "u"},
      {16405, "m"},
      {16406, "k"},
      {16407, "M"},
      {16408, "G"},
      {16409, "T"},
      {16410, "P"},
      {16421, "s"},
      {16454, "m"},
      {16455, "h"},
      {16456, "d"},
      {16457, "w"},
      {11950, "("},
      {11951, ")"},
      {16424, "dBm"},
      {16425, "dBV"},
      {16426, "dBW"},
      {16427, "D%+"},
      {16428, "D%-"},
      {16429, "RPM"},
      {16431, QStringLiteral("\u00B0")},
      {16432, QStringLiteral("\u00B0C")},
      {16433, QStringLiteral("\u00B0F")},
      {16441, "%"},
      {16444, "dB"},
      {16446, QStringLiteral("\u00B0K")},
      {16452, "%r"},
      {16453, "%f"},
  };
  return t;
}

// The wording of the shipped text table: the text library of the build's
// program folder, whatever another fixture installed before.
class ShippedTexts {
 public:
  ShippedTexts() {
    binding::setProgramFolder(ZK_TEST_PROGRAM_DIR);
    hooks_->text = LibraryText;
    hooks_->textWithArgs = LibraryTextWithArgs;
  }
  // The table's text of id, placeholders not expanded.
  static QString text(TextId id) { return LibraryText(id, QString()); }

 private:
  ScopedHooks<TextHooks> hooks_{textHooks()};
};

class ScopedLocale {
 public:
  explicit ScopedLocale(const LocaleValues& values) : saved_(localeValues()) { setLocaleValues(values); }
  ~ScopedLocale() { setLocaleValues(saved_); }
  ScopedLocale(const ScopedLocale&) = delete;
  ScopedLocale& operator=(const ScopedLocale&) = delete;

 private:
  LocaleValues saved_;
};

}  // namespace zk::test
