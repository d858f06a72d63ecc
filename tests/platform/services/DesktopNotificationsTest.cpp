// Desktop notifications on a real session bus: the test starts its own bus daemon and a small
// notification service on it, and checks that a due notification reaches it, from the running
// game's queue and from `marevo --deliver-notifications`; without a bus or a service, nothing fails
// and the notification waits.
#include <gtest/gtest.h>

#include <dbus/dbus.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/services/DbusNotifier.h"
#include "platform/services/LocalNotificationQueue.h"
#include "support/GameProcess.h"
#include "support/TempDir.h"

namespace marevo::test {
namespace {

// A session bus of the test's own, ended with the test.
class SessionBus {
 public:
  // Blocks until the daemon has printed its address line, so a non-empty address means the bus can
  // be connected to. If the program cannot be started, the child exits, the pipe reaches its end
  // and the address stays empty, which the tests take as a reason to skip.
  SessionBus() {
    int out[2];
    if (pipe(out) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(out[1], STDOUT_FILENO);
      close(out[0]);
      close(out[1]);
      // Its own remarks (limits it may not raise as a test user) are not the test's.
      const int quiet = open("/dev/null", O_WRONLY);
      if (quiet >= 0) dup2(quiet, STDERR_FILENO);
      // The address goes to descriptor 1, which is now the pipe. With --nofork the daemon keeps
      // the child's process id, so the destructor signals the right process.
      execlp("dbus-daemon", "dbus-daemon", "--session", "--nofork", "--print-address=1", static_cast<char*>(nullptr));
      // _exit leaves without running the exit handlers or flushing the stdio buffers copied from
      // the test process.
      _exit(127);
    }
    // The parent must drop its own write end, or the read below would never see the end of the
    // pipe when the child dies without printing.
    close(out[1]);
    char c = 0;
    while (read(out[0], &c, 1) == 1 && c != '\n') address_ += c;
    close(out[0]);
  }
  ~SessionBus() {
    // After a failed fork pid_ is -1, and kill(-1) would signal every process the user may signal.
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  const std::string& address() const { return address_; }

 private:
  pid_t pid_ = -1;
  std::string address_;
};

// Owns org.freedesktop.Notifications on the bus and records every Notify call.
class NotificationDaemon {
 public:
  struct Shown {
    std::string app, summary, body;
  };

  // Connects, registers and takes the name, in that order, since a bus accepts requests only from
  // registered connections. On failure ready_ stays false and no thread starts; a connection
  // already opened is left to the destructor.
  explicit NotificationDaemon(const std::string& address) {
    DBusError err;
    dbus_error_init(&err);
    // A private connection may be closed by its owner, as the destructor does; a shared one may
    // not.
    conn_ = dbus_connection_open_private(address.c_str(), &err);
    if (!conn_ || !dbus_bus_register(conn_, &err) ||
        dbus_bus_request_name(conn_, "org.freedesktop.Notifications", DBUS_NAME_FLAG_DO_NOT_QUEUE, &err) !=
            DBUS_REQUEST_NAME_REPLY_PRIMARY_OWNER) {
      dbus_error_free(&err);
      return;
    }
    ready_ = true;
    thread_ = std::thread([this] { serve(); });
  }
  // The thread uses conn_, so it has to be joined before the connection is closed. It notices
  // stop_ within about 20 ms when the bus is quiet.
  ~NotificationDaemon() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (conn_) {
      dbus_connection_close(conn_);
      dbus_connection_unref(conn_);
    }
  }
  bool ready() const { return ready_; }
  // Returns a copy made under the lock, so a test can look through it while the service thread
  // goes on recording.
  std::vector<Shown> shown() {
    std::lock_guard<std::mutex> lock(mutex_);
    return shown_;
  }

