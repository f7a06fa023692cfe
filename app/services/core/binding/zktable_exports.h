// The exports of zktable that the program calls, bound on first call.
#pragma once

#include "services/core/binding/libraries.h"
#include "zktable.h"

#define ZKTABLE_BIND(fn) ZK_BIND_EXPORT(::zk::binding::zktableFile, fn)

namespace libzktable {
inline ::zk::binding::BoundExport<void (*)()> VbLoad{::zk::binding::zktableFile, "VbLoad"};
ZKTABLE_BIND(CsvFileOpen)
ZKTABLE_BIND(CsvFileCreate)
ZKTABLE_BIND(CsvFileClose)
ZKTABLE_BIND(CsvGetSep)
ZKTABLE_BIND(CsvWvExist)
ZKTABLE_BIND(CsvWvSmps)
ZKTABLE_BIND(CsvRdWv)
ZKTABLE_BIND(CsvSetSampleTexts)
ZKTABLE_BIND(CsvSetCellTexts)
ZKTABLE_BIND(CsvSetProgressTell)
ZKTABLE_BIND(CsvRoundedValues)
ZKTABLE_BIND(CsvSetCurveChoice)
ZKTABLE_BIND(CsvCurvesApart)
ZKTABLE_BIND(CsvSvCurves)
ZKTABLE_BIND(CsvSetPointValues)
}  // namespace libzktable
