#include "main/icons/program_icons.h"

#include <QtGlobal>

// Outside any namespace, as the resource system's initialiser must be.
static void initIconsResource() { Q_INIT_RESOURCE(icons); }

namespace zk {

void ProgramIconsInit() { initIconsResource(); }

}  // namespace zk
