// Text ids of the setup documents.
#pragma once

#include "zktexts.h"

namespace zk::setup_text {

// The %s here and in kMemoryEmpty stands for a text the caller supplies, so a changed wording has
// to keep it.
inline constexpr TextId kDrawing = 10142;  // "Drawing %s."
inline constexpr TextId kOpeningFile = 10175;
inline constexpr TextId kMemoryEmpty = 13350;  // "%s is empty."
// Shown when a setup does not fit the connected model: by the send, which then skips that window
// and goes on, and by the send dialog when it refuses a tick or a target.
inline constexpr TextId kOtherInstrument = 13360;
inline constexpr TextId kNotSetupFile = 14100;
inline constexpr TextId kUnknownInstrument = 14110;

// The window.
inline constexpr TextId kFormHelp = 17100;
inline constexpr TextId kBlockTitle = 17110;   // " Datablock "
inline constexpr TextId kValuePrefix = 17111;  // "= "
inline constexpr TextId kLabelName = 17112;
inline constexpr TextId kLabelDate = 17113;
inline constexpr TextId kLabelTime = 17114;
inline constexpr TextId kInstrumentLabel = 17115;
inline constexpr TextId kSetupTextLabel = 17116;
inline constexpr TextId kNameHelp = 17117;
inline constexpr TextId kNotApplicable = 17118;
inline constexpr TextId kDescrWhatsThis = 17160;

}  // namespace zk::setup_text
