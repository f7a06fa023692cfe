/*
 * Turns a waveform source number into its display name through per-family offsets into one text
 * table, and tells from the model's family and generation whether that source can be read.
 */
#include "waveform/data/source_names.h"

#include "services/core/texts/lang.h"
#include "waveform/data/waveform_text_ids.h"

namespace zk {
namespace {

bool isM4x(InstrumentModel model) { return ModelFamilyOf(model) == ModelFamily::kM4x; }

// The same source sits at a different offset in each family: source 2 gives offset 5 on an M4x, 7
// on a P5x or R3x, and 2 on other models.
TextId nameId(InstrumentModel model, int16_t s) {
  using namespace waveform_text;
  if (isM4x(model)) return s <= 1 ? kSourceNames + s : kSourceNames + 3 + s;
  if (IsP5xOrR3x(model)) {
    if (s <= 1) return kSourceNames + s;
    if (s <= 3) return kSourceNames + 5 + s;
    if (s <= 7) return kSourceNames + 19 + s;
    return kSourceNames + 27 + (s - 8);
  }
  if (s <= 2) return kSourceNames + s;
  if (s <= 9) return kSourceNames + 7 + s;
  if (s <= 29) return kSourceNames + 20 + s;
  return kSourceNames + 30 + s;
}

}  // namespace

QString WavRegSourceName(InstrumentModel model, int16_t source, int16_t replayNo, bool replay) {
  if (source < 0) return QString();
  QString name = LangText(nameId(model, source));
  // The number is padded to two digits, so replay 7 shows as 07.
  if (replay && IsP5xOrR3x(model))
    name += LangText(waveform_text::kReplaySuffix)
                .replace(QStringLiteral("%1"), QStringLiteral("%1").arg(replayNo, 2, 10, QLatin1Char('0')));
  return name;
}

// The ranges don't overlap, so at most one test sets the flag; negative sources and those from 11
// up stay not readable.
int16_t WavRegSourceAvailable(InstrumentModel model, int16_t source) {
  const bool newGeneration = ModelGenerationOf(model) == ModelGeneration::kNew;
  bool readable = false;
  if (source >= 0 && source <= 3) readable = isM4x(model) || IsP5xOrR3x(model);
  if (source >= 4 && source <= 7) readable = newGeneration;
  if (source >= 8 && source <= 10) readable = IsP5xOrR3x(model);
  return readable ? kSourceReadable : kSourceNotReadable;
}

}  // namespace zk
