// The screen kind's face toward the document files: the types it opens into
// its windows by itself.
#pragma once

#include "windows/kinds/document_faces.h"

namespace zk {

class ScreenFileFace : public FileFace {
 public:
  QStringList openedTypes() override;
  int16_t openFile(const QString& path) override;
};

}  // namespace zk
