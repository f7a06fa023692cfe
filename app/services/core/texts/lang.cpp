/*
 * Fetches texts by id through textHooks() and replaces their placeholders on the way out. The
 * public functions end in LangExpand, which starts a fresh guard and scans the text; a placeholder
 * word is itself fetched and scanned by the same mutually recursive pair, expand and expandWord,
 * sharing that guard. The connected model is asked for through langInstrumentHooks() at each use,
 * so a change of model shows in the next text fetched.
 */
#include "services/core/texts/lang.h"

#include "services/core/texts/lang_text_ids.h"
#include "services/core/texts/text_source.h"

namespace zk {
namespace {

// Which of the two self-expanding texts are being expanded right now; a
// placeholder met again inside its own expansion is kept as written.
struct ExpansionGuard {
  bool productLine = false;
  bool instrument = false;
};

QString expand(const QString& text, ExpansionGuard& guard);

QString expandWord(TextId id, bool& active, QChar digit, ExpansionGuard& guard) {
  if (active) return QStringLiteral("@") + digit;
  active = true;
  QString word = expand(textHooks().text(id, QString()), guard);
  // Cleared once the word is done, so a second "@1" later in the same text is expanded again; only
  // nesting is blocked.
  active = false;
  return word;
}

QString expand(const QString& text, ExpansionGuard& guard) {
  // Most texts hold no placeholder: they are handed back shared, not copied.
  if (!text.contains(u'@')) return text;
  QString out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    // At the last position next is a null QChar, which matches no digit, so a trailing "@" is
    // copied as it is.
    const QChar next = i + 1 < text.size() ? text[i + 1] : QChar();
    if (c != u'@' || (next != u'1' && next != u'2' && next != u'3')) {
      out.append(c);
      continue;
    }
    ++i;
    if (next == u'1') {
      out.append(expandWord(lang_text::kProductLine, guard.productLine, next, guard));
    } else {
      // Only "@3" asks for the model; "@2" takes the instrument word even while one is connected.
      // A model's name is appended without being scanned for placeholders.
      const InstrumentModel model = next == u'3' ? langInstrumentHooks().modelCode() : InstrumentModel::kNone;
      if (model != InstrumentModel::kNone)
        out.append(langInstrumentHooks().modelName(model));
      else
        out.append(expandWord(lang_text::kInstrument, guard.instrument, next, guard));
    }
  }
  return out;
}

}  // namespace

LangInstrumentHooks& langInstrumentHooks() {
  static LangInstrumentHooks hooks;
  return hooks;
}

QString LangExpand(const QString& text) {
  ExpansionGuard guard;
  return expand(text, guard);
}

QString LangText(TextId id) { return LangExpand(textHooks().text(id, QString())); }

QString LangTextOr(TextId id, const QString& fallback) { return LangExpand(textHooks().text(id, fallback)); }

QString LangText1(TextId id, const QString& arg1) {
  return LangExpand(textHooks().textWithArgs(id, QString(), {arg1}));
}

QString LangNotAvailable(TextId part) { return LangText1(lang_text::kNotAvailable, LangText(part)); }

QString LangText2(TextId id, const QString& arg1, const QString& arg2) {
  return LangExpand(textHooks().textWithArgs(id, QString(), {arg1, arg2}));
}

QString LangTextArgs(TextId id, const QStringList& args) {
  return LangExpand(textHooks().textWithArgs(id, QString(), args));
}

// With four memories, index 2 gives 15617 + 2 = 15619; with none or one, the index is ignored. The
// index is not checked against the count.
TextId LangScreenMemoryTextId(int16_t index) {
  if (langInstrumentHooks().screenMemoryCount() <= 1) return lang_text::kScreenMemoryShared;
  return lang_text::kScreenMemoryFirst + index;
}

}  // namespace zk
