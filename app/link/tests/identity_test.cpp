// The identity reply read into model and firmware, the model names and
// capabilities, the rate rules, and the Instrument section of the settings.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "link/connect/connection.h"
#include "link/connect/instrument_settings.h"
#include "link/control/control_commands.h"
#include "link/identity/identity.h"
#include "link/identity/model_apply.h"
#include "link/tests/link_fixture.h"
#include "services/core/events/program_events.h"
#include "services/core/settings/ini_file.h"

namespace {

using namespace zk;
using namespace zk::testing;
using M = InstrumentModel;

struct IdCase {
  QString reply;
  M model;
  double firmware;
};

// A reply with bytes of any value, NUL included.
template <std::size_t N>
QString withBytes(const char (&bytes)[N]) {
  return GeneralBytesToStr(ByteArray(bytes, bytes + N - 1));
}

TEST(Identity, RepliesGiveModelAndFirmware) {
  const IdCase cases[] = {
      // Every model, with its firmware prefix rules.
      {"TESSARO M41;V1.08\r", M::kM41, 1.08},
      {"TESSARO M41;X1.08\r", M::kM41, 2.0},  // not "v": 1.08 means 2.0
      {"TESSARO M42;V2.02\r", M::kM42, 2.02},
      {"TESSARO M43;d1.08\r", M::kM43, 2.0},
      {"TESSARO M41x;V1.00\r", M::kM41, 1.0},  // any suffix
      {"TESSARO P52;V1.00\r", M::kP52, 0},     // first generation: never a version
      {"TESSARO P56;P6.10\r", M::kP56, 0},
      {"TESSARO P59 ;V3.00\r", M::kP59, 0},  // the suffix is the blank
      {"TESSARO P52TOMO;V1\r", M::kP52, 0},  // TOMO is the P59's only
      {"TESSARO P52B;V6.10\r", M::kP52B, 6.1},
      {"TESSARO P52C;V6.10\r", M::kP52C, 6.1},
      {"TESSARO P56B;D1.01\r", M::kP56B, 6.0},
      {"TESSARO P56B;P6.10\r", M::kP56B, 7.0},
      {"TESSARO P56B;V6.10\r", M::kP56B, 6.1},
      {"TESSARO P56C;x5.03\r", M::kP56C, 6.0},
      {"TESSARO P56C;X1.01\r", M::kP56C, 1.01},  // the B variants' correction only
      {"TESSARO P59B;p6.1\r", M::kP59B, 7.0},
      {"TESSARO P59C;D6.10\r", M::kP59C, 7.0},
      {"TESSARO P59TOMO;X6.10\r", M::kP59Tomo, 6.1},  // no correction
      {"TESSARO R31C;V7.03\r", M::kR31C, 7.03},
      {"TESSARO R32C;P1.01\r", M::kR32C, 1.01},
      // Blanks: before the designation and after the prefix are skipped,
      // behind the designation they are a suffix.
      {"TESSARO     P52B;V 6.10\r", M::kP52B, 6.1},
      {"TESSARO R31C ;V7.03\r", M::kNone, 0},
      {"TESSARO R31CX;V7.03\r", M::kNone, 0},
      {"TESSARO R31;V7.03\r", M::kNone, 0},
      // Case matters, for the maker word and the designation.
      {"TESSARO p52B;V6.10\r", M::kNone, 0},
      {"Tessaro P52B;V6.10\r", M::kNone, 0},
      // The maker word anywhere, and a ";" before it.
      {"  ID: TESSARO P52B;V6.10\r", M::kP52B, 6.1},
      {"A;B TESSARO P56B;D1.01\r", M::kP56B, 6.0},
      // The firmware part: another prefix, nothing, no ";" at all.
      {"TESSARO P52B;A6.10\r", M::kP52B, 0},
      {"TESSARO P52B;\r", M::kP52B, 0},
      {"TESSARO P52B\r", M::kP52B, 0},
      {"TESSARO M41;V\r", M::kM41, 0},
      {"TESSARO M41;V1.5E999\r", M::kM41, 0},
      // Not an instrument.
      {"OK\r", M::kNone, 0},
      {"", M::kNone, 0},
      {QString(kIdentityLength, u' '), M::kNone, 0},
      {"TESSARO\r", M::kNone, 0},
      {"TESSARO ;V6.10\r", M::kNone, 0},
      // Binary bytes around the reply.
      {withBytes("\x00\xff\x13TESSARO P59B;V6.10\r\x80"), M::kP59B, 6.1},
      {withBytes("\x00\xff\x13\x11\r\x00"), M::kNone, 0},
  };
  for (const IdCase& c : cases) {
    const M model = InstrParseId(c.reply);
    EXPECT_EQ(model, c.model) << c.reply.toStdString();
    EXPECT_DOUBLE_EQ(InstrParseFirmware(c.reply, model), c.firmware) << c.reply.toStdString();
  }
  // A version read for a code the identify does not yield is no version.
  EXPECT_EQ(InstrParseFirmware("TESSARO M41;V2.00\r", M::kM41Firmware2), 0);
  EXPECT_EQ(InstrParseFirmware("TESSARO M41;V2.00\r", M::kNone), 0);
}

TEST(Identity, NamesAndVersionTexts) {
  const std::pair<M, const char*> names[] = {
      {M::kM41, "TESSAROM41"},
      {M::kM42, "TESSAROM42"},
      {M::kM43, "TESSAROM43"},
      {M::kP52, "TESSAROP52"},
      {M::kP56, "TESSAROP56"},
      {M::kP59, "TESSAROP59"},
      {M::kP52B, "TESSAROP52B"},
      {M::kP52C, "TESSAROP52C"},
      {M::kP56B, "TESSAROP56B"},
      {M::kP56C, "TESSAROP56C"},
      {M::kP59B, "TESSAROP59B"},
      {M::kP59C, "TESSAROP59C"},
      {M::kP59Tomo, "TESSAROP59TOMO"},
      {M::kR31C, "TESSAROR31C"},
      {M::kR32C, "TESSAROR32C"},
      {M::kM41Firmware2, "UNKNOWN"},
      {M::kNone, "UNKNOWN"},
      {kModelAtStart, "UNKNOWN"},
      {M{12}, "UNKNOWN"},
  };
  for (const auto& [model, name] : names) EXPECT_EQ(InstrModelName(model), name) << int(model);
  EXPECT_EQ(InstrVersionText(6.1), "V6.10");
  EXPECT_EQ(InstrVersionText(0), "V0.00");
  EXPECT_EQ(InstrMinFirmware(), 0);
}

// A model the identify yields has a family and a name, and only those do;
// the simulator's models are identified as the codes they stand for.
TEST(Identity, EveryIdentifiedModelHasItsFamily) {
  for (int16_t code = -1; code <= 64; ++code) {
    const M model{code};
    const bool named = InstrModelName(model) != "UNKNOWN";
    EXPECT_EQ(named, ModelFamilyOf(model) != ModelFamily::kOlder) << code;
    EXPECT_EQ(InstrIsNewGeneration(model) || InstrIsP5xFirstGen(model), IsP5xOrR3x(model)) << code;
  }
  for (const sim::Profile& p : sim::allProfiles()) {
    const QString reply = QString::fromStdString("TESSARO " + p.designation + ";" + p.firmware + "\r");
    EXPECT_EQ(InstrParseId(reply), M{p.model}) << p.designation;
    EXPECT_NE(ModelFamilyOf(M{p.model}), ModelFamily::kOlder) << p.designation;
  }
}

TEST_F(LinkTest, ApplyingAModelSetsItsCapabilitiesAndAnnouncesIt) {
  struct Case {
    M model;
    double firmware;
    ModelCapabilities caps;  // screens, setups, sources, replay, readings
  };
  const Case cases[] = {
      {M::kNone, 0, {0, 0, 0, false, false}},      {M::kM41, 1.08, {3, 11, 4, false, true}},
      {M::kM41, 2.0, {11, 11, 4, false, true}},    {M::kM42, 0, {21, 19, 4, false, true}},
      {M::kM43, 2.02, {21, 19, 4, false, true}},   {M::kP52, 0, {1, 16, 4, true, true}},
      {M::kP59, 0, {1, 16, 4, true, true}},        {M::kP52B, 5.9, {1, 16, 4, true, true}},
      {M::kP59Tomo, 6.5, {18, 16, 4, true, true}}, {M::kR32C, 6.0, {18, 16, 4, true, true}},
  };
  // Each listener sees the new model and what it can do (whether it has a
  // replay memory decides what is reset).
  struct Heard {
    M model;
    bool replay;
  };
  std::vector<Heard> heard;
  QObject listener;
  QObject::connect(&programEvents(), &ProgramEvents::modelIdentified, &listener, [&] {
    heard.push_back({linkState().model, linkState().capabilities.replayAvailable});
  });
  const auto same = [](const ModelCapabilities& a, const ModelCapabilities& b) {
    return a.screenCount == b.screenCount && a.setupCount == b.setupCount &&
           a.waveformSourceCount == b.waveformSourceCount && a.replayAvailable == b.replayAvailable &&
           a.readingsAvailable == b.readingsAvailable;
  };
  for (const Case& c : cases) {
    heard.clear();
    linkState().firmware = c.firmware;
    InstrApplyModel(c.model);
    EXPECT_EQ(linkState().model, c.model);
    EXPECT_TRUE(same(linkState().capabilities, c.caps)) << int(c.model) << " " << c.firmware;
    ASSERT_EQ(heard.size(), 1u) << int(c.model);
    EXPECT_EQ(heard[0].model, c.model);
    EXPECT_EQ(heard[0].replay, c.caps.replayAvailable) << int(c.model);
  }
  // A code that names no model the identify yields keeps what the last one
  // could do; it is announced all the same.
  const ModelCapabilities before = linkState().capabilities;
  for (M other : {kModelAtStart, M::kM41Firmware2, M{40}}) {
    heard.clear();
    InstrApplyModel(other);
    EXPECT_TRUE(same(linkState().capabilities, before)) << int(other);
    EXPECT_EQ(heard.size(), 1u) << int(other);
  }
}

TEST_F(LinkTest, ModelDependentChoices) {
  LinkState& s = linkState();
  struct Case {
    M model;
    double firmware;
    ControlPanelForm panel;
    M fileType;
    bool newGenFw6;
  };
  const Case cases[] = {
      {M::kM41, 1.08, ControlPanelForm::kControl, M::kM41, false},
      {M::kM41, 2.0, ControlPanelForm::kControl, M::kM41Firmware2, false},
      {M::kM42, 2.0, ControlPanelForm::kControl, M::kM42, false},
      {M::kP59, 7.5, ControlPanelForm::kControl, M::kP59, false},
      {M::kP59C, 5.99, ControlPanelForm::kControl, M::kP59C, false},
      {M::kP59C, 6.5, ControlPanelForm::kControl, M::kP59C, true},
      {M::kP59C, 7.0, ControlPanelForm::kRemoteP5x, M::kP59C, true},
      {M::kP59Tomo, 6.5, ControlPanelForm::kRemoteTomo, M::kP59Tomo, true},
      {M::kR31C, 7.03, ControlPanelForm::kRemoteP5x, M::kR31C, true},
  };
  std::vector<ControlPanelForm> shown;
  hooks_->showControlPanel = [&](ControlPanelForm form) { shown.push_back(form); };
  for (const Case& c : cases) {
    s.model = c.model;
    s.firmware = c.firmware;
    InstrShowControlPanel();
    EXPECT_EQ(shown.back(), c.panel) << int(c.model) << " " << c.firmware;
    EXPECT_EQ(InstrFileType(), c.fileType) << int(c.model) << " " << c.firmware;
    EXPECT_EQ(InstrIsNewGenFw6(), c.newGenFw6) << int(c.model) << " " << c.firmware;
  }

  // Rates: 38400 and 57600 are the new generation's, which also starts at 38400.
  for (M model : {M::kM41, M::kP52, M::kP59, M::kP52B, M::kR32C}) {
    const bool newGen = model >= M::kP52B;
    EXPECT_EQ(InstrDefaultBaud(model), newGen ? 38400 : 19200) << int(model);
    for (int32_t rate : {1200, 2400, 4800, 9600, 19200}) EXPECT_TRUE(InstrBaudAllowed(model, rate));
    EXPECT_EQ(InstrBaudAllowed(model, 38400), newGen) << int(model);
    EXPECT_EQ(InstrBaudAllowed(model, 57600), newGen) << int(model);
  }
}

TEST_F(LinkTest, InstrumentSettingsRoundTrip) {
  QTemporaryDir dir;
  const QString ini = dir.filePath("zkdesk.ini");
  LinkState& s = linkState();

  // Absent: the defaults.
  s = LinkState{};
  s.configuredPort = 9;
  InstrReadSettings(ini);
  EXPECT_FALSE(s.connectedAtLastExit);
  EXPECT_EQ(s.configuredPort, 1);
  EXPECT_EQ(s.configuredBaud, 19200);
  EXPECT_EQ(s.shortTimeout, 4000);
  EXPECT_EQ(s.mediumTimeout, 8000);
  EXPECT_EQ(s.longTimeout, 20000);

  s.connected = true;
  s.configuredPort = 123;
  s.configuredBaud = 9600;
  s.shortTimeout = 150;
  InstrWriteSettings(ini);
  s = LinkState{};
  InstrReadSettings(ini);
  EXPECT_TRUE(s.connectedAtLastExit);
  EXPECT_EQ(s.configuredPort, 123);  // every digit, not the first two
  EXPECT_EQ(s.configuredBaud, 9600);
  EXPECT_EQ(s.shortTimeout, 150);
  EXPECT_EQ(s.mediumTimeout, 8000);

  // Ports outside the map's range are refused, not wrapped into it.
  const std::pair<const char*, int16_t> ports[] = {{"Com1", 1},   {"COM12", 12}, {"com255", 255},
                                                   {"COM256", 1}, {"COM0", 1},   {"COM65538", 1},
                                                   {"COM", 1},    {"COM7x", 7},  {"COMx7", 1}};
  for (const auto& [text, port] : ports) EXPECT_EQ(InstrPortFromSetting(text), port) << text;

  // A rate that no port could run at, and time-outs out of range.
  const std::pair<const char*, int32_t> rates[] = {
      {"12345", 19200}, {"0", 0}, {"57600", 57600}, {"-9600", 19200}};
  for (const auto& [text, rate] : rates) {
    ASSERT_TRUE(settings::IniWriteString(ini, "Instrument", "BaudRate", text));
    InstrReadSettings(ini);
    EXPECT_EQ(s.configuredBaud, rate) << text;
  }
  ASSERT_TRUE(settings::IniWriteString(ini, "Instrument", "ShortTimeout", "0"));
  ASSERT_TRUE(settings::IniWriteString(ini, "Instrument", "LongTimeout", "70000"));
  InstrReadSettings(ini);
  EXPECT_EQ(s.shortTimeout, 65535);
  EXPECT_EQ(s.longTimeout, 65535);

  // The key command's access number keeps four digits.
  const std::pair<const char*, int16_t> access[] = {
      {"4711", 4711}, {"999", 2580}, {"10000", 2580}, {"-1234", 2580}};
  for (const auto& [text, number] : access) {
    ASSERT_TRUE(settings::IniWriteString(ini, "Instrument", "KeyAccess", text));
    InstrReadSettings(ini);
    EXPECT_EQ(CntrlKeyAccessNumber(), number) << text;
  }
  CntrlKeyAccessNumber() = 1234;
  InstrWriteSettings(ini);
  CntrlKeyAccessNumber() = kDefaultKeyAccess;
  InstrReadSettings(ini);
  EXPECT_EQ(CntrlKeyAccessNumber(), 1234);
  CntrlKeyAccessNumber() = kDefaultKeyAccess;
}

}  // namespace
