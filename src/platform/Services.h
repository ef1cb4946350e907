#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/DateTime.h"
#include "platform/Values.h"

namespace brivell {

class Clock {
public:
    virtual ~Clock() = default;
    // The local wall-clock time, kind local.
    virtual DateTime Now() = 0;
    // The local zone's offset from UTC, in ticks, at the given UTC instant.
    virtual int64_t UtcOffsetTicks(int64_t utcTicks) = 0;
};

// One uniform source. Every call takes exactly one draw.
class Random {
public:
    virtual ~Random() = default;
    // 0 to 1, both ends included.
    virtual float Value() = 0;
    // lo to hi, both ends included.
    float Range(float lo, float hi);
    // lo + floor(Value() x (hi - lo)), never more than hi - 1; lo when hi <= lo.
    int Range(int lo, int hiExclusive);
};

// Integers and strings by key. Reads come from memory; writes go through to storage.
class Prefs {
public:
    virtual ~Prefs() = default;
    virtual int GetInt(std::string_view key, int fallback = 0) const = 0;
    virtual void SetInt(std::string_view key, int value) = 0;
    virtual std::string GetString(std::string_view key, std::string_view fallback = "") const = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual bool HasKey(std::string_view key) const = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;
    // A string and an integer in one durable transaction: after a crash both are new or both
    // are old. The save record and its "saveLocated" mark are written together this way.
    virtual void SetStringAndInt(std::string_view stringKey, std::string_view value,
                                 std::string_view intKey, int intValue) = 0;
    // False while writes do not reach storage (a full disk, a read-only folder); the values
    // live on in memory and reach storage with the next write that works.
    virtual bool StorageWorks() const { return true; }
};

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    int importance = 3;            // 0 none, 2 low, 3 default, 4 high
    int lockScreenVisibility = 0;  // -1 secret, 0 private, 1 public
};

struct ScheduledNotification {
    std::string channelId;
    std::string title;
    std::string text;
    std::string smallIcon;
    std::string largeIcon;
    DateTime fireTime;
};

class Notifications {
public:
    virtual ~Notifications() = default;
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    // Returns the service's identifier of the notification.
    virtual int Schedule(const ScheduledNotification& notification) = 0;
    virtual void CancelAllScheduled() = 0;
    virtual void CancelAllShown() = 0;
};

class DebugLog {
public:
    virtual ~DebugLog() = default;
    virtual void Write(std::string_view line) = 0;
};

// What the platform found at start that the game tells the player.
enum class StartupNotice {
    // The stored preferences (settings and save) could not be read: they were kept aside, and
    // the game starts afresh.
    SettingsKeptAside,
};

// A saved game read back from a file of the player's.
struct RecordFileRead {
    enum class Fault { None, NoFile, TooLarge };
    Fault fault = Fault::NoFile;
    std::string text;
    std::string path;
};

class System {
public:
    virtual ~System() = default;
    // Opens an http or https address in the browser; anything else is refused.
    virtual void OpenUrl(std::string_view url) = 0;
    virtual void Quit() = 0;
    // Asks the program to build the game anew from the stored preferences once this frame is
    // over, as at a start: an imported save takes effect this way.
    virtual void RestartGame() = 0;
    virtual void SetFrameRateLimit(int framesPerSecond) = 0;
    virtual int QualityLevel() const = 0;
    virtual void SetQualityLevel(int level) = 0;
    virtual std::vector<std::string> QualityNames() const = 0;
    virtual float MasterVolume() const = 0;
    virtual void SetMasterVolume(float volume) = 0;
    virtual char DecimalSeparator() const = 0;
    // Each to be told once, when the game is up.
    virtual std::vector<StartupNotice> StartupNotices() const { return {}; }
    // The game's data lives in a browser's storage for the site, not in a folder on a disk: the
    // storage notices speak of that.
    virtual bool KeepsDataInBrowser() const { return false; }
    // Saved games can be moved as files the game writes and reads itself (the desktop's
    // exports/); the browser's page has file buttons of its own.
    virtual bool KeepsRecordFiles() const { return false; }
    // The new file's path, shown to the player; empty where it could not be written.
    virtual std::string WriteRecordFile(std::string_view /*record*/) { return {}; }
    virtual RecordFileRead ReadRecordFile() { return {}; }
};

class Input {
public:
    virtual ~Input() = default;
    // True during the one frame in which the back key went down.
    virtual bool BackPressed() const = 0;
    // The direction the player is asked to walk, each axis -1 to 1; zero when standing.
    virtual Vec3 WalkDirection() const = 0;
};

struct Platform {
    Clock& clock;
    Random& random;
    Prefs& prefs;
    Notifications& notifications;
    DebugLog& log;
    System& system;
    Input& input;
};

}  // namespace brivell