 private:
  void serve() {
    while (!stop_) {
      // The 20 ms limit lets the loop look at stop_ again even when nothing arrives.
      dbus_connection_read_write(conn_, 20);
      while (DBusMessage* msg = dbus_connection_pop_message(conn_)) {
        // Other messages, such as the bus's own signals, are taken off the queue and dropped
        // without an answer.
        if (dbus_message_is_method_call(msg, "org.freedesktop.Notifications", "Notify")) {
          const char *app = nullptr, *icon = nullptr, *summary = nullptr, *body = nullptr;
          dbus_uint32_t replaces = 0;
          DBusError err;
          dbus_error_init(&err);
          // Reads just the leading five arguments of Notify; those after the body are left unread.
          // The strings point into msg, so they are copied into shown_ before msg is released.
          if (dbus_message_get_args(msg, &err, DBUS_TYPE_STRING, &app, DBUS_TYPE_UINT32, &replaces, DBUS_TYPE_STRING,
                                    &icon, DBUS_TYPE_STRING, &summary, DBUS_TYPE_STRING, &body, DBUS_TYPE_INVALID)) {
            std::lock_guard<std::mutex> lock(mutex_);
            shown_.push_back({app, summary, body});
          }
          dbus_error_free(&err);
          // The call is recorded before it is answered, so a sender that waits for the reply finds
          // its entry in shown(). The id is the number recorded so far: 1 for the first
          // notification.
          DBusMessage* reply = dbus_message_new_method_return(msg);
          dbus_uint32_t id = static_cast<dbus_uint32_t>(shown_.size());
          dbus_message_append_args(reply, DBUS_TYPE_UINT32, &id, DBUS_TYPE_INVALID);
          dbus_connection_send(conn_, reply, nullptr);
          dbus_connection_flush(conn_);
          dbus_message_unref(reply);
        }
        dbus_message_unref(msg);
      }
    }
  }

  DBusConnection* conn_ = nullptr;
  bool ready_ = false;
  std::atomic<bool> stop_{false};
  std::thread thread_;
  std::mutex mutex_;
  std::vector<Shown> shown_;
};

LocalNotification reminder(std::int64_t fireTime) {
  LocalNotification n;
  n.title = "Marevo";
  n.text = "You have quests available!";
  n.smallIcon = "icon_0";
  n.largeIcon = "icon_1";
  n.channel = "0";
  n.fireTime = fireTime;
  return n;
}

// Wall-clock seconds, for the test that starts the game as a process of its own, where no test
// clock can be passed in.
std::int64_t nowSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// The tests point the process-wide bus address at their own buses, so the fixture saves the old
// value and puts it back. hadAddress_ tells a variable that was unset from one that was set but
// empty.
class DesktopNotifications : public ::testing::Test {
 protected:
  void SetUp() override {
    // libdbus is used from the test's thread and the service's thread at once, so its locking must
    // be set up before either connects.
    dbus_threads_init_default();
    const char* old = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (old) saved_ = old;
    hadAddress_ = old != nullptr;
  }
  void TearDown() override {
    if (hadAddress_) setenv("DBUS_SESSION_BUS_ADDRESS", saved_.c_str(), 1);
    else unsetenv("DBUS_SESSION_BUS_ADDRESS");
  }
  std::string saved_;
  bool hadAddress_ = false;
};

TEST_F(DesktopNotifications, ADueNotificationReachesTheDesktopAndOnlyThen) {
  SessionBus bus;
  if (bus.address().empty()) GTEST_SKIP() << "no dbus-daemon";
  setenv("DBUS_SESSION_BUS_ADDRESS", bus.address().c_str(), 1);
  // Declared after the bus and so destroyed before it: the service closes its connection while the
  // bus still runs.
  NotificationDaemon daemon(bus.address());
  ASSERT_TRUE(daemon.ready());
  TempDir dir;
  std::int64_t clock = 1000;
  DbusNotifier notifier;
  // The queue reads the time through a reference to clock, so adding to clock makes two hours pass
  // without waiting. The reminder is for 8200: nothing is due at 1000, and it is due once the
  // clock reads exactly 8200.
  LocalNotificationQueue queue(dir / "notifications.sqlite", &notifier, [&clock] { return clock; });
  queue.send(reminder(1000 + 7200));
  EXPECT_EQ(queue.deliverDue(), 0) << "not due yet";
  EXPECT_TRUE(daemon.shown().empty());
  clock += 7200;
  EXPECT_EQ(queue.deliverDue(), 1);
  const auto shown = daemon.shown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].app, "Marevo");
  EXPECT_EQ(shown[0].summary, "Marevo");
  EXPECT_EQ(shown[0].body, "You have quests available!");
  EXPECT_TRUE(queue.pending().empty()) << "a shown notification leaves the queue";
}

