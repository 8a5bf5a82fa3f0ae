#pragma once
// The headless input script: one command per line, '#' comments and blank lines ignored.
//
//   wait MS | move X Y | click X Y [left|right|middle] | down BUTTON | up BUTTON
//   key NAME | type TEXT | snapshot FILE
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

#include "win16/host/headless/key_names.h"
#include "win16/host/input.h"

namespace win16::host {

namespace script {
struct Wait {
    uint32_t ms = 0;
    bool operator==(const Wait&) const = default;
};
struct Move {
    int x = 0, y = 0;
    bool operator==(const Move&) const = default;
};
struct Click {
    int x = 0, y = 0;
    host::MouseButton button = host::MouseButton::Left;
    bool operator==(const Click&) const = default;
};
struct Button {
    host::MouseButton button = host::MouseButton::Left;
    bool down = true;
    bool operator==(const Button&) const = default;
};
struct Key {
    KeyStroke stroke;
    bool operator==(const Key&) const = default;
};
struct Type {
    std::string text;  // Windows-1252
    bool operator==(const Type&) const = default;
};
struct Snapshot {
    std::string file;
    bool operator==(const Snapshot&) const = default;
};
// Not a script word: where --seconds takes the --snapshot picture.
struct SnapshotPoint {
    bool operator==(const SnapshotPoint&) const = default;
};
}  // namespace script

using ScriptCommand = std::variant<script::Wait, script::Move, script::Click, script::Button, script::Key,
                                   script::Type, script::Snapshot, script::SnapshotPoint>;

// A bad line; the message names the line ("script line 7: unknown key 'Foo'").
class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ScreenSize {
    int width = 0;
    int height = 0;
};

// The longest single wait: a day of virtual time.
inline constexpr uint32_t kMaxWaitMs = 86'400'000;

// Nothing for a blank or comment line. Throws ScriptError (with the line number) for a bad line.
std::optional<ScriptCommand> ParseScriptLine(std::string_view line, int line_number, ScreenSize screen);

}  // namespace win16::host
