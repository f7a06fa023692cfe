/*
 * Picks the type a file's windows are saved back as, and drives that save over the list of
 * standing windows, telling whether a file came of it.
 */
#include "main/tests/fuzz/round_trip.h"

#include <QFileInfo>
#include <array>

#include "files/dispatch/save_by_ext.h"
#include "files/paths/last_path.h"
#include "files/saveas/save_as_offer.h"
#include "windows/lists/window_list.h"

namespace zk::fuzz {

std::string_view RoundTripType(std::string_view type) {
  constexpr std::array<std::string_view, 6> kSaved{"zkf", "bmp", "pcx", "csv", "txt", "hgl"};
  for (const std::string_view saved : kSaved)
    if (type == saved) return saved;
  return type == "cur" ? "zkf" : "";
}

SavedAs SaveStandingWindowsAs(const QString& path) {
  WindowListOfKinds(kKindsAll, true);
  const WindowList list = windowList();
  if (list.count == 0) return SavedAs::kNotWritten;
  const SaveAsOffer offer = FileSaveAsOffer(list, FileLastPath());
  if (!offer.filter.contains(QStringLiteral("*.") + FileExtensionOf(path), Qt::CaseInsensitive))
    return SavedAs::kNotOffered;
  // The save works on a copy. The checks below use the name it leaves there, so an empty one
  // counts as not written even when the call reports the save handled.
  QString written = path;
  const bool handled = FileSaveByExt(written, offer.allowedTypes, list, false);
  return handled && !written.isEmpty() && QFileInfo::exists(written) ? SavedAs::kWritten
                                                                     : SavedAs::kNotWritten;
}

}  // namespace zk::fuzz
