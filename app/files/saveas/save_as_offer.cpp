#include "files/saveas/save_as_offer.h"

#include <QStringList>

#include "files/dispatch/file_types.h"
#include "files/texts/files_text_ids.h"
#include "services/core/texts/lang.h"
#include "windows/kinds/kind_dispatch.h"
#include "windows/registry/kind_registry.h"
#include "windows/registry/kind_traits.h"
#include "windows/table/window_table.h"

namespace zk {
namespace {

// Tables hold the samples of graphs: every window chosen must export its data
// as a table, and none may be empty.
bool tablesSuit(const WindowList& list) {
  for (int i = 0; i < list.count; ++i) {
    const int16_t n = list.at(i);
    if (!KindTraitsOf(WindowKindOf(n)).copiesData || WindowIsEmpty(n)) return false;
  }
  return true;
}

class OfferBuilder {
 public:
  OfferBuilder(const LastFilePath& last) : last_(last) { offer_.name = last.name; }

  void add(TextId label, const char* extension) {
    offer_.filter += LangText(label) + "|*." + extension + "|";
    ++count_;
    if (last_.extension == QLatin1String(extension)) offer_.preselect = count_;
  }
  // A type not offered proposes no name of it.
  void drop(std::initializer_list<const char*> extensions) {
    for (const char* extension : extensions)
      if (last_.extension == QLatin1String(extension)) offer_.name.clear();
  }
  SaveAsOffer& offer() { return offer_; }

 private:
  const LastFilePath& last_;
  SaveAsOffer offer_;
  int16_t count_ = 0;
};

}  // namespace

SaveAsOffer FileSaveAsOffer(const WindowList& list, const LastFilePath& last) {
  OfferBuilder builder(last);
  // Types Save As never writes.
  builder.drop({"CUR", "ZKR", "ZKS", "SET"});
  builder.add(files_text::kSaveZkf, "ZKF");
  if (tablesSuit(list)) {
    builder.offer().allowedTypes |= kFileTypeTable;
    builder.add(files_text::kSaveCsv, "CSV");
    builder.add(files_text::kSaveTxt, "TXT");
  } else {
    builder.drop({"CUR", "CSV", "TXT"});
  }
  // Drawings are offered by no choice of windows; only the recording of
  // transfers writes them.
  builder.drop({"HGL"});
  if (list.count == 1) {
    builder.offer().allowedTypes |= kFileTypePicture;
    builder.add(files_text::kSaveBmp, "BMP");
    builder.add(files_text::kSavePcx, "PCX");
  } else {
    builder.drop({"BMP", "PCX"});
  }
  return builder.offer();
}

}  // namespace zk
