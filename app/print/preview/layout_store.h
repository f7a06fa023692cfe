// Keeping the preview's page as the stored layouts (Close and Print).
#pragma once

#include <QSize>

#include "page/model/page_layout.h"

namespace zk {

// The selected item's preview rectangle becomes its inch rectangle first,
// so that an edit just made is kept; then slot i takes item i, and the
// slots past the page are emptied.
void PrevStoreLayout(PageLayout& layout, QSize picture);

}  // namespace zk
