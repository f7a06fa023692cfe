// Where the on-screen services take their texts and geometry entries from.
// Each source is replaceable so that tests can supply a small table of their
// own; the defaults answer "missing" for every id.
#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <functional>

namespace zk {

struct UiTextSource {
  // The text of id with placeholders expanded, or the default when missing.
  std::function<QString(int32_t id, const QString& defaultText)> textOr;
  // The text of id with its "%s" markers filled in order; empty when missing.
  std::function<QString(int32_t id, const QString& a1, const QString& a2)> textArgs;
  // Up to four geometry changes stored for id; returns how many were read.
  std::function<int(int32_t id, std::array<int32_t, 4>& values)> ctrlSize;
};

UiTextSource& uiTextSource();

QString UiText(int32_t id);
QString UiTextOr(int32_t id, const QString& defaultText);
QString UiText1(int32_t id, const QString& a1);
QString UiText2(int32_t id, const QString& a1, const QString& a2);
int UiCtrlSize(int32_t id, std::array<int32_t, 4>& values);

}  // namespace zk
