// The bytes of the files the tests write, read back and damage.
#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtEndian>

namespace zk::testing {

// A file's bytes after a damage, and what the damage was.
struct Damage {
  QString name;
  QByteArray bytes;
};

inline QByteArray bytesOf(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// `bytes` with `value` written little-endian at `at`.
template <typename T>
QByteArray with(QByteArray bytes, qsizetype at, T value) {
  if (at < 0 || at + qsizetype(sizeof(T)) > bytes.size()) {
    ADD_FAILURE() << "no room at " << at;
    return bytes;
  }
  qToLittleEndian(value, bytes.data() + at);
  return bytes;
}

}  // namespace zk::testing
