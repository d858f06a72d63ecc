// The freedesktop Notify call on the session bus.
#include "platform/services/DbusNotifier.h"

#include <dbus/dbus.h>
#include <spdlog/spdlog.h>

#include <cstdint>

namespace marevo {

namespace {
// Shows a notification with one blocking Notify call over a private session-bus connection, which
// is opened on first use and kept while it stays connected. show() checks the retry time, gets the
// connection from connect(), builds the message and waits for the reply. A failed connection or
// call moves retryAfter_ five minutes ahead, and until then show() returns false at once. Both
// failures share warned_, so one line is logged until a call succeeds again.
constexpr const char* kService = "org.freedesktop.Notifications";
constexpr const char* kPath = "/org/freedesktop/Notifications";
constexpr const char* kInterface = "org.freedesktop.Notifications";
constexpr int kTimeoutMs = 2000;
constexpr auto kRetryAfter = std::chrono::minutes(5);
}  // namespace

DbusNotifier::DbusNotifier(std::string appName) : appName_(std::move(appName)) {}

DbusNotifier::~DbusNotifier() {
  if (bus_) {
    // libdbus wants a private connection closed before its last reference is dropped; unref alone
    // does not close it.
    dbus_connection_close(bus_);
    dbus_connection_unref(bus_);
  }
}

bool DbusNotifier::connect() {
  if (bus_ && dbus_connection_get_is_connected(bus_)) return true;
  // A connection that has dropped is still owned here, so it is closed and released before the
  // pointer is reused.
  if (bus_) {
    dbus_connection_close(bus_);
    dbus_connection_unref(bus_);
    bus_ = nullptr;
  }
  DBusError err;
  dbus_error_init(&err);
  // A private connection: the game owns it and closes it, whatever else in the process uses the bus.
  bus_ = dbus_bus_get_private(DBUS_BUS_SESSION, &err);
  if (!bus_) {
    if (!warned_) spdlog::info("[notifications] no session bus ({}); notifications are not shown", err.message ? err.message : "");
    warned_ = true;
    dbus_error_free(&err);
    return false;
  }
  // Connections from the bus helpers end the process on disconnect by default; without this line,
  // losing the session bus would close the game.
  dbus_connection_set_exit_on_disconnect(bus_, false);
  return true;
}

bool DbusNotifier::show(const std::string& title, const std::string& text, const std::string& icon) {
  if (std::chrono::steady_clock::now() < retryAfter_) return false;
  if (!connect()) {
    retryAfter_ = std::chrono::steady_clock::now() + kRetryAfter;
    return false;
  }
  DBusMessage* msg = dbus_message_new_method_call(kService, kPath, kInterface, "Notify");
  if (!msg) return false;
  // The append calls take the address of each value, for strings a pointer to the char pointer,
  // hence these named locals.
  const char* app = appName_.c_str();
  dbus_uint32_t replaces = 0;
  const char* iconName = icon.c_str();
  const char* summary = title.c_str();
  const char* body = text.c_str();
  dbus_int32_t timeout = -1;
  DBusMessageIter args, actions, hints;
  dbus_message_iter_init_append(msg, &args);
  bool ok = dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &app) &&
            dbus_message_iter_append_basic(&args, DBUS_TYPE_UINT32, &replaces) &&
            dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &iconName) &&
            dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &summary) &&
            dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &body);
  // Actions and hints are empty but still written, because Notify expects its arguments in a fixed
  // order and number.
  ok = ok && dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "s", &actions) &&
       dbus_message_iter_close_container(&args, &actions);
  ok = ok && dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "{sv}", &hints) &&
       dbus_message_iter_close_container(&args, &hints);
  ok = ok && dbus_message_iter_append_basic(&args, DBUS_TYPE_INT32, &timeout);
  // A message that could not be built leaves retryAfter_ alone, so the next notification tries
  // again at once.
  if (!ok) {
    dbus_message_unref(msg);
    return false;
  }
  DBusError err;
  dbus_error_init(&err);
  DBusMessage* reply = dbus_connection_send_with_reply_and_block(bus_, msg, kTimeoutMs, &err);
  dbus_message_unref(msg);
  if (!reply) {
    if (!warned_) spdlog::info("[notifications] the desktop shows no notifications ({})", err.message ? err.message : "");
    warned_ = true;
    dbus_error_free(&err);
    retryAfter_ = std::chrono::steady_clock::now() + kRetryAfter;
    return false;
  }
  dbus_message_unref(reply);
  warned_ = false;
  spdlog::debug("[notifications] shown: {}", text);
  return true;
}

}  // namespace marevo
