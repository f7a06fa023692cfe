#include "services/core/general/program_helpers.h"

#include <QLocale>

#include "services/core/binding/zkbase_exports.h"

namespace zk {

bool GeneralIsMetric() { return QLocale::system().measurementSystem() == QLocale::MetricSystem; }

void GeneralFreeGlobal(uint32_t& handle) {
  if (handle == 0) return;
  libzkbase::MemFree(handle);
  handle = 0;
}

}  // namespace zk
