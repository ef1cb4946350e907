/*
 * Keeps the pending notifications in memory in the order they were requested and writes the whole
 * list to one preferences string after each change. The text is a version line followed by one
 * line per entry, with five fields parted by tabs. Reading is all or nothing: one bad line refuses
 * the whole text, which is then kept under a second key while the schedule starts empty. For that
 * reason Add brings times, importances and texts within the reader's limits before it stores them.
 */
#include "app/desktop/NotificationSchedule.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "platform/DateTime.h"
#include "platform/Services.h"
#include "platform/TextPieces.h"
#include "shell/GameIds.h"

namespace brivell {

namespace {

// The reader wants exactly this line first, so changing it makes schedules already stored
// unreadable.
constexpr std::string_view VersionLine = "brivell-notifications 1";
// Counted in bytes, and used both for cutting and for reading: a lower value would refuse longer
// texts stored earlier.
constexpr size_t MaxTextLength = 1024;
constexpr size_t MaxChannelIdLength = 64;
constexpr int MinImportance = 0;
constexpr int MaxImportance = 5;

// Tabs and line breaks part fields and entries, so they must not appear raw in a text. The
// backslash is doubled so that a typed backslash followed by t does not come back as a tab.
void AppendEscaped(std::string& out, std::string_view text) {
    for (const char c : text) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                out += c;
        }
    }
}

std::optional<std::string> Unescaped(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\\') {
            out += c;
            continue;
        }
        // Steps on to the letter after the backslash; a backslash that ends the text has none and
        // refuses it.
        if (++i == text.size()) return std::nullopt;
        switch (text[i]) {
            case '\\':
                out += '\\';
                break;
            case 't':
                out += '\t';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            default:
                return std::nullopt;
        }
    }
    // Measured after unescaping: 1024 line breaks take 2048 bytes in the stored form and are still
    // accepted.
    if (out.size() > MaxTextLength) return std::nullopt;
    return out;
}

// Takes a field only if all of it is digits within lo and hi. "12x" fails because the parse stops
// before its end, a number too big for Int fails through the error code, and the check for a sign
// also refuses "-0", which the range would let through.
template <class Int>
std::optional<Int> Whole(std::string_view digits, Int lo, Int hi) {
    if (digits.empty() || digits.front() == '+' || digits.front() == '-') return std::nullopt;
    Int value{};
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
    if (value < lo || value > hi) return std::nullopt;
    return value;
}

bool IsChannelId(std::string_view id) {
    if (id.empty() || id.size() > MaxChannelIdLength) return false;
    return std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
}

std::optional<PendingNotification> ParseLine(std::string_view line) {
    const std::vector<std::string_view> fields = Split(line, '\t');
    // Tabs inside title and text are stored escaped, so any other count means a damaged line.
    if (fields.size() != 5) return std::nullopt;
    const auto ticks = Whole<int64_t>(fields[0], 0, DateTime::MaxTicks);
    const auto importance = Whole<int>(fields[1], MinImportance, MaxImportance);
    auto title = Unescaped(fields[3]);
    auto text = Unescaped(fields[4]);
    if (!ticks || !importance || !IsChannelId(fields[2]) || !title || !text) return std::nullopt;
    return PendingNotification{*ticks, *importance, std::string(fields[2]), std::move(*title),
                               std::move(*text)};
}

// Cut at a character boundary, so a cut text is still UTF-8.
std::string CutToLength(std::string text) {
    if (text.size() <= MaxTextLength) return text;
    size_t end = MaxTextLength;
    // Steps back while the first byte to be dropped is a UTF-8 continuation byte. With a
    // three-byte character starting at 1023, byte 1024 is a continuation, so end becomes 1023 and
    // the whole character goes.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    text.resize(end);
    return text;
}

