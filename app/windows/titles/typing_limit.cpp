#include "windows/titles/typing_limit.h"

#include <algorithm>

namespace zk {
namespace {

constexpr char kLimitProperty[] = "zkTypingLimit";

// The box takes the limit, or the length of the text it holds when that is
// longer. Never below the text's length, which would cut it.
void fitMaxLength(QLineEdit* box, const QString& text) {
  box->setMaxLength(std::max(box->property(kLimitProperty).toInt(), static_cast<int>(text.size())));
}

}  // namespace

void LimitTyping(QLineEdit* box, int maxLength) {
  const bool first = !box->property(kLimitProperty).isValid();
  box->setProperty(kLimitProperty, maxLength);
  if (first) {
    QObject::connect(box, &QLineEdit::textChanged, box,
                     [box](const QString& text) { fitMaxLength(box, text); });
  }
  fitMaxLength(box, box->text());
}

void ShowWholeText(QLineEdit* box, const QString& text) {
  if (box->maxLength() < text.size()) box->setMaxLength(static_cast<int>(text.size()));
  if (box->text() != text) box->setText(text);
}

}  // namespace zk
