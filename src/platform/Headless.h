/*
 * Stands in for the device services with objects held in memory, so that the game can run where
 * there is no phone. Inputs such as the time, the random draws and the walk direction are plain
 * fields or queues that the running program sets; outputs such as log lines, opened links and
 * notifications are kept for it to read back. HeadlessPlatform owns one of each and bundles them
 * into the Platform that game code receives.
 */
#pragma once

// Service implementations without a device: for tests, tools and the headless program.

#include <deque>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "platform/Services.h"

namespace brivell {

class FakeClock : public Clock {
public:
    // Time stands still until Advance is called or this field is assigned, so results do not
    // depend on how long a run takes.
    DateTime now = DateTime::FromParts(2024, 1, 1, 12, 0, 0, DateKind::Local);
    int64_t offsetTicks = 0;

    DateTime Now() override { return now; }
    // The same offset holds for every instant, so there are no daylight saving changes.
    int64_t UtcOffsetTicks(int64_t) override { return offsetTicks; }
    // AddSeconds rounds to whole milliseconds: 0.0004 s is 0.4 ms and moves nothing.
    void Advance(double seconds) { now = now.AddSeconds(seconds); }
    void SetOffsetHours(double hours) {
        // Cut to whole seconds before scaling to ticks: 5.5 hours gives 19,800 s, or
        // 198,000,000,000 ticks. `now` keeps its reading; only its conversion to and from UTC
        // shifts.
        offsetTicks = static_cast<int64_t>(hours * 3600.0) * DateTime::TicksPerSecond;
    }
};

// Draws come from the queue while it lasts, then from a seeded generator.
class ScriptedRandom : public Random {
public:
    // The fixed default seed makes the generator's sequence the same in every run.
    explicit ScriptedRandom(unsigned seed = 12345) : generator_(seed) {}
    void Push(float draw) { queue_.push_back(draw); }
    // Appended in list order, behind draws that are still waiting.
    void Push(std::initializer_list<float> draws) { queue_.insert(queue_.end(), draws); }
    size_t Pending() const { return queue_.size(); }
    float Value() override;

private:
    std::deque<float> queue_;
    std::mt19937 generator_;
};

class MemoryPrefs : public Prefs {
public:
    int GetInt(std::string_view key, int fallback = 0) const override;
    void SetInt(std::string_view key, int value) override;
    std::string GetString(std::string_view key, std::string_view fallback = "") const override;
    void SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    void SetStringAndInt(std::string_view stringKey, std::string_view value,
                         std::string_view intKey, int intValue) override;
    bool StorageWorks() const override { return storageWorks; }

    // False plays a device whose storage takes no writes; the values still live in memory.
    bool storageWorks = true;

private:
    // std::less<> lets a string_view key be looked up without building a std::string first.
    std::map<std::string, int, std::less<>> ints_;
    std::map<std::string, std::string, std::less<>> strings_;
};

class RecordingNotifications : public Notifications {
public:
    std::vector<NotificationChannel> channels;     // every registration, in order
    std::vector<ScheduledNotification> scheduled;  // what is scheduled now
    int cancelAllScheduledCalls = 0;
    int cancelAllShownCalls = 0;

    void RegisterChannel(const NotificationChannel& channel) override;
    int Schedule(const ScheduledNotification& notification) override;
    void CancelAllScheduled() override;
    // Only counted; `channels` and `scheduled` stay as they are.
    void CancelAllShown() override { ++cancelAllShownCalls; }

private:
    int nextId_ = 1;
};

class RecordingLog : public DebugLog {
public:
    std::vector<std::string> lines;
    // Copies the text, so the caller's buffer may go once the call returns.
    void Write(std::string_view line) override { lines.emplace_back(line); }
};

class RecordingSystem : public System {
public:
    std::vector<std::string> openedUrls;
    bool quitRequested = false;
    bool restartRequested = false;  // whoever runs the scene builds it anew and clears this
    int frameRateLimit = -1;
    int qualityLevel = 2;
    std::vector<std::string> qualityNames{"Lowest", "Low", "Medium", "High", "Higher", "Highest"};
    float masterVolume = 1;
    char decimalSeparator = '.';
    std::vector<StartupNotice> startupNotices;
    bool keepsDataInBrowser = false;

    void OpenUrl(std::string_view url) override { openedUrls.emplace_back(url); }
    // Just raises the flag and returns, so the code after the call still runs; stopping is up to
    // whoever reads it.
    void Quit() override { quitRequested = true; }
    void RestartGame() override { restartRequested = true; }
    void SetFrameRateLimit(int fps) override { frameRateLimit = fps; }
    int QualityLevel() const override { return qualityLevel; }
    // Stored as given, without a check against qualityNames.
    void SetQualityLevel(int level) override { qualityLevel = level; }
    std::vector<std::string> QualityNames() const override { return qualityNames; }
    float MasterVolume() const override { return masterVolume; }
    void SetMasterVolume(float volume) override { masterVolume = volume; }
    char DecimalSeparator() const override { return decimalSeparator; }
    std::vector<StartupNotice> StartupNotices() const override { return startupNotices; }
    bool KeepsDataInBrowser() const override { return keepsDataInBrowser; }
};

class ScriptedInput : public Input {
public:
    // Stays as set until changed, so a single press has to be cleared by whoever set it.
    bool backPressed = false;
    Vec3 walkDirection;
    bool BackPressed() const override { return backPressed; }
    Vec3 WalkDirection() const override { return walkDirection; }
};

struct HeadlessPlatform {
    FakeClock clock;
    ScriptedRandom random;
    MemoryPrefs prefs;
    RecordingNotifications notifications;
    RecordingLog log;
    RecordingSystem system;
    ScriptedInput input;

    Platform& platform() { return platform_; }

private:
    // Declared after the services because members are built in declaration order and this one is
    // built from them.
    Platform platform_{clock, random, prefs, notifications, log, system, input};
};

}  // namespace brivell
