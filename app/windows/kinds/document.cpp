// The document's signal is generated from its header; this file gives the
// build a source beside it to find the header by.
#include "windows/kinds/document.h"
