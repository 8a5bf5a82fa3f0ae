#pragma once
// How long an X host's poll may wait for its connection before the platform's next deadline.
#include <algorithm>
#include <cstdint>
#include <optional>

namespace win16::host {

// -1 (no limit) without a deadline; nullopt once the deadline has come.
inline std::optional<int> PollTimeoutMs(std::optional<uint32_t> deadline_ms, uint32_t now_ms)
{
    if (!deadline_ms)
        return -1;
    if (now_ms >= *deadline_ms)
        return std::nullopt;
    return static_cast<int>(std::min<uint32_t>(*deadline_ms - now_ms, 1u << 30));
}

}  // namespace win16::host