// Within what ParseLine takes back, so that one odd request never makes the stored schedule
// unreadable, which would lose every notification in it.
PendingNotification Storable(PendingNotification n) {
    // A time below zero becomes 0 and is therefore due at once.
    n.fireUtcTicks = std::clamp<int64_t>(n.fireUtcTicks, 0, DateTime::MaxTicks);
    n.importance = std::clamp(n.importance, MinImportance, MaxImportance);
    n.title = CutToLength(std::move(n.title));
    n.text = CutToLength(std::move(n.text));
    return n;
}

}  // namespace

std::string ScheduleText(const std::vector<PendingNotification>& pending) {
    std::string out(VersionLine);
    for (const PendingNotification& n : pending) {
        // The break goes before each entry, so an empty schedule is the version line alone and no
        // text ends in an empty line.
        out += '\n';
        out += std::to_string(n.fireUtcTicks);
        out += '\t';
        out += std::to_string(n.importance);
        out += '\t';
        out += n.channelId;
        out += '\t';
        AppendEscaped(out, n.title);
        out += '\t';
        AppendEscaped(out, n.text);
    }
    return out;
}

std::optional<std::vector<PendingNotification>> ParseScheduleText(std::string_view text) {
    const std::vector<std::string_view> lines = Split(text, '\n');
    if (lines.front() != VersionLine) return std::nullopt;
    if (lines.size() - 1 > NotificationSchedule::MaxEntries) return std::nullopt;
    std::vector<PendingNotification> pending;
    for (size_t i = 1; i < lines.size(); ++i) {
        std::optional<PendingNotification> entry = ParseLine(lines[i]);
        if (!entry) return std::nullopt;
        pending.push_back(std::move(*entry));
    }
    return pending;
}

NotificationSchedule::NotificationSchedule(Prefs& prefs) : prefs_(prefs) {
    if (!prefs_.HasKey(prefkeys::NotificationSchedule)) return;
    const std::string stored = prefs_.GetString(prefkeys::NotificationSchedule);
    std::optional<std::vector<PendingNotification>> read = ParseScheduleText(stored);
    if (!read) {
        // Copied aside now because the next Store overwrites the original key.
        prefs_.SetString(prefkeys::UnreadableSchedule, stored);
        std::fprintf(stderr,
                     "brivell: the stored notification schedule could not be read; it is kept "
                     "under \"%s\" and no notification is pending\n",
                     std::string(prefkeys::UnreadableSchedule).c_str());
        return;
    }
    pending_ = std::move(*read);
}

void NotificationSchedule::Add(PendingNotification notification) {
    // Beyond the bound the oldest request gives way: the newest ones describe the game now.
    if (pending_.size() == MaxEntries) pending_.erase(pending_.begin());
    // The list never grows past MaxEntries, the most that ParseScheduleText reads back.
    pending_.push_back(Storable(std::move(notification)));
    Store();
}

void NotificationSchedule::Clear() {
    pending_.clear();
    Store();
}

std::vector<PendingNotification> NotificationSchedule::Due(int64_t nowUtcTicks) const {
    std::vector<PendingNotification> due;
    for (const PendingNotification& n : pending_) {
        // An entry whose time is exactly now counts as due.
        if (n.fireUtcTicks <= nowUtcTicks) due.push_back(n);
    }
    // The earliest comes first; the stable sort keeps entries with the same time in the order they
    // were requested.
    std::stable_sort(due.begin(), due.end(),
                     [](const auto& a, const auto& b) { return a.fireUtcTicks < b.fireUtcTicks; });
    return due;
}

// Looks the entry up by value, since Due hands out copies. Of several equal entries one goes per
// call, and an entry already gone causes no write.
void NotificationSchedule::Remove(const PendingNotification& shown) {
    const auto at = std::find(pending_.begin(), pending_.end(), shown);
    if (at == pending_.end()) return;
    pending_.erase(at);
    Store();
}

void NotificationSchedule::Store() {
    prefs_.SetString(prefkeys::NotificationSchedule, ScheduleText(pending_));
}

}  // namespace brivell
