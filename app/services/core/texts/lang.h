// The program's one road to its texts: every caption, message, status line
// and tool tip is fetched by id through these functions, which also replace
// the placeholders of the text table:
//   "@1"  the product-line word (text 12311, itself expanded)
//   "@2"  the instrument word (text 12312, itself expanded)
//   "@3"  the name of the connected model, or the instrument word when no
//         model is known
// An "@" before anything else (or at the end) stays as it is.
//
// Texts 12311 and 12312 are expanded inside a text; a table whose wording of
// them leads back to themselves (12311 holding "@1", or 12311 and 12312
// naming each other) leaves the inner placeholder as written instead of
// expanding forever.
//
// UI thread only.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

#include "services/core/instrument/instrument_model.h"
#include "services/core/texts/lang_text_ids.h"
#include "zktexts.h"

namespace zk {

// What the texts need to know of the connected instrument. The neutral
// defaults say "nothing connected"; the instrument link replaces them once it
// identifies a model.
struct LangInstrumentHooks {
  // The connected model, kNone when none is connected or identified.
  std::function<InstrumentModel()> modelCode = [] { return InstrumentModel::kNone; };
  // The identity name of a model.
  std::function<QString(InstrumentModel)> modelName = [](InstrumentModel) { return QString(); };
  // The number of screen memories of the connected model.
  std::function<int16_t()> screenMemoryCount = [] { return int16_t{0}; };
};
LangInstrumentHooks& langInstrumentHooks();

// The text of id, placeholders expanded; empty when id is missing.
QString LangText(TextId id);
// The text of id, or `fallback` when id is missing; expanded either way.
QString LangTextOr(TextId id, const QString& fallback);
// The text of id with its "%s" filled, then expanded (so placeholders inside
// an argument are expanded too); empty when id is missing.
QString LangText1(TextId id, const QString& arg1);
QString LangText2(TextId id, const QString& arg1, const QString& arg2);
QString LangTextArgs(TextId id, const QStringList& args);
// "Not available in this version" with the part of the program (one of the
// kPart texts of lang_text_ids.h) that is missing.
QString LangNotAvailable(TextId part);
// The text with "@1", "@2" and "@3" replaced.
QString LangExpand(const QString& text);

// The id of the caption of screen-memory check box i (0 = the active
// screen): one shared wording when the model has at most one memory.
TextId LangScreenMemoryTextId(int16_t index);

}  // namespace zk
