// The port dialog on screen (offscreen), answered by the test: the ports it
// lists, the rates it offers, and connecting and disconnecting through it.
#include <QFile>
#include <QTemporaryDir>

#include "link/dialogs/fm_com.h"
#include "link/dialogs/fm_connect.h"
#include "link/ports/port_list.h"
#include "link/tests/connect_fixture.h"
#include "zktest/text_fixture.h"

namespace {

using namespace zk;
using namespace zk::testing;

class PortDialogTest : public ConnectTest {
 protected:
  void SetUp() override {
    ConnectTest::SetUp();
    hooks_->serialByIdFolder = [this] { return byId.path(); };
  }

  QStringList entries(const FmCom* d) const {
    QStringList out;
    for (int i = 0; i < d->cboComm->count(); ++i) out << d->cboComm->itemText(i);
    return out;
  }
  std::vector<int32_t> offeredRates(const FmCom* d) const {
    std::vector<int32_t> out;
    for (int i = 1; i <= 7; ++i) {
      const QRadioButton* option = d->OpBaud[static_cast<std::size_t>(i)];
      if (!option->isHidden() && option->isEnabled()) out.push_back(option->text().toInt());
    }
    return out;
  }

  // The rates shown checked, offered or not.
  QStringList checkedRates(const FmCom* d) const {
    QStringList out;
    for (int i = 1; i <= 7; ++i) {
      const QRadioButton* option = d->OpBaud[static_cast<std::size_t>(i)];
      if (!option->isHidden() && option->isChecked()) out << option->text();
    }
    return out;
  }

