// The notification queue's tables, scheduling, cancelling and delivery.
#include "platform/services/LocalNotificationQueue.h"

#include <spdlog/spdlog.h>

#include <chrono>

#include "platform/services/DesktopNotifier.h"
#include "platform/services/ServiceFiles.h"
#include "platform/storage/SafeFile.h"
#include "platform/storage/SqliteDatabase.h"

namespace marevo {

namespace {

// Keeps notifications in a SQLite table from the moment they are sent until they are shown or
// cancelled. send inserts a row and returns its row id; pending reads the rows in fire order, and
// deliverDue walks that list, shows what is due and deletes each shown row through cancel. When
// the database could not be opened, db_ stays null and the methods that use the tables return
// early with 0, an empty list or no effect. The injected clock decides what is due, so it must
// count the same seconds as the fire times.
constexpr std::size_t kMaxText = 1024;
constexpr std::int64_t kMaxQueued = 1000;

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS channels (id TEXT PRIMARY KEY, name TEXT NOT NULL, description TEXT NOT NULL, "
    "importance INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS notifications (id INTEGER PRIMARY KEY AUTOINCREMENT, title TEXT NOT NULL, "
    "text TEXT NOT NULL, small_icon TEXT NOT NULL, large_icon TEXT NOT NULL, channel TEXT NOT NULL, "
    "fire_time INTEGER NOT NULL);";

// Preparing is enough to prove that the table and its columns exist, because SQLite resolves the
// names while compiling. The statement is never stepped, so an empty table passes.
bool hasSchema(SqliteDatabase& db) {
  auto s = db.prepare("SELECT id, title, text, small_icon, large_icon, channel, fire_time FROM notifications LIMIT 1");
  return s.valid();
}

}  // namespace

LocalNotificationQueue::LocalNotificationQueue(const std::filesystem::path& file, DesktopNotifier* notifier,
                                               std::function<std::int64_t()> clock)
    : notifier_(notifier), clock_(std::move(clock)) {
  std::string error;
  ServiceFiles::makePrivateFolder(file.parent_path());
  SqliteDatabase::Recovery recovery;
  // The empty backup path means there is nothing to restore from, so a damaged queue is set aside
  // and replaced by an empty one.
  db_ = SqliteDatabase::openChecked(file, {}, kSchema, hasSchema, &recovery, &error);
  if (recovery.movedAside)
    spdlog::error("[notifications] {} was damaged; kept as {}, the queue starts empty", file.string(),
                  recovery.keptAs.string());
  if (!db_) {
    spdlog::error("[notifications] no notification queue: {}", error);
    return;
  }
  // The queue is the player's own: readable by nobody else.
  for (const char* suffix : {"", "-wal", "-shm"})
    if (std::filesystem::exists(file.string() + suffix)) SafeFile::makePrivateFile(file.string() + suffix);
  // A read-only database still counts as ready: pending can list it, while an insert fails and
  // makes send return 0.
  if (recovery.readOnly) spdlog::warn("[notifications] {} cannot be written; nothing new is scheduled", file.string());
}

LocalNotificationQueue::~LocalNotificationQueue() = default;

std::int64_t LocalNotificationQueue::now() const {
  if (clock_) return clock_();
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

void LocalNotificationQueue::registerChannel(const NotificationChannel& channel) {
  if (!ready()) return;
  // REPLACE works on the primary key, so registering a known id again updates its name,
  // description and importance instead of failing.
  db_->prepare("INSERT OR REPLACE INTO channels (id, name, description, importance) VALUES (?, ?, ?, ?)")
      .bind(1, std::string_view(channel.id))
      .bind(2, std::string_view(channel.name))
      .bind(3, std::string_view(channel.description))
      .bind(4, static_cast<std::int64_t>(channel.importance))
      .step();
}

int LocalNotificationQueue::send(const LocalNotification& n) {
  if (!ready()) return 0;
  // size() counts bytes, not letters: a title of 600 two-byte letters is 1200 bytes and is
  // refused, while exactly 1024 bytes passes.
  if (n.title.size() > kMaxText || n.text.size() > kMaxText) {
    spdlog::warn("[notifications] a notification with a text of over {} bytes was refused", kMaxText);
    return 0;
  }
  auto count = db_->prepare("SELECT COUNT(*) FROM notifications");
  // With 999 rows present the 1000th notification is still accepted; the next one is refused until
  // a row leaves the queue.
  if (count.step() && count.columnInt64(0) >= kMaxQueued) {
    spdlog::warn("[notifications] {} notifications are queued already; this one was refused", kMaxQueued);
    return 0;
  }
  auto insert = db_->prepare(
      "INSERT INTO notifications (title, text, small_icon, large_icon, channel, fire_time) VALUES (?, ?, ?, ?, ?, ?)");
  insert.bind(1, std::string_view(n.title))
      .bind(2, std::string_view(n.text))
      .bind(3, std::string_view(n.smallIcon))
      .bind(4, std::string_view(n.largeIcon))
      .bind(5, std::string_view(n.channel))
      .bind(6, n.fireTime);
  insert.step();
  // step returns false after a successful INSERT too, since that yields no row, so only ok() tells
  // whether it failed.
  if (!insert.ok()) {
    spdlog::warn("[notifications] could not schedule: {}", db_->lastError());
    return 0;
  }
  // AUTOINCREMENT hands out ids from 1 upwards and does not reuse them, which leaves 0 free to
  // mean failure.
  auto id = db_->prepare("SELECT last_insert_rowid()");
  return id.step() ? static_cast<int>(id.columnInt64(0)) : 0;
}

void LocalNotificationQueue::cancel(int id) {
  if (!ready()) return;
  db_->prepare("DELETE FROM notifications WHERE id = ?").bind(1, static_cast<std::int64_t>(id)).step();
}

std::vector<LocalNotificationQueue::Pending> LocalNotificationQueue::pending() const {
  std::vector<Pending> out;
  if (!ready()) return out;
  auto s = db_->prepare(
      "SELECT id, title, text, small_icon, large_icon, channel, fire_time FROM notifications ORDER BY fire_time, id");
  while (s.step()) {
    Pending p;
    p.id = static_cast<int>(s.columnInt64(0));
    p.notification.title = s.columnText(1);
    p.notification.text = s.columnText(2);
    p.notification.smallIcon = s.columnText(3);
    p.notification.largeIcon = s.columnText(4);
    p.notification.channel = s.columnText(5);
    p.notification.fireTime = s.columnInt64(6);
    out.push_back(std::move(p));
  }
  return out;
}

int LocalNotificationQueue::deliverDue() {
  int shown = 0;
  if (!notifier_) return 0;
  DesktopNotifier& notifier = *notifier_;
  const std::int64_t t = now();
  for (const Pending& p : pending()) {
    // The list is sorted by fire time, so the first future entry ends the pass: at t = 100, fire
    // times 90, 100 and 130 show the first two.
    if (p.notification.fireTime > t) break;
    // The desktop names icons by theme; ours stand for the game's own.
    if (!notifier.show(p.notification.title, p.notification.text, "applications-games")) break;
    // The row goes only after it was shown, so a refused one and those behind it wait for the next
    // call. pending returned a separate list, so deleting rows does not disturb this loop.
    cancel(p.id);
    ++shown;
  }
  if (shown) spdlog::info("[notifications] {} notification(s) delivered", shown);
  return shown;
}

}  // namespace marevo
