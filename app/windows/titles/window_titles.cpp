/*
 * Turns a window's stored title template into the text people see, and stores a new template when
 * a title is edited. Reading runs from WindowTitleText through the window's kind name and date
 * into TitlesExpand, which works on texts alone. Writing goes through WindowTitleSet, which needs
 * the old caption still in place, so the caption is refreshed after it.
 */
#include "windows/titles/window_titles.h"

#include "services/core/settings/ini_locale.h"
#include "services/core/strings/text_helpers.h"
#include "services/core/strings/time_text.h"
#include "services/core/texts/lang.h"
#include "services/ui/status/ready_state.h"
#include "windows/kinds/kind_dispatch.h"
#include "windows/lifecycle/window_caption.h"
#include "windows/table/table_text_ids.h"
#include "windows/table/window_table.h"
#include "windows/titles/titles_text_ids.h"

namespace zk {
namespace {

TextId kindNameId(int16_t n) {
  return WindowSlotUsed(n) ? DocumentKindFor(WindowKindOf(n))->nameTextId(n) : TextId{0};
}

// At least two digits, the minus sign of an older record before them.
QString recordNumberText(int16_t record) {
  // The sign is added afterwards because a width of 2 would count it: -2 must give "-02", not
  // "-2".
  const QString digits =
      QStringLiteral("%1").arg(std::abs(static_cast<int>(record)), 2, 10, QLatin1Char('0'));
  return record < 0 ? QStringLiteral("-") + digits : digits;
}

QString withoutTrailingSpaces(QString text) {
  qsizetype end = text.size();
  while (end > 0 && text[end - 1] == u' ') --end;
  text.truncate(end);
  return text;
}

}  // namespace

QString WindowKindText(int16_t n) {
  const TextId id = kindNameId(n);
  if (id == 0) return QString();
  QString text = LangText(id);
  if (WindowHasRecords(n)) {
    text += LangText(titles_text::kRecordSuffix)
                .arg(recordNumberText(WindowRecordCurrent(n)), QString::number(WindowRecordCount(n)));
  }
  return text;
}

QString TitlesExpand(const QString& titleTemplate, const QString& kindText, double date) {
  QString title = StringsReplace(titleTemplate, LangText(table_text::kTitleKind), kindText);
  const QString datePlaceholder = LangText(table_text::kTitleDate);
  const QString timePlaceholder = LangText(table_text::kTitleTime);
  if (date != 0.0) {
    title = StringsReplace(title, datePlaceholder, settings::IniFormatShortDate(date));
    return StringsReplace(title, timePlaceholder, InstrFormatLongTime(date));
  }
  // Without a date the placeholders go, and with them the separators that
  // would join them to the rest.
  const QString separator = LangText(table_text::kTitleSeparator);
  // Joined forms go before the bare placeholder, which would otherwise strand its separators. With
  // separator ", " the title "Waveform, D, T" loses ", D", then ", T", and leaves "Waveform".
  for (const QString& placeholder : {datePlaceholder, timePlaceholder}) {
    if (!separator.isEmpty()) {
      title = StringsReplace(title, separator + placeholder, QString());
      title = StringsReplace(title, placeholder + separator, QString());
    }
    title = StringsReplace(title, placeholder, QString());
  }
  return withoutTrailingSpaces(title);
}

QString WindowTitleText(int16_t n) {
  if (!WindowSlotUsed(n)) return QString();
  return TitlesExpand(WindowTitleTemplate(n), WindowKindText(n), WindowDateTime(n));
}

void WindowTitleSet(const QString& text, int16_t n) {
  if (!WindowSlotUsed(n)) return;
  const QString titleTemplate = text.isEmpty() ? WindowDefaultTitle() : text;
  // Text equal to the caption is the expanded form; storing it would freeze the present date and
  // kind in place of the placeholders.
  if (titleTemplate == WindowCaptionGet(n)) return;
  // Also catches an empty text on a window that already has the default template, which must not
  // become modified.
  if (titleTemplate == WindowTitleTemplate(n)) return;
  WindowTitleTemplateStore(titleTemplate, n);
  WindowModifiedSet(true, n);
}

void WindowStatusText(int16_t n, TextId id) {
  StatShowMessageById1(id, n == 0 ? LangText(titles_text::kNoWindow) : WindowTitleText(n));
}

}  // namespace zk
