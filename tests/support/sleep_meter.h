// The time the calling thread spends asleep (in a blocking wait: a poll, a
// sleep, an event loop with nothing to do) between start and now, without the
// time it runs or waits for a processor. A busy machine makes a call longer by
// the clock but not by this measure, so a test can say "the call never waits"
// with a limit that load cannot break. Read from the scheduler's figures of the
// thread (Linux); where the system gives none, available() is false.
#pragma once

#include <cstdint>
#include <ctime>
#include <fstream>

class SleepMeter {
public:
    SleepMeter() { start(); }

    // Starts measuring anew.
    void start() { available_ = Read(start_); }
    bool available() const { return available_; }
    // Milliseconds the thread ran on a processor since start (0 when not
    // available): the work of a call, which load does not stretch either.
    double ranMs() const {
        Figures now;
        if (!available_ || !Read(now)) return 0;
        return double(now.running - start_.running) / 1e6;
    }
    // Milliseconds asleep since start (0 when not available).
    double sleptMs() const {
        Figures now;
        if (!available_ || !Read(now)) return 0;
        const int64_t asleep = (now.wall - start_.wall) - (now.running - start_.running) - (now.queued - start_.queued);
        return asleep > 0 ? double(asleep) / 1e6 : 0;
    }

private:
    struct Figures {
        int64_t wall = 0;     // ns of the monotonic clock
        int64_t running = 0;  // ns the thread ran on a processor
        int64_t queued = 0;   // ns the thread was ready but waited for a processor
    };
    static bool Read(Figures& f) {
        std::ifstream in("/proc/thread-self/schedstat");
        long long running = 0, queued = 0;
        if (!(in >> running >> queued)) return false;
        timespec ts{};
        clock_gettime(CLOCK_MONOTONIC, &ts);
        f.wall = int64_t(ts.tv_sec) * 1000000000 + ts.tv_nsec;
        f.running = running;
        f.queued = queued;
        return true;
    }

    Figures start_;
    bool available_ = false;
};
