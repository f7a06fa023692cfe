// What the windows that stand show, as transcript lines: each window's kind,
// its caption and every text drawn on it and on its form (drawn_texts.h),
// the picture of a screen window, and per curve its point count, its first
// and last three values as the program writes them and a digest of them
// all.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

namespace zk::record {

// A short digest of bytes, the same on every machine.
QString DigestOf(const QByteArray& bytes);

// The lines of every window that stands, in the order of their numbers.
// `folder` is where the tables read from the windows are written.
QStringList WindowsShown(const QString& folder);

// The rows window n shows drawn, its caption and boxes (the lines of
// WindowsShown without the curves).
QStringList WindowRows(int16_t n);

// The windows that stand and take Edit > Copy Data.
std::vector<int16_t> CopyableWindows();

}  // namespace zk::record
