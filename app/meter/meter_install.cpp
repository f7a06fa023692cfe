#include "meter/meter_install.h"

#include "meter/commands/dde_reading.h"
#include "services/ui/commands/automation_workers.h"

namespace zk {

void MeterInstall() { automationWorkers().metGetReadingsForDde = MetGetReadingsForDde; }

}  // namespace zk
