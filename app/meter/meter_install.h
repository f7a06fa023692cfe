// The meter readings join the program: the automation command "Reading"
// gets its worker, and the trend windows of the waveform documents their
// readings panel and the reset of the quantities they log. What the module
// calls above itself comes through hooks/meter_hooks.h, which the wiring
// fills.
#pragma once

namespace zk {

void MeterInstall();

}  // namespace zk
