/*
 * Answers service calls from plain memory: random draws come from a queue first, preferences live
 * in two maps, and notifications are kept in lists that the caller can inspect.
 */
#include "platform/Headless.h"

namespace brivell {

float ScriptedRandom::Value() {
    // The generator does not advance while queued draws last. Its own draws run from 0 up to but
    // not including 1; a queued one is returned as it was pushed.
    if (queue_.empty()) return std::uniform_real_distribution<float>(0.0f, 1.0f)(generator_);
    const float draw = queue_.front();
    queue_.pop_front();
    return draw;
}

int MemoryPrefs::GetInt(std::string_view key, int fallback) const {
    auto it = ints_.find(key);
    return it == ints_.end() ? fallback : it->second;
}

void MemoryPrefs::SetInt(std::string_view key, int value) {
    // A key holds one type at a time: once a string is stored under it, GetInt gives the fallback,
    // and the reverse.
    strings_.erase(std::string(key));
    ints_.insert_or_assign(std::string(key), value);
}

std::string MemoryPrefs::GetString(std::string_view key, std::string_view fallback) const {
    auto it = strings_.find(key);
    return it == strings_.end() ? std::string(fallback) : it->second;
}

void MemoryPrefs::SetString(std::string_view key, std::string_view value) {
    ints_.erase(std::string(key));
    strings_.insert_or_assign(std::string(key), std::string(value));
}

bool MemoryPrefs::HasKey(std::string_view key) const {
    return ints_.contains(key) || strings_.contains(key);
}

void MemoryPrefs::DeleteKey(std::string_view key) {
    ints_.erase(std::string(key));
    strings_.erase(std::string(key));
}

void MemoryPrefs::DeleteAll() {
    ints_.clear();
    strings_.clear();
}

void MemoryPrefs::SetStringAndInt(std::string_view stringKey, std::string_view value,
                                  std::string_view intKey, int intValue) {
    SetString(stringKey, value);
    // Written last, so the integer is what stays if both keys are the same.
    SetInt(intKey, intValue);
}

void RecordingNotifications::RegisterChannel(const NotificationChannel& channel) {
    channels.push_back(channel);
}

int RecordingNotifications::Schedule(const ScheduledNotification& notification) {
    scheduled.push_back(notification);
    // Ids count up from 1 and go on after CancelAllScheduled, so a cancelled notification's id is
    // not handed out again.
    return nextId_++;
}

void RecordingNotifications::CancelAllScheduled() {
    ++cancelAllScheduledCalls;
    scheduled.clear();
}

}  // namespace brivell
