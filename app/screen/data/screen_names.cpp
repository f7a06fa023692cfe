/*
 * Builds a screen's display name from the language texts, the connected model's register count
 * and, if asked for, the frame number.
 */
#include "screen/data/screen_names.h"

#include "link/comm/link_state.h"
#include "screen/data/screen_text_ids.h"
#include "services/core/texts/lang.h"

namespace zk {

QString ScrScreenName(int16_t screenRegister, int16_t frame, bool withFrame) {
  QString name;
  if (linkState().capabilities.screenCount == 1) {
    name = LangText(screen_text::kScreen);
  } else if (screenRegister > 0) {
    name = LangText1(screen_text::kSavedScreen, QString::number(screenRegister));
  } else {
    name = LangText(screen_text::kActiveScreen);
  }
  if (withFrame) {
    // The sign is kept out of the two-digit width: -5 becomes "05" and then "-05", where padding
    // the signed number would leave "-5".
    const QString digits = QStringLiteral("%1").arg(std::abs(frame), 2, 10, QLatin1Char('0'));
    const QString number = frame < 0 ? QLatin1Char('-') + digits : digits;
    name += LangText(screen_text::kFrameSuffix).replace(QLatin1String("%1"), number);
  }
  return name;
}

}  // namespace zk
