#pragma once

// The desktop's clock, random source and system services.

#include <cmath>
#include <filesystem>
#include <optional>
#include <random>
#include <utility>

#include "app/desktop/SaveExportFile.h"
#include "platform/Services.h"

namespace brivell {

// The ticks of a Unix time, held to the calendar of the game's date-times (0001-01-01 to
// 9999-12-31).
int64_t UtcTicksOfUnixTime(int64_t seconds, int64_t nanoseconds);

// The wall clock, held to that calendar too.
class SystemClock : public Clock {
public:
    DateTime Now() override;
    int64_t UtcOffsetTicks(int64_t utcTicks) override;
};

class DeviceRandom : public Random {
public:
    DeviceRandom() : generator_(std::random_device{}()) {}
    // Both ends can be drawn: the game's draws are uniform over [0, 1].
    float Value() override {
        return std::uniform_real_distribution<float>(0.0f, std::nextafter(1.0f, 2.0f))(generator_);
    }

private:
    std::mt19937 generator_;
};

class DesktopSystem : public System {
public:
    DesktopSystem();

    void OpenUrl(std::string_view url) override;
    void Quit() override { quitRequested_ = true; }
    void RestartGame() override { restartRequested_ = true; }
    void SetFrameRateLimit(int fps) override { frameRateLimit_ = fps; }
    int QualityLevel() const override { return qualityLevel_; }
    void SetQualityLevel(int level) override { qualityLevel_ = level; }
    std::vector<std::string> QualityNames() const override;
    float MasterVolume() const override { return masterVolume_; }
    void SetMasterVolume(float volume) override { masterVolume_ = volume; }
    char DecimalSeparator() const override { return decimalSeparator_; }
    std::vector<StartupNotice> StartupNotices() const override { return startupNotices_; }
    void AddStartupNotice(StartupNotice notice) { startupNotices_.push_back(notice); }
    bool KeepsRecordFiles() const override { return recordFiles_.has_value(); }
    std::string WriteRecordFile(std::string_view record) override;
    RecordFileRead ReadRecordFile() override;
    // Saved games are moved as files of the data folder's exports/, named by the clock's date.
    void KeepRecordFilesIn(const std::filesystem::path& dataDir, Clock& clock);

    bool quitRequested() const { return quitRequested_; }
    // True once for each request: the main loop then builds the game anew.
    bool TakeRestartRequest() { return std::exchange(restartRequested_, false); }
    int frameRateLimit() const { return frameRateLimit_; }

private:
    bool quitRequested_ = false;
    bool restartRequested_ = false;
    int frameRateLimit_ = 60;
    int qualityLevel_ = 2;
    float masterVolume_ = 1;
    char decimalSeparator_ = '.';
    std::vector<StartupNotice> startupNotices_;
    std::optional<SaveExportFile> recordFiles_;
    Clock* clock_ = nullptr;
};

// Debug lines go to stderr when asked for, and nowhere otherwise.
class StderrLog : public DebugLog {
public:
    explicit StderrLog(bool enabled) : enabled_(enabled) {}
    void Write(std::string_view line) override;

private:
    bool enabled_;
};

// Only http and https addresses without control characters are opened for the player.
bool IsWebAddress(std::string_view url);

}  // namespace brivell
