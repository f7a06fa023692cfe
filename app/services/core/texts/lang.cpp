#include "texts/lang.h"

#include "texts/text_source.h"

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
  active = false;
  return word;
}

QString expand(const QString& text, ExpansionGuard& guard) {
  QString out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    const QChar next = i + 1 < text.size() ? text[i + 1] : QChar();
    if (c != u'@' || (next != u'1' && next != u'2' && next != u'3')) {
      out.append(c);
      continue;
    }
    ++i;
    if (next == u'1') {
      out.append(expandWord(kTextProductLine, guard.productLine, next, guard));
    } else {
      const int16_t model = next == u'3' ? langInstrumentHooks().modelCode() : int16_t{-1};
      if (model != -1)
        out.append(langInstrumentHooks().modelName(model));
      else
        out.append(expandWord(kTextInstrument, guard.instrument, next, guard));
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

QString LangText2(TextId id, const QString& arg1, const QString& arg2) {
  return LangExpand(textHooks().textWithArgs(id, QString(), {arg1, arg2}));
}

TextId LangScreenMemoryTextId(int16_t index) {
  if (langInstrumentHooks().screenMemoryCount() <= 1) return 14900;
  return 15617 + index;
}

TextId LangTraceTextId(int16_t model, int16_t index) {
  if (model == 7 || model == 8 || model == 10) return 15855 + index;  // M4x family
  if (model >= 16 && model <= 27) return 18213 + index;               // P5x and R3x families
  return index <= 9 ? 15817 + index : 15820 + index;
}

}  // namespace zk