TEST_F(DesktopNotifications, TheGameDeliversWhatIsDueWhenItIsNotRunning) {
  SessionBus bus;
  if (bus.address().empty()) GTEST_SKIP() << "no dbus-daemon";
  NotificationDaemon daemon(bus.address());
  ASSERT_TRUE(daemon.ready());
  TempDir dir;
  {
    // This queue lives in its own block so that it is closed before the game opens the same
    // database.
    LocalNotificationQueue queue(dir / "profile" / "notifications.sqlite");
    // A minute past and an hour ahead leave enough room that a slow start of the game cannot
    // change which one is due.
    queue.send(reminder(nowSeconds() - 60));
    queue.send(reminder(nowSeconds() + 3600));
  }
  // The game is given no bus address on its command line; it takes this one from the environment
  // it inherits.
  setenv("DBUS_SESSION_BUS_ADDRESS", bus.address().c_str(), 1);
  const auto [status, out, err] =
      test::GameProcess::run({"--deliver-notifications", "--profile", (dir / "profile").string()});
  EXPECT_EQ(status, 0);
  EXPECT_NE(out.find("1 notification(s) delivered"), std::string::npos) << out;
  ASSERT_EQ(daemon.shown().size(), 1u);
  EXPECT_EQ(daemon.shown()[0].body, "You have quests available!");
  EXPECT_EQ(LocalNotificationQueue(dir / "profile" / "notifications.sqlite").pending().size(), 1u)
      << "the later one still waits";
}

TEST_F(DesktopNotifications, WithoutABusOrAServiceNothingFailsAndTheNotificationWaits) {
  SessionBus bus;  // a bus nobody serves notifications on
  struct Case {
    std::string address;
    const char* what;
  };
  TempDir dir;
  for (const Case& c : {Case{"unix:path=" + (dir / "no-bus").string(), "no bus"}, Case{bus.address(), "no service"}}) {
    // Without a dbus-daemon only the second case drops out; the one with no bus needs no daemon.
    if (c.address.empty()) continue;
    setenv("DBUS_SESSION_BUS_ADDRESS", c.address.c_str(), 1);
    DbusNotifier notifier;
    LocalNotificationQueue queue(dir / "notifications.sqlite", &notifier, [] { return std::int64_t{5000}; });
    // Due at 10 with the clock at 5000, so a count of 0 can only mean that the delivery failed.
    queue.send(reminder(10));
    EXPECT_EQ(queue.deliverDue(), 0) << c.what;
    EXPECT_EQ(queue.pending().size(), 1u) << c.what << ": kept for the next try";
    // Both cases use the same database file, so a leftover would make the second case count two
    // pending.
    for (const auto& p : queue.pending()) queue.cancel(p.id);
  }
  setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + (dir / "no-bus").string()).c_str(), 1);
  // Nothing was queued in this profile: the command must still exit with 0 and report 0 when no
  // bus answers.
  const auto [status, out, err] =
      test::GameProcess::run({"--deliver-notifications", "--profile", (dir / "profile").string()});
  EXPECT_EQ(status, 0);
  EXPECT_NE(out.find("0 notification(s) delivered"), std::string::npos) << out;
}

}  // namespace
}  // namespace marevo::test
