#pragma once
// What the user types into the module, a password above all, must not reach a core file: the
// process becomes undumpable and its core limit 0, as screen lockers do. Neither can be undone.
namespace win16::program {

void RefuseCoreDumps();

}  // namespace win16::program
