// The start logo closes itself, accepted, when its time is up.
#include <gtest/gtest.h>

#include <QElapsedTimer>

#include "main/logo/fm_logo.h"
#include "services/ui/dialogs/dialog_stack.h"

namespace {

using namespace zk;

TEST(LogoTest, TheLogoShowsItsPictureAndClosesAcceptedWhenItsTimeIsUp) {
  FmLogo logo(30);
  QSize shown;
  // Runs once the modal loop is turning. A logo that is not visible then leaves an invalid size,
  // which cannot equal the picture's size below.
  QTimer::singleShot(0, [&] { shown = logo.isVisible() ? logo.size() : QSize(); });
  QElapsedTimer waited;
  waited.start();
  EXPECT_EQ(DialogShowModal(&logo), kDialogAccepted);
  EXPECT_FALSE(logo.ImLogo->pixmap().isNull());
  EXPECT_EQ(shown, logo.ImLogo->pixmap().size());
  EXPECT_EQ(DialogStackCount(), 0);
  EXPECT_EQ(logo.TmLogo.interval(), 30);
  // A generous bound for slow machines; the 30 ms are checked through the timer's interval.
  EXPECT_LT(waited.elapsed(), 60000);
  EXPECT_EQ(FmLogo().TmLogo.interval(), kLogoShowMs);
}

}  // namespace
