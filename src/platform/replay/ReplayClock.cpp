/*
 * Joins the readings of all frames, then those of the end, into one list that Now() walks, so
 * readings are matched by order alone, not by frame. Ticks that do not convert give a default
 * DateTime.
 */
#include "platform/replay/ReplayClock.h"

namespace platform {

ReplayClock::ReplayClock(const Recording& recording) {
    for (const RecordedFrame& frame : recording.frames) {
        readings_.insert(readings_.end(), frame.clockReads.begin(), frame.clockReads.end());
    }
    if (recording.end) {
        readings_.insert(readings_.end(), recording.end->clockReads.begin(),
                         recording.end->clockReads.end());
    }
}

DateTime ReplayClock::Now() const {
    if (next_ < readings_.size()) {
        return DateTime::FromUtcTicks(readings_[next_++]).value_or(DateTime{});
    }
    ++extra_;
    return readings_.empty() ? DateTime{}
                             : DateTime::FromUtcTicks(readings_.back()).value_or(DateTime{});
}

}  // namespace platform
