#include "services/core/texts/text_source.h"

#include <array>
#include <string>
#include <unordered_map>

#include "services/core/binding/zktexts_exports.h"
#include "services/core/texts/ansi_text.h"

namespace zk {
namespace {

// The most arguments the library fills into one text.
constexpr qsizetype kMostArgs = 10;
// Stands for an argument in what the library formats, with the argument's
// number after it; no text of the table holds it.
constexpr char kMark = '\x1A';

// Ids of the program's texts lie below this; others are read each time.
constexpr TextId kKeptIds = 20000;

QString readLibraryText(TextId id, const QString& fallback) {
  const std::string ansiFallback = toAnsi(fallback);
  return takeSysString(libzktexts::LngGetStr(id, ansiFallback.c_str()));
}

}  // namespace

QString LibraryText(TextId id, const QString& fallback) {
  if (!fallback.isEmpty() || id < 0 || id >= kKeptIds) return readLibraryText(id, fallback);
  // The table is built into the library, and a bound library stays loaded
  // for the whole run: a wording once read is the wording. Redraws ask for
  // the same units, prefixes and labels many times each, so each id is
  // read and converted once.
  static std::unordered_map<TextId, QString> kept;
  const auto found = kept.find(id);
  if (found != kept.end()) return found->second;
  return kept.emplace(id, readLibraryText(id, fallback)).first->second;
}

QString LibraryTextWithArgs(TextId id, const QString& fallback, const QStringList& args) {
  Q_ASSERT(args.size() <= kMostArgs);
  const std::string ansiFallback = toAnsi(fallback);
  // The library is handed a mark for each argument, each put in its place
  // afterwards: the library cuts what it formats at 1024 characters and
  // takes 8-bit texts only, where a path may be longer and hold any
  // character. The mark's bytes must outlive the call.
  const qsizetype count = std::min<qsizetype>(args.size(), kMostArgs);
  std::array<std::string, kMostArgs> marks;
  std::array<LngArg, kMostArgs> lngArgs{};
  for (qsizetype i = 0; i < count; ++i) {
    const auto k = static_cast<std::size_t>(i);
    marks[k] = {kMark, static_cast<char>('0' + i)};
    lngArgs[k] = LngArg{LNG_ARG_TEXT, marks[k].c_str(), 0};
  }
  const QString formatted =
      takeSysString(libzktexts::LngGetStrArgs(id, ansiFallback.c_str(), lngArgs.data()));
  QString out;
  for (qsizetype i = 0; i < formatted.size(); ++i) {
    const qsizetype arg = i + 1 < formatted.size() ? formatted[i + 1].unicode() - u'0' : -1;
    if (formatted[i] == QChar(kMark) && arg >= 0 && arg < count) {
      out += args[arg];
      ++i;
    } else {
      out += formatted[i];
    }
  }
  return out;
}

TextHooks& textHooks() {
  static TextHooks hooks;
  return hooks;
}

}  // namespace zk
