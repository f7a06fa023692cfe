/*
 * Checks the naming rules of the Save As dialog, first as plain functions and then through the
 * dialog call. The rules find the extension for a chosen file type, complete a typed name and
 * rewrite the name when the type changes. For the dialog, a scripted provider takes the user's
 * place: it calls the type and OK hooks in order and returns a path or a cancel. Strings handed
 * over by the hooks and by the dialog are freed by whoever receives them.
 */
#include <gtest/gtest.h>

#include <string>

#include "savedlg_rules.h"
#include "zkbase.h"

namespace {

using namespace zk::savedlg;

// Descriptions and patterns alternate, separated by "|", and the pairs are numbered from 1.
const char kFilter[] = "Curves|*.HGL|Bitmaps|*.BMP|Cuts|*.PCX;*.PCC|Any|*.*|Plain|NOEXT|Dotted|*.TAR.GZ|";

TEST(SaveAsRules, ExtensionOfEachFilter) {
  // Type 3 lists two patterns and the first one counts. Type 4 is a wildcard and type 5 has no
  // dot, so neither gives an extension. Type 6 loses its inner dot: TAR.GZ becomes targz. 7, 0 and
  // -1 name no pair.
  const std::pair<int, const char*> cases[] = {{1, "hgl"},   {2, "bmp"}, {3, "pcx"}, {4, ""}, {5, ""},
                                               {6, "targz"}, {7, ""},    {0, ""},    {-1, ""}};
  for (const auto& [n, ext] : cases) EXPECT_EQ(filterExtension(kFilter, n), ext) << n;
  EXPECT_EQ(filterExtension("Cuts|*.PCX", 1), "pcx");  // a last pattern without its "|"
  EXPECT_EQ(filterExtension("", 1), "");
}

TEST(SaveAsRules, ATypedNameIsCompleted) {
  // A name with an extension stays as typed, capitals included. Otherwise the part after the last
  // slash is lowered and the extension added, while folders are left alone. A dot at the very end
  // counts as no extension, and a dot in a folder name does not count either.
  const std::pair<const char*, const char*> cases[] = {{"data", "data.pcx"},
                                                       {"Data", "data.pcx"},
                                                       {"Data.BMP", "Data.BMP"},
                                                       {"sub/Data", "sub/data.pcx"},
                                                       {"/Tmp/Run 1", "/Tmp/run 1.pcx"},
                                                       {"data.", "data.pcx"},
                                                       {"", ""},
                                                       {"sub/", "sub/"},
                                                       {"v1.2/data", "v1.2/data.pcx"}};
  for (const auto& [field, expected] : cases) EXPECT_EQ(completeName(field, "pcx"), expected) << field;
  EXPECT_EQ(completeName("data", ""), "data");
}

// Names are the file system's bytes: the letters the code page holds are
// lowered as there, every other character and byte is kept whole.
TEST(SaveAsRules, ANameOutsideTheCodePageIsKeptWhole) {
  // Ä, Œ, Š and Ÿ are lowered, while Ω and Д keep their capitals because the code page lacks them.
  // The literals are split before "dir" because a hex escape would take the d as one more digit.
  const std::pair<const char*, const char*> cases[] = {
      {"\xC3\x84RGER", "\xC3\xA4rger.pcx"},                                      // ÄRGER
      {"\xC5\x92UVRE \xC5\xA0T\xC5\xB8", "\xC5\x93uvre \xC5\xa1t\xC3\xbf.pcx"},  // ŒUVRE ŠTŸ
      {"\xCE\xA9\xCE\xBC\xCE\xAD\xCE\xB3\xCE\xB1", "\xCE\xA9\xCE\xBC\xCE\xAD\xCE\xB3\xCE\xB1.pcx"},  // Ωμέγα
      {"\xD0\x94\xD0\xB0\xD0\xBD\xD0\xBD\xD1\x8B\xD0\xB5",
       "\xD0\x94\xD0\xB0\xD0\xBD\xD0\xBD\xD1\x8B\xD0\xB5.pcx"},      // Данные
      {"\xE6\x97\xA5\xE6\x9C\xAC", "\xE6\x97\xA5\xE6\x9C\xAC.pcx"},  // 日本
      {"\xE6\x97\xA5\xE6\x9C\xAC"
       "dir/Data",
       "\xE6\x97\xA5\xE6\x9C\xAC"
       "dir/data.pcx"},
      {"\xC4RGER", "\xC4rger.pcx"},  // no UTF-8: the byte stays
  };
  for (const auto& [field, expected] : cases) EXPECT_EQ(completeName(field, "pcx"), expected) << field;
  EXPECT_EQ(followTypeChange("\xCE\xA9\xCE\xBC\xCE\xAD\xCE\xB3\xCE\xB1.bmp", "pcx"),
            "\xCE\xA9\xCE\xBC\xCE\xAD\xCE\xB3\xCE\xB1.pcx");
  EXPECT_EQ(followTypeChange("\xD0\x94\xD0\xB0\xD0\xBD\xD0\xBD\xD1\x8B\xD0\xB5.BMP", "pcx"),
            "\xD0\x94\xD0\xB0\xD0\xBD\xD0\xBD\xD1\x8B\xD0\xB5.pcx");
}

TEST(SaveAsRules, AChangeOfTypeRewritesTheExtension) {
  // Here an extension already present is replaced, but only from the last dot: a.b.BMP becomes
  // a.b.pcx. A name that merely begins with a dot has no extension to replace and stays.
  const std::pair<const char*, const char*> cases[] = {{"report.bmp", "report.pcx"},
                                                       {"Report", "report.pcx"},
                                                       {"a.b.BMP", "a.b.pcx"},
                                                       {"dir/Report.bmp", "dir/report.pcx"},
                                                       {"", ""},
                                                       {".bmp", ".bmp"}};
  for (const auto& [field, expected] : cases) EXPECT_EQ(followTypeChange(field, "pcx"), expected) << field;
  EXPECT_EQ(followTypeChange("report.bmp", ""), "report.bmp");
}

// A scripted provider: it plays what the user does through the hooks.
struct Script {
  int16_t selectType = 0;  // 0: keep the type
  const char* typed = "";  // what is in the name field when OK is pressed
  bool cancel = false;
  std::string field;  // the field as the hooks left it
};
// Global because scriptedDialog is a plain function that receives only the call and the index.
// Each case assigns a whole new Script, which also clears the field of the case before.
Script script;

void* scriptedDialog(const GenSaveDlgCall* call, int16_t* selected) {
  *selected = call->filterIndex;
  script.field = call->fileName;
  if (script.selectType != 0) {
    *selected = script.selectType;
    // A null result means that the hook leaves the name as it is. Any other result is a new
    // string, copied and then freed here.
    if (void* t = call->typeChanged(call, *selected, script.field.c_str())) {
      script.field = zkBstrToStd(t);
      SysStrFree(t);
    }
  }
  // Returning null tells the caller that the user cancelled; the OK hook is then not run.
  if (script.cancel) return nullptr;
  if (*script.typed != '\0') script.field = script.typed;
  if (void* t = call->fileOk(call, *selected, script.field.c_str())) {
    script.field = zkBstrToStd(t);
    SysStrFree(t);
  }
  // The new string passes to GenFileSaveDlg, so it is not freed here.
  return CtoBstr(("/home/u/" + script.field).c_str(), nullptr, 0);
}

std::string saveAs(const char* name, int16_t index) {
  void* result = GenFileSaveDlg(0, "Save As", kFilter, index, 0x80816, "zkdesk.hlp", 11900, "", name);
  // The text is copied before the string is freed.
  const std::string path = zkBstrToStd(result);
  SysStrFree(result);
  return path;
}

TEST(SaveAsDialog, RunsTheRulesThroughTheProvider) {
  GenSaveDlgSetProvider(nullptr);
  EXPECT_EQ(saveAs("data", 3), "");  // no dialog to show: as cancelled

  GenSaveDlgSetProvider(scriptedDialog);
  script = Script{0, "data", false, {}};
  EXPECT_EQ(saveAs("", 3), "/home/u/data.pcx");
  // The type goes from 2 to 3 with nothing typed, so the new extension comes from the type hook.
  script = Script{3, "", false, {}};
  EXPECT_EQ(saveAs("report.bmp", 2), "/home/u/report.pcx");
  // The typed extension wins over the chosen type, so the name is returned unchanged.
  script = Script{0, "Data.BMP", false, {}};
  EXPECT_EQ(saveAs("", 3), "/home/u/Data.BMP");
  script = Script{0, "", true, {}};
  EXPECT_EQ(saveAs("report.bmp", 2), "");
  // Removes the provider again, so a later test does not meet this script.
  GenSaveDlgSetProvider(nullptr);
}

}  // namespace
