/*
 * Reports this process's peak resident memory in bytes from getrusage, returning 0 if the call
 * fails.
 */
#include "platform/Memory.h"

#include <sys/resource.h>

namespace platform {

uint64_t peakResidentBytes() {
    struct rusage usage {};
    if (::getrusage(RUSAGE_SELF, &usage) != 0)
        return 0;
    return static_cast<uint64_t>(usage.ru_maxrss) * 1024; // Linux reports kilobytes
}

} // namespace platform
