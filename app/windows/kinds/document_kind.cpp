#include "windows/kinds/document_kind.h"

#include "windows/table/window_table.h"

namespace zk {

DocumentKindHooks& documentKindHooks() {
  static DocumentKindHooks hooks;
  return hooks;
}

std::shared_ptr<DocumentKind> DocumentKindFor(int16_t kind) {
  static const std::shared_ptr<DocumentKind> neutral = std::make_shared<DocumentKind>();
  DocumentKindHooks& hooks = documentKindHooks();
  std::shared_ptr<DocumentKind>* installed = nullptr;
  switch (kind) {
    case kKindWaveform:
      installed = &hooks.waveform;
      break;
    case kKindSpectrum:
      installed = &hooks.spectrum;
      break;
    case kKindScreen:
      installed = &hooks.screen;
      break;
    case kKindSetup:
      installed = &hooks.setup;
      break;
    default:
      break;
  }
  return installed != nullptr && *installed ? *installed : neutral;
}

}  // namespace zk
