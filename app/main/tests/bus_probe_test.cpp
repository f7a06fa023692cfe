// The session bus asked before the toolkit starts: the sockets the bus
// library would try, and what the bounded wait on them gives for a bus that
// answers, one that takes the connection and stays silent, none at all, and
// a request to end that comes meanwhile.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

#include <QByteArray>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "main/automation/bus_probe.h"
#include "main/tests/silent_bus.h"
#include "zktest/private_bus.h"

namespace {

using zk::BusProbe;
using zk::ProbeSessionBus;
using zk::SessionBusSockets;
using namespace std::string_literals;

TEST(BusProbeTest, TheSocketsAreThoseTheBusLibraryWouldTryInItsOrder) {
  struct Case {
    const char* what;
    const char* address;
    std::vector<std::string> sockets;
  };
  const Case cases[] = {
      {"a path", "unix:path=/run/user/1000/bus", {"/run/user/1000/bus"}},
      {"the daemon's guid beside it", "unix:path=/tmp/dbus-AbC,guid=0123abcd", {"/tmp/dbus-AbC"}},
      {"an abstract name", "unix:guid=0a,abstract=/tmp/dbus-X", {"\0/tmp/dbus-X"s}},
      {"escapes", "unix:path=/tmp/a%20b%2Cc", {"/tmp/a b,c"}},
      {"each address in its order", "unix:path=/a;;unix:abstract=b", {"/a", "\0b"s}},
      {"up to an address of another kind", "unix:path=/a;tcp:host=localhost,port=4;unix:path=/b", {"/a"}},
      {"another kind first", "autolaunch:", {}},
      {"a server's listening address", "unix:tmpdir=/tmp;unix:path=/b", {"/b"}},
      {"a broken escape", "unix:path=/a%2", {}},
      {"no kind", "/run/user/1000/bus", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(SessionBusSockets(c.address, "/nowhere"), c.sockets) << c.what;
}

// Without an address the library takes the runtime folder's "bus" when it
// is the user's socket, and otherwise starts a bus on demand.
TEST(BusProbeTest, WithoutAnAddressTheRuntimeFoldersSocketIsTried) {
  QTemporaryDir runtime;
  const std::string folder = runtime.path().toStdString();
  EXPECT_TRUE(SessionBusSockets(nullptr, folder.c_str()).empty()) << "no socket there";
  {
    const zk::testing::SilentBus bus(runtime.filePath("bus"));
    ASSERT_TRUE(bus.listening());
    const std::vector<std::string> expected{folder + "/bus"};
    EXPECT_EQ(SessionBusSockets(nullptr, folder.c_str()), expected);
    EXPECT_EQ(SessionBusSockets("", folder.c_str()), expected);
  }
  EXPECT_TRUE(SessionBusSockets(nullptr, nullptr).empty());
}

// DBUS_SESSION_BUS_ADDRESS set for the object's life, and given back.
class SessionBusAddress {
 public:
  explicit SessionBusAddress(const QString& address)
      : had_(qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS")),
        old_(qgetenv("DBUS_SESSION_BUS_ADDRESS")) {
    qputenv("DBUS_SESSION_BUS_ADDRESS", address.toLocal8Bit());
  }
  ~SessionBusAddress() {
    if (had_)
      qputenv("DBUS_SESSION_BUS_ADDRESS", old_);
    else
      qunsetenv("DBUS_SESSION_BUS_ADDRESS");
  }
  SessionBusAddress(const SessionBusAddress&) = delete;
  SessionBusAddress& operator=(const SessionBusAddress&) = delete;

 private:
  bool had_;
  QByteArray old_;
};

// A socket pair whose reading end is readable: a request to end has come.
class EndRequested {
 public:
  EndRequested() {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds_) == 0)
      ready_ = ::write(fds_[0], "t", 1) == 1;
  }
  ~EndRequested() {
    ::close(fds_[0]);
    ::close(fds_[1]);
  }
  EndRequested(const EndRequested&) = delete;
  EndRequested& operator=(const EndRequested&) = delete;
  int fd() const { return ready_ ? fds_[1] : -1; }

 private:
  int fds_[2] = {-1, -1};
  bool ready_ = false;
};

// The probe waits `kBoundMs` at most: only a bus that took the connection
// and said nothing takes all of it, and a request to end ends it at once.
TEST(BusProbeTest, OnlyABusThatTakesTheConnectionAndSaysNothingIsSilent) {
  constexpr int kBoundMs = 1000;
  QTemporaryDir folder;
  const zk::testing::SilentBus silent(folder.filePath("silent"));
  ASSERT_TRUE(silent.listening());
  const zk::testing::SilentBus abstractSilent(folder.filePath("abstract"), true);
  ASSERT_TRUE(abstractSilent.listening());
  zk::test::PrivateBus daemon;
  ASSERT_FALSE(daemon.address().isEmpty()) << "no message bus daemon";
  const EndRequested end;
  ASSERT_GE(end.fd(), 0);
  struct Case {
    const char* what;
    QString address;
    int endFd;
    BusProbe probe;
  };
  const Case cases[] = {
      {"a bus that answers", daemon.address(), -1, BusProbe::kNotSilent},
      {"a silent bus", silent.address(), -1, BusProbe::kSilent},
      {"a silent bus at an abstract name", abstractSilent.address(), -1, BusProbe::kSilent},
      {"a silent bus after a missing one", "unix:path=" + folder.filePath("none") + ";" + silent.address(),
       -1, BusProbe::kSilent},
      {"no bus at the address", "unix:path=" + folder.filePath("none"), -1, BusProbe::kNotSilent},
      {"a request to end", silent.address(), end.fd(), BusProbe::kEnded},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const SessionBusAddress address(c.address);
    QElapsedTimer took;
    took.start();
    EXPECT_EQ(ProbeSessionBus(kBoundMs, c.endFd), c.probe);
    // Any other result came before the time was up.
    if (c.probe == BusProbe::kSilent) {
      EXPECT_GE(took.elapsed(), kBoundMs - 50);
    }
  }
}

}  // namespace
