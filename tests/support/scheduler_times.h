// The calling thread's time on a processor and waiting for one, from the
// scheduler's own account, for tests that must tell their own work and sleep
// apart from a busy machine's waits for a processor.
#pragma once

#include <cstdio>

// Seconds running and runnable-but-waiting; false where the kernel keeps none.
inline bool SchedulerTimes(double &running, double &runnable)
{
    std::FILE *f = std::fopen("/proc/thread-self/schedstat", "r");
    if (!f) return false;
    unsigned long long run = 0, queued = 0;
    const bool ok = std::fscanf(f, "%llu %llu", &run, &queued) == 2;
    std::fclose(f);
    running = run * 1e-9;
    runnable = queued * 1e-9;
    return ok;
}
