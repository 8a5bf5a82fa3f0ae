#pragma once
// Everything the platform hands out and counts, as one value: a soak compares it before and after.
#include <unistd.h>

#include <cstdio>
#include <ostream>

#include "win16/gdi/icon.h"
#include "win16/gdi/screen.h"
#include "win16/kernel/kernel_testing.h"
#include "win16/user/dialogs/dialog_testing.h"
#include "win16/user/user_testing.h"

struct LiveCounts {
    size_t windows = 0;
    size_t dcs = 0;
    size_t gdi_objects = 0;
    size_t timers = 0;
    size_t hooks = 0;
    size_t proc_instances = 0;
    size_t dialogs = 0;
    size_t menus = 0;
    size_t icons = 0;

    static LiveCounts Now()
    {
        return LiveCounts{win16::user::testing::LiveWindowCount(), win16::gdi::LiveDCCount(),
                          win16::gdi::LiveObjectCount(), win16::user::testing::LiveTimerCount(),
                          win16::user::testing::LiveHookCount(), win16::kernel::testing::LiveProcInstances(),
                          win16::user::testing::LiveDialogCount(), win16::user::testing::LiveMenuCount(),
                          win16::gdi::LiveIconCount()};
    }

    bool operator==(const LiveCounts&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const LiveCounts& c)
{
    return out << "{windows " << c.windows << ", DCs " << c.dcs << ", GDI objects " << c.gdi_objects << ", timers "
               << c.timers << ", hooks " << c.hooks << ", procedure instances " << c.proc_instances << ", dialogs "
               << c.dialogs << ", menus " << c.menus << ", icons " << c.icons << "}";
}

// Resident memory of the process in bytes.
inline size_t ResidentBytes()
{
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    unsigned long size = 0, resident = 0;
    if (statm != nullptr) {
        if (std::fscanf(statm, "%lu %lu", &size, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return resident * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

// Under the sanitizers every step costs many times more and freed memory is held back on purpose,
// so the soaks there are shorter and resident memory says nothing.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kSanitized = true;
#else
inline constexpr bool kSanitized = false;
#endif