  zk::test::ShippedTexts shipped;
  QTemporaryDir devices;
  QTemporaryDir byId;
};

// Each port by number with its device and, for a USB adapter, the name the
// system gives it; the rates behind Advanced, without 57600.
TEST_F(PortDialogTest, ListsThePortsWithTheirDevicesAndOffersTheRates) {
  plug(sim::profileFor(16));
  const QString usb = devices.filePath("ttyUSB3");
  QFile file(usb);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  const QString adapter = "usb-Maker_Serial_Adapter_A1B2C3-if00-port0";
  ASSERT_TRUE(QFile::link(usb, byId.filePath(adapter)));
  ASSERT_EQ(libzkbase::ComPortOverride(12, usb.toLocal8Bit().constData()), 0);

  LinkState& s = linkState();
  s.configuredPort = 12;
  s.configuredBaud = 9600;
  QStringList listed;
  QString caption;
  std::vector<int32_t> after;
  bool frameShown = true;
  int16_t chosenPort = 0;
  onDialog<FmCom>([&](FmCom* d) {
    listed = entries(d);
    caption = d->windowTitle();
    frameShown = d->FrBaud->isVisible();
    d->BtAdv->click();
    after = offeredRates(d);
    EXPECT_TRUE(d->FrBaud->isVisible());
    EXPECT_FALSE(d->BtAdv->isEnabled());
    EXPECT_TRUE(d->OpBaud[4]->isChecked());  // the configured 9600
    EXPECT_EQ(d->cboComm->currentText(), QStringLiteral("COM12: ") + usb + " (" + adapter + ")");
    d->cboComm->setCurrentIndex(d->cboComm->findData(kTestPort));
    emit d->cboComm->activated(d->cboComm->currentIndex());
    d->OpBaud[2]->click();
    chosenPort = d->dialogPort();
    d->BtClose->click();
  });
  InstrShowConnectDialog();
  EXPECT_TRUE(listed.contains(QStringLiteral("COM7: ") + QString::fromStdString(sim->path())));
  EXPECT_TRUE(listed.contains(QStringLiteral("COM12: ") + usb + " (" + adapter + ")"));
  EXPECT_EQ(caption, "Instrument Connect");
  EXPECT_FALSE(frameShown);
  EXPECT_EQ(after, (std::vector<int32_t>{1200, 2400, 4800, 9600, 19200, 38400}));
  // Close keeps the port and rate chosen; nothing was connected.
  EXPECT_EQ(chosenPort, kTestPort);
  EXPECT_EQ(s.configuredPort, kTestPort);
  EXPECT_EQ(s.configuredBaud, 2400);
  EXPECT_FALSE(s.connected);
  EXPECT_TRUE(sim->log().empty());
}

// The dialog shows the rate a connect tries first: a stored 57600 (reached
// by the search alone) and the search itself (rate 0, which starts at 57600)
// show 57600 checked without offering it.
TEST_F(PortDialogTest, ShowsTheRateAConnectTriesFirst) {
  plug(sim::profileFor(21));
  const std::pair<int32_t, QString> cases[] = {{57600, "57600"}, {0, "57600"}, {9600, "9600"}};
  for (const auto& [stored, shown] : cases) {
    linkState().configuredBaud = stored;
    QStringList checked, afterChoice;
    std::vector<int32_t> offered;
    onDialog<FmCom>([&](FmCom* d) {
      d->BtAdv->click();
      checked = checkedRates(d);
      offered = offeredRates(d);
      d->OpBaud[6]->click();
      afterChoice = checkedRates(d);
      d->BtCancel->click();
    });
    InstrShowConnectDialog();
    EXPECT_EQ(checked, QStringList{shown}) << stored;
    EXPECT_EQ(offered, (std::vector<int32_t>{1200, 2400, 4800, 9600, 19200, 38400})) << stored;
    EXPECT_EQ(afterChoice, QStringList{"38400"}) << stored;
    EXPECT_EQ(linkState().configuredBaud, stored) << "Cancel keeps the stored rate";
  }
}

// Connect searches in the connect box and closes the dialog once connected;
// while it runs the dialog cannot be closed. Opened again, the dialog is
// about the port in use, and Disconnect sets the instrument back to the
// rate it was found at.
TEST_F(PortDialogTest, ConnectsAndDisconnects) {
  plug(sim::profileFor(21));  // at 38400
  LinkState& s = linkState();
  s.configuredPort = kTestPort;
  s.configuredBaud = 19200;
  bool closeRefused = false;
  onDialog<FmCom>([&](FmCom* d) {
    onDialog<FmConnect>([&, d](FmConnect*) {
      d->close();
      d->BtClose->click();
      closeRefused = d->isVisible() && d->isLoaded();
    });
    d->BtCon->click();
  });
  InstrShowConnectDialog();
  EXPECT_TRUE(closeRefused);
  ASSERT_TRUE(s.connected);
  EXPECT_EQ(s.configuredBaud, 19200);
  EXPECT_EQ(sim->rate(), 19200);
  EXPECT_TRUE(questions.empty());

  QString caption;
  QStringList listed;
  bool connectEnabled = true, cancelAfter = true, connectAfter = false;
  onDialog<FmCom>([&](FmCom* d) {
    caption = d->windowTitle();
    listed = entries(d);
    connectEnabled = d->BtCon->isEnabled();
    EXPECT_TRUE(d->BtDisc->isEnabled());
    d->BtDisc->click();
    cancelAfter = d->BtCancel->isEnabled();
    connectAfter = d->BtCon->isEnabled();
    EXPECT_GE(d->cboComm->count(), 1);
    d->BtClose->click();
  });
  InstrShowConnectDialog();
  EXPECT_EQ(caption, "Instrument Disconnect");
  EXPECT_EQ(listed, QStringList{QStringLiteral("COM7: ") + QString::fromStdString(sim->path())});
  EXPECT_FALSE(connectEnabled);
  EXPECT_FALSE(cancelAfter);
  EXPECT_TRUE(connectAfter);
  EXPECT_FALSE(s.connected);
  EXPECT_EQ(sim->log().back().command, "PC 38400");
  EXPECT_EQ(sim->rate(), 38400);
  EXPECT_EQ(s.configuredBaud, 19200);
}

}  // namespace
