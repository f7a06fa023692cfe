// What `zkdesk --help` prints: the two ways to start the program. It is
// answered before anything else starts, so it needs no display, opens no
// port and touches no settings.
#pragma once

#include <QString>
#include <QStringList>

namespace zk {

// The command line's words after the program name ask for the usage.
bool ProjAsksForUsage(const QStringList& arguments);
QString ProjUsageText();

}  // namespace zk
