#include "file_version.h"

#include <time.h>

namespace file_version {

namespace {

// As long as a change may keep a file's stamp: a few ticks of the file system's clock, with room.
constexpr qint64 kRacyWindowNs = 100'000'000;

qint64 NowNs() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

}  // namespace

std::optional<Version> BeforeRead(const QString& path) {
    const qint64 now = NowNs();
    const std::optional<file_read::Stamp> stamp = file_read::StampOf(path);
    if (!stamp) return std::nullopt;
    return Version{*stamp, now};
}

bool Current(const std::optional<Version>& seen, const QString& path) {
    if (!seen || seen->stamp.modifiedNs + kRacyWindowNs >= seen->readAtNs) return false;
    const std::optional<file_read::Stamp> stamp = file_read::StampOf(path);
    return stamp && *stamp == seen->stamp;
}

}  // namespace file_version
