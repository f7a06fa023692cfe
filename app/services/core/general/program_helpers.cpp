/*
 * Asks Qt for the system locale's units; both of Qt's imperial systems give false.
 */
#include "services/core/general/program_helpers.h"

#include <QLocale>

namespace zk {

bool GeneralIsMetric() { return QLocale::system().measurementSystem() == QLocale::MetricSystem; }

}  // namespace zk
