// Setup files (".SET"): one setup with the identity of the instrument it
// came from, its memory and its name. The program only reads them. All
// integers little-endian, texts 8-bit without terminator:
//
//   "SET_"  version f64 (exactly 1.0)  idLen i16  identity text
//   i16 (unused)  i16 (unused)  memory i16  blockLen i16  setup bytes
//   nameLen i16  name text (its first 22 characters count)
//
// Bytes after the name are ignored. Every length is checked against the
// file: a negative one, or one that runs past the end, makes the file no
// setup file.
#pragma once

#include <QString>
#include <cstdint>

#include "services/core/general/bytes.h"
#include "services/core/instrument/instrument_model.h"

namespace zk {

struct SetFileContent {
  InstrumentModel type = InstrumentModel::kNone;
  int16_t memory = 0;
  ByteArray block;
  QString name;
  double date = 0;  // the file's last change, a day number
};

enum class SetFileStatus {
  kOk,
  kNotSetupFile,       // wrong magic or version, or lengths the file does not hold
  kUnknownInstrument,  // the identity names no model the program knows
};

// The content of a setup file's bytes (all but the date).
SetFileStatus SetParseSetFile(const ByteArray& bytes, SetFileContent& content);

// Reads the file; throws RunError when it cannot be opened or read. The
// file is closed on every path.
SetFileStatus SetReadSetFile(const QString& path, SetFileContent& content);

}  // namespace zk
