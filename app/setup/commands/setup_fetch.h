// Fetching setups from the connected instrument into setup windows: the
// active setup and the memories the user chose. A model that recalls a
// memory into its active setup to read it gets its own active setup back at
// the end.
#pragma once

#include <cstdint>

namespace zk {

// Instrument > Setups: the memories chosen (a dialog when the model has
// memories), then fetched; inside begin and end busy.
void SetGetSetupsCommand();
// The memories of the selection, each into a new window.
void SetFetchSelected();
// One memory into a new window: the window, 0 for an empty memory (told when
// `showEmpty`), -1 for a failure that ends the fetch.
int16_t SetFetchToWindow(int16_t memory, bool showEmpty, bool direct);

}  // namespace zk
