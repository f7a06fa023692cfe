/*
 * Recognises a request for help on the command line and supplies the text that answers it.
 */
#include "main/usage.h"

namespace zk {

// The size test comes first, so an empty list never reaches arguments[0]; two words, such as
// --help and a file, give false.
bool ProjAsksForUsage(const QStringList& arguments) {
  return arguments.size() == 1 &&
         (arguments[0] == QStringLiteral("--help") || arguments[0] == QStringLiteral("-h"));
}

QString ProjUsageText() {
  return QStringLiteral(
      "usage: zkdesk [-s | FILE]\n"
      "\n"
      "  FILE    a document file to open at start\n"
      "  -s      server mode: the window stays minimized and other programs drive\n"
      "          it on the session bus as zkdesk.Zenkora (see the README)\n"
      "  --help  this text\n"
      "\n"
      "Without either, the program connects to the instrument as last time, or\n"
      "asks for the port.\n");
}

}  // namespace zk
