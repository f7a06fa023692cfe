// Forms and controls take their captions from the text table when they load,
// and, where a language needs more room, the geometry changes stored at
// id + 10000 (left, top, width, height, in twips).
#pragma once

#include <QWidget>
#include <cstdint>

namespace zk {

// A widget property marking a combo box whose list is always shown: only such
// a box takes a height change.
inline constexpr char kSimpleComboProperty[] = "zkSimpleCombo";
// A form property marking forms whose controls are measured in pixels rather
// than twips.
inline constexpr char kPixelScaleProperty[] = "zkPixelScale";

void LangLocalizeForm(QWidget* form, int32_t geometryId, int32_t textId);
void LangLocalizeControl(QWidget* control, int32_t id);

}  // namespace zk
