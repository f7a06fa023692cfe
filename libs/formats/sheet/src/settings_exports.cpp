// The exports of the window-settings record: each reads the whole record,
// and a setter changes its one field and writes the record back whole.
#include <cstring>

#include "record_access.h"
#include "window_settings.h"
#include "zksheet.h"

using namespace zk::sheet;

namespace {

// The base of the setters here: an absent record starts from the defaults of WindowSettings, and a
// non-zero result from `apply` leaves the file unwritten.
template <typename Change>
int16_t change(ZkFile* file, Change apply) {
  return rewriteRecord<WindowSettings>(file, readSettings, writeSettings, apply);
}

// The base of the getters here. The sheet is passed along with the settings for callbacks that
// need the file's version, such as the one in ZksRdWinPos.
template <typename Take>
int16_t take(ZkFile* file, Take give) {
  return readRecord<WindowSettings>(file, readSettings, give);
}

// Changes the one bit and leaves the others, because several switches and the window state share
// the same flags word.
void setBit(uint16_t& flags, uint16_t bit, bool on) { flags = on ? flags | bit : flags & ~bit; }

// The switches kept as flag bits: set by any value but 0, read as -1 or 0.
int16_t saveSwitch(ZkFile* file, uint16_t bit, int16_t on) {
  return change(file, [&](WindowSettings& s) {
    // The value given is reduced to one bit, so saving 5 reads back as -1.
    setBit(s.flags, bit, on != 0);
    return int16_t{0};
  });
}

int16_t readSwitch(ZkFile* file, uint16_t bit, int16_t* on) {
  return take(file, [&](Sheet&, const WindowSettings& s) {
    *on = (s.flags & bit) ? int16_t{ZK_TRUE} : int16_t{ZK_FALSE};
    return int16_t{0};
  });
}

// True when the handle names a block with room for a whole palette of 4-byte entries, which keeps
// the copy in ZksSvPalettes inside the block.
bool holdsPalette(ElemsHandle* handle) {
  return handle != nullptr && *handle != 0 && MemSize(*handle) >= ZKS_PALETTE_ENTRIES * 4;
}

// Fields that files before version 3 do not keep read as 0.
template <typename Field>
int16_t takeRecentField(ZkFile* file, int16_t* out, Field field) {
  {
    // This sheet serves only to look at the version. Its scope ends before take opens a sheet of
    // its own on the same file.
    Sheet sheet(file);
    if (!sheet.ok()) return ZKS_ERR_MEMORY;
    // Old files answer 0 without looking for the record, so this succeeds even when the section
    // has no settings.
    if (sheet.state().version < 3) {
      *out = 0;
      return 0;
    }
  }
  return take(file, [&](Sheet&, const WindowSettings& s) {
    *out = s.*field;
    return int16_t{0};
  });
}

}  // namespace

ZK_API int16_t ZksSvCaption(ZkFile* file, const char* caption) {
  return change(file, [&](WindowSettings& s) {
    // Clearing first removes the tail of a longer earlier caption; a null caption therefore stores
    // an empty one.
    std::memset(s.caption, 0, sizeof s.caption);
    // A caption that fills the field is cut to its size and stored with no terminating zero, so
    // readers must bound their search as ZksRdCaption does.
    if (caption != nullptr) std::memcpy(s.caption, caption, strnlen(caption, sizeof s.caption));
    return int16_t{0};
  });
}

ZK_API int16_t ZksRdCaption(ZkFile* file, void** caption) {
  return take(file, [&](Sheet&, const WindowSettings& s) {
    const auto length = static_cast<int32_t>(strnlen(s.caption, sizeof s.caption));
    return CtoBstrLen(s.caption, caption, length, 0) != nullptr ? int16_t{0} : int16_t{ZKS_ERR_MEMORY};
  });
}

ZK_API int16_t ZksSvColors(ZkFile* file, const int32_t* colours) {
  if (colours == nullptr) return ZKS_ERR_INVALID;
  return change(file, [&](WindowSettings& s) {
    std::memcpy(s.colours, colours, sizeof s.colours);
    return int16_t{0};
  });
}

ZK_API int16_t ZksRdColors(ZkFile* file, int32_t* colours) {
  return take(file, [&](Sheet&, const WindowSettings& s) {
    // The size comes from the record's field, so the caller's array must have room for the whole
    // colour table.
    std::memcpy(colours, s.colours, sizeof s.colours);
    return int16_t{0};
  });
}

// Both palettes are required in either palette mode, even when the mode is SCR_PALETTE_ONE. In
// other modes the two arrays are not looked at and may be null.
ZK_API int16_t ZksSvPalettes(ZkFile* file, int16_t mode, int16_t choice, ElemsHandle* first,
                             ElemsHandle* second) {
  const bool withPalettes = mode == SCR_PALETTE_ONE || mode == SCR_PALETTE_CHOICE;
  if (withPalettes && !(holdsPalette(first) && holdsPalette(second))) return ZKS_ERR_INVALID;
  return change(file, [&](WindowSettings& s) {
    s.paletteMode = static_cast<uint16_t>(mode);
    s.paletteChoice = static_cast<uint16_t>(choice);
    // Without palettes only mode and choice change, and the palettes already in the record stay
    // there.
    if (!withPalettes) return int16_t{0};
    ElemsHandle* arrays[2] = {first, second};
    for (int k = 0; k < 2; ++k) {
      ZkLockedBlock block(*arrays[k]);
      // The settings may be half changed at this point, but the non-zero result keeps them from
      // being written.
      if (!block) return int16_t{ZKS_ERR_INVALID};
      std::memcpy(s.palettes[k], block.data(), sizeof s.palettes[k]);
    }
    return int16_t{0};
  });
}

