#pragma once
// Starting another program, the one way the program and its tests do it. The child starts clean
// whatever the parent has set up for itself: no signal blocked, every signal at its default action,
// and no descriptor of the parent's but the standard three and those it is meant to have.
#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace win16 {

struct SpawnOptions {
    std::vector<std::string> argv;  // argv[0]: the program's file, or a name looked up in PATH
    bool search_path = false;
    // NAME=value each; the parent's environment when absent.
    std::optional<std::vector<std::string>> environment;
    // Standard input read from this file; the parent's when absent.
    std::optional<std::string> input;
    // Standard output and standard error written to this file, made or emptied; the parent's when absent.
    std::optional<std::string> output;
    // Descriptors above the standard three the child keeps, under the same numbers.
    std::vector<int> kept_descriptors;
};

// The child's process id. Throws std::system_error ("cannot start PROGRAM" and the reason) when it
// cannot be started, and std::invalid_argument for an empty argv or a standard descriptor to keep.
pid_t Spawn(const SpawnOptions& options);

}  // namespace win16
