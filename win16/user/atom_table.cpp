/*
 * Hands out one number per name, compared without letter case, from a process-wide table that
 * grows until its 16384 values are used up.
 */
#include "win16/user/atom_table.h"

#include <string>
#include <unordered_map>

#include "win16/core/ansi_case.h"

namespace win16::user {

namespace {

constexpr uint32_t kFirstAtom = 0xC000;
constexpr uint32_t kLastAtom = 0xFFFF;

struct Atoms {
    std::unordered_map<std::string, ATOM> by_name;  // upper-cased names
    // Held in 32 bits, so that it can stand at 0x10000 when the table is full; a 16-bit counter
    // would wrap to 0.
    uint32_t next = kFirstAtom;
};

Atoms& TheAtoms()
{
    static Atoms atoms;
    return atoms;
}

std::string Key(std::string_view name)
{
    std::string key(name);
    for (char& ch : key)
        ch = win16::AnsiUpperChar(ch);
    return key;
}

}  // namespace

ATOM AddAtom(std::string_view name)
{
    if (name.empty())
        return 0;
    Atoms& atoms = TheAtoms();
    std::string key = Key(name);
    if (const auto it = atoms.by_name.find(key); it != atoms.by_name.end())
        return it->second;
    if (atoms.next > kLastAtom)
        return 0;
    const ATOM atom = static_cast<ATOM>(atoms.next++);
    atoms.by_name.emplace(std::move(key), atom);
    return atom;
}

// Numbering starts over, so atoms handed out earlier may come back for other names.
void ResetAtoms() { TheAtoms() = Atoms{}; }

}  // namespace win16::user

UINT RegisterWindowMessage(LPCSTR lpsz)
{
    if (lpsz == nullptr)
        return 0;
    return win16::user::AddAtom(lpsz);
}
