// The name of the PDF file a job on the PDF file printer writes.
#pragma once

#include <QString>

namespace zk {

// Asks for the file, starting from `proposed` (the last file written) or,
// the first time, in the user's documents folder. A name without an
// extension gets ".pdf". Empty when the user cancels.
QString PdfAskFileName(const QString& proposed);

}  // namespace zk
