// The program's hold on a serial port ends with its process, however the
// process ends: a run killed while connected must not lock out the next start.
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "pty.h"
#include "serial/serial_backend.h"

namespace {

// Root passes every exclusive-mode check of a terminal; the users this is
// about do not. The child that opens again gives that right up first.
bool dropAdminRight() {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct data[2]{};
  if (::syscall(SYS_capget, &header, data) != 0) return false;
  data[CAP_SYS_ADMIN / 32].effective &= ~(1u << (CAP_SYS_ADMIN % 32));
  return ::syscall(SYS_capset, &header, data) == 0;
}

// Opens the port in a child as an ordinary user would: 0 when it opened,
// else the errno the back end gave.
int openInChild(const std::string& path) {
  const pid_t child = ::fork();
  if (child == 0) {
    if (!dropAdminRight()) ::_exit(100);
    int error = 0;
    const int handle = zk::serial::systemBackend().open(path, &error);
    ::_exit(handle >= 0 ? 0 : error);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(PortHold, EndsWithAKilledProcessAndHoldsWhileItLives) {
  zk::sim::Pty pty;
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t holder = ::fork();
  ASSERT_GE(holder, 0);
  if (holder == 0) {
    int error = 0;
    const bool opened = zk::serial::systemBackend().open(pty.slavePath(), &error) >= 0;
    const char answer = opened ? 'y' : 'n';
    (void)!::write(ready[1], &answer, 1);
    for (;;) ::pause();
  }
  ::close(ready[1]);
  char answer = 0;
  ASSERT_EQ(::read(ready[0], &answer, 1), 1);
  ::close(ready[0]);
  ASSERT_EQ(answer, 'y');

  EXPECT_EQ(openInChild(pty.slavePath()), EBUSY);  // held while the holder lives

  ::kill(holder, SIGKILL);
  int status = 0;
  ::waitpid(holder, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(openInChild(pty.slavePath()), 0);
}

}  // namespace
