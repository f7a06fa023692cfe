/*
 * Computes the box's geometry from measured sizes alone, without touching a widget. The label
 * width is settled first, from text, button row and screen, because the label height, the vertical
 * stacking and the client width that centres the buttons all follow from it.
 */
#include "services/ui/msgbox/msg_layout.h"

#include <algorithm>

#include "services/ui/localize/twips.h"

namespace zk {
namespace {

constexpr int kGap = 16;
constexpr int kMinClientWidthTwips = 3000;
// Room the screen keeps beside a box of the widest text.
constexpr int kScreenAllowance = 274;

int buttonRowWidth(const MsgLayoutInput& in) {
  switch (in.buttons) {
    case MsgButtonSet::YesNo:
      return in.noWidth + in.yesWidth + in.helpWidth + 4 * kGap;
    case MsgButtonSet::YesNoCancel:
      return in.noWidth + in.yesWidth + in.cancelWidth + in.helpWidth + 5 * kGap;
    case MsgButtonSet::Ok:
      break;
  }
  return in.okWidth + in.helpWidth + 3 * kGap;
}

}  // namespace

MsgButtonSet MsgButtonSetOf(int16_t style) {
  switch (style & 7) {
    case 3:
      return MsgButtonSet::YesNoCancel;
    case 4:
      return MsgButtonSet::YesNo;
    default:
      return MsgButtonSet::Ok;
  }
}

MsgLayout MsgBoxLayout(const MsgLayoutInput& in) {
  MsgLayout out;
  // The label is widened to suit the button row: OK and Help of 80 each need 208, so with
  // labelLeft 58 it gets at least 134.
  out.labelWidth = std::max(in.labelWidth, buttonRowWidth(in) - in.labelLeft - kGap);
  out.labelHeight = in.labelHeight;
  const int maxWidth = in.screenWidth - kScreenAllowance;
  if (out.labelWidth > maxWidth) {
    out.labelWidth = maxWidth;
    out.wordWrap = true;
    if (in.wrappedHeight) out.labelHeight = in.wrappedHeight(maxWidth);
  }

  int contentHeight = 0;
  // The taller of text and icon starts one gap down and the other is centred on it: a text 16 high
  // beside an icon of 32 gets top 24.
  if (out.labelHeight >= in.iconHeight) {
    out.labelTop = kGap;
    out.iconTop = (out.labelHeight - in.iconHeight) / 2 + kGap;
    contentHeight = out.labelHeight;
  } else {
    out.iconTop = kGap;
    out.labelTop = (in.iconHeight - out.labelHeight) / 2 + kGap;
    contentHeight = in.iconHeight;
  }
  out.buttonTop = contentHeight + 2 * kGap;

  const int widthTwips =
      std::max((out.labelWidth + in.labelLeft + kGap) * kTwipsPerPixel, kMinClientWidthTwips);
  const int g = widthTwips / kTwipsPerPixel;
  out.clientWidth = g;

  // With a client width of 208 and buttons of 80, OK starts at 16 and Help at 112, leaving 16
  // between them and at both edges.
  switch (in.buttons) {
    case MsgButtonSet::Ok:
      out.helpLeft = (g + kGap) / 2;
      out.okLeft = (g - kGap) / 2 - in.okWidth;
      break;
    case MsgButtonSet::YesNo:
      out.noLeft = (g - in.noWidth) / 2;
      out.yesLeft = out.noLeft - kGap - in.yesWidth;
      out.helpLeft = out.noLeft + in.noWidth + kGap;
      break;
    case MsgButtonSet::YesNoCancel:
      out.cancelLeft = (g + kGap) / 2;
      out.noLeft = out.cancelLeft - kGap - in.noWidth;
      out.yesLeft = out.noLeft - kGap - in.yesWidth;
      out.helpLeft = out.cancelLeft + in.cancelWidth + kGap;
      break;
  }
  out.clientHeight = out.buttonTop + in.helpHeight + kGap;
  return out;
}

}  // namespace zk