// Hands over new palette arrays only in the two palette modes. In other modes the caller's arrays
// stay as they are, so mode must be checked before they are used.
ZK_API int16_t ZksRdPalettes(ZkFile* file, int16_t* mode, int16_t* choice, ElemsHandle* first,
                             ElemsHandle* second) {
  return take(file, [&](Sheet&, const WindowSettings& s) {
    if (s.paletteMode == SCR_PALETTE_ONE || s.paletteMode == SCR_PALETTE_CHOICE) {
      // Both copies are completed in fresh arrays first, so a failure on the second leaves the
      // caller with both old palettes and not a mixed pair.
      ElemsHandle fresh[2] = {0, 0};
      for (int k = 0; k < 2; ++k) {
        if (GenElemsAlloc(&fresh[k], ZKS_PALETTE_ENTRIES, 4, 0) != ZK_OK) {
          // When the second allocation fails, the first palette is already built and has to be
          // released here.
          GenElemsFree(&fresh[0]);
          return int16_t{ZKS_ERR_INVALID};
        }
        ZkLockedBlock block(fresh[k]);
        if (!block) {
          GenElemsFree(&fresh[0]);
          GenElemsFree(&fresh[1]);
          return int16_t{ZKS_ERR_INVALID};
        }
        std::memcpy(block.data(), s.palettes[k], sizeof s.palettes[k]);
      }
      // Nothing can fail from here on, so the old arrays may go.
      GenElemsFree(first);
      GenElemsFree(second);
      *first = fresh[0];
      *second = fresh[1];
    }
    *mode = static_cast<int16_t>(s.paletteMode);
    *choice = static_cast<int16_t>(s.paletteChoice);
    return int16_t{0};
  });
}

ZK_API int16_t ZksSvWinPos(ZkFile* file, const WindowGeometry* g) {
  if (g == nullptr) return ZKS_ERR_INVALID;
  return change(file, [&](WindowSettings& s) {
    s.left = g->left;
    s.top = g->top;
    s.width = g->width;
    s.height = g->height;
    s.graphWidth = g->graphWidth;
    s.graphHeight = g->graphHeight;
    s.baseWidth = g->baseGraphWidth;
    s.baseHeight = g->baseGraphHeight;
    return int16_t{0};
  });
}

ZK_API int16_t ZksRdWinPos(ZkFile* file, WindowGeometry* g) {
  // The settings are taken by value because the defaults are filled into this copy; the record in
  // the file is not changed.
  return take(file, [&](Sheet& sheet, WindowSettings s) {
    // Files before version 3 get their base graph size from defaultBaseGraph, which must run
    // before the geometry is put together.
    if (sheet.state().version < 3) defaultBaseGraph(sheet, s);
    *g = WindowGeometry{s.left,       s.top,         s.width,     s.height,
                        s.graphWidth, s.graphHeight, s.baseWidth, s.baseHeight};
    return int16_t{0};
  });
}

ZK_API int16_t ZksSvDescrOn(ZkFile* file, int16_t shown) {
  return saveSwitch(file, kDescriptionShown, shown);
}

ZK_API int16_t ZksRdDescrOn(ZkFile* file, int16_t* shown) {
  return readSwitch(file, kDescriptionShown, shown);
}

ZK_API int16_t ZksSvDbOn(ZkFile* file, int16_t shown) { return saveSwitch(file, kDataBlockShown, shown); }

ZK_API int16_t ZksRdDbOn(ZkFile* file, int16_t* shown) { return readSwitch(file, kDataBlockShown, shown); }

// The state is spread over two bits, and setting both from one value clears the bit of the earlier
// state. A value that is neither minimized nor maximized clears both and reads back as normal.
ZK_API int16_t ZksSvWindowState(ZkFile* file, int16_t state) {
  return change(file, [&](WindowSettings& s) {
    setBit(s.flags, kMinimized, state == ZKS_WINDOW_MINIMIZED);
    setBit(s.flags, kMaximized, state == ZKS_WINDOW_MAXIMIZED);
    return int16_t{0};
  });
}

// Should a file have both bits set, minimized wins because it is tested first.
ZK_API int16_t ZksRdWindowState(ZkFile* file, int16_t* state) {
  return take(file, [&](Sheet&, const WindowSettings& s) {
    *state = (s.flags & kMinimized)   ? int16_t{ZKS_WINDOW_MINIMIZED}
             : (s.flags & kMaximized) ? int16_t{ZKS_WINDOW_MAXIMIZED}
                                      : int16_t{ZKS_WINDOW_NORMAL};
    return int16_t{0};
  });
}

ZK_API int16_t ZksSvRgIdAct(ZkFile* file, int16_t offset) {
  return change(file, [&](WindowSettings& s) {
    s.rgIdAct = offset;
    return int16_t{0};
  });
}

// Gives 0 for files before version 3, which the caller cannot tell from a stored 0.
ZK_API int16_t ZksRdRgIdAct(ZkFile* file, int16_t* offset) {
  return takeRecentField(file, offset, &WindowSettings::rgIdAct);
}

ZK_API int16_t ZksSvRpLink(ZkFile* file, int16_t key) {
  return change(file, [&](WindowSettings& s) {
    s.rpLink = key;
    return int16_t{0};
  });
}

ZK_API int16_t ZksRdRpLink(ZkFile* file, int16_t* key) {
  return takeRecentField(file, key, &WindowSettings::rpLink);
}
