// The Save As dialog export: the program's provider shows the window, the
// name rules stay here so every caller gets the same names.
#include <string>

#include "savedlg_rules.h"
#include "zkbase.h"

namespace {

// While this is null, GenFileSaveDlg returns null without showing anything.
GenSaveDlgProvider provider = nullptr;

std::string text(const char* t) { return t != nullptr ? t : ""; }

// Makes a new system string; whoever receives it must release it with SysStrFree.
void* newText(const std::string& s) {
  return CtoBstrLen(s.data(), nullptr, static_cast<int32_t>(s.size()), 0);
}

// The provider calls this through the call record. Null means the field can stay as it is; with
// the extension "csv", "a.txt" gives "a.csv".
void* typeChanged(const GenSaveDlgCall* call, int16_t filterIndex, const char* field) {
  const std::string before = text(field);
  const std::string after =
      zk::savedlg::followTypeChange(before, zk::savedlg::filterExtension(text(call->filter), filterIndex));
  return after == before ? nullptr : newText(after);
}

// Unlike typeChanged, this respects an extension already there: with "csv", "a" gives "a.csv", but
// "a.txt" gives null.
void* fileOk(const GenSaveDlgCall* call, int16_t filterIndex, const char* field) {
  const std::string before = text(field);
  const std::string after =
      zk::savedlg::completeName(before, zk::savedlg::filterExtension(text(call->filter), filterIndex));
  return after == before ? nullptr : newText(after);
}

}  // namespace

ZK_API void GenSaveDlgSetProvider(GenSaveDlgProvider p) { provider = p; }

ZK_API void* GenFileSaveDlg(int64_t owner, const char* title, const char* filter, int16_t filterIndex,
                            int32_t flags, const char* helpFile, int16_t helpContext, const char* folder,
                            const char* fileName) {
  if (provider == nullptr) return nullptr;
  const std::string filterText = text(filter);
  const std::string titleText = text(title);
  const std::string helpText = text(helpFile);
  const std::string folderText = text(folder);
  const std::string nameText = text(fileName);
  // The record holds bare pointers into the local strings above, so it is valid only while the
  // provider runs. Null arguments reach the provider as empty strings.
  const GenSaveDlgCall call{owner,
                            titleText.c_str(),
                            filterText.c_str(),
                            filterIndex,
                            static_cast<uint32_t>(flags),
                            helpText.c_str(),
                            helpContext,
                            folderText.c_str(),
                            nameText.c_str(),
                            typeChanged,
                            fileOk};
  // The provider may change this through the pointer, so the extension added below belongs to the
  // filter finally selected.
  int16_t selected = filterIndex;
  void* chosen = provider(&call, &selected);
  if (chosen == nullptr) return nullptr;
  std::string path = zkBstrToStd(chosen);
  // The path has been copied into a std::string, so the provider's string can go.
  SysStrFree(chosen);
  if (path.empty()) return nullptr;
  const std::string ext = zk::savedlg::filterExtension(filterText, selected);
  // Covers a provider that returns a bare name without having used fileOk; the name's case is left
  // alone here.
  if (zk::savedlg::pathExtension(path).empty() && !ext.empty()) path += "." + ext;
  return newText(path);
}
