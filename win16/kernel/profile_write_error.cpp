/*
 * Turns a write error into one German message for the user, which GetPrivateProfileWriteError
 * copies into its caller's buffer. The cause picks the sentence; depending on it, the system's
 * reason, the kind of object found or the size limit is added. The helpers return fragments that
 * fit into these sentences, so their wording and punctuation have to change together.
 */
#include "win16/kernel/profile_write_error.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "win16/kernel/profile_file.h"

namespace win16::kernel {

// The texts are Windows-1252 in octal escapes, which end after three digits where \x would run on
// into a following letter a to f.
namespace {

// Returns a clause without a full stop, to follow a colon. A number not listed keeps its value and
// the system's text: on Linux, EINVAL gives "Systemfehler 22 (Invalid argument)" in the C locale.
std::string SystemError(int error)
{
    switch (error) {
    case EACCES:
    case EPERM:
        return "keine Berechtigung";
    case ENOSPC:
        return "der Datentr\344ger ist voll";
    case EDQUOT:
        return "das Speicherkontingent ist ersch\366pft";
    case EROFS:
        return "das Dateisystem ist nur lesbar";
    case EFBIG:
        return "die Datei w\344re zu gro\337";
    case EIO:
        return "ein Ein-/Ausgabefehler";
    case EMFILE:
    case ENFILE:
        return "zu viele offene Dateien";
    case ENOENT:
        return "ein Verzeichnis auf dem Weg fehlt";
    case ENOTDIR:
    case EEXIST:
        return "auf dem Weg steht eine Datei, wo ein Verzeichnis sein m\374sste";
    case ENAMETOOLONG:
        return "der Name ist zu lang";
    case ELOOP:
        return "zu viele symbolische Verkn\374pfungen";
    case ENOLCK:
        return "das System hat keine Sperren frei";
    }
    return "Systemfehler " + std::to_string(error) + " (" + std::strerror(error) + ")";
}

// Takes a whole mode or just its type bits. Types without a case, such as a link that could not be
// resolved, get the general wording at the end.
std::string WhatIsThere(mode_t type)
{
    switch (type & S_IFMT) {
    case S_IFDIR:
        return "ein Verzeichnis";
    case S_IFIFO:
        return "eine benannte Pipe (FIFO)";
    case S_IFCHR:
    case S_IFBLK:
        return "ein Ger\344t";
    case S_IFSOCK:
        return "ein Socket";
    }
    return "keine gew\366hnliche Datei";
}

// Brings its own full stop, so callers add none. With the limit of 1048576 bytes the number shown
// is 1024.
std::string Limit()
{
    return std::to_string(kMaxProfileBytes / 1024) + " KB; so gro\337e Dateien werden nicht gelesen.";
}

}  // namespace

std::string DescribeWriteError(const ProfileWriteError& error)
{
    using Cause = ProfileWriteError::Cause;
    // The inner parentheses make a std::string first; what + ": " alone would add two pointers and
    // not compile. Cause Write with ENOSPC ends in "geschrieben werden: der Datentr\344ger ist
    // voll."
    const auto because = [&error](const char* what) { return what + (": " + SystemError(error.error)) + "."; };
    switch (error.cause) {
    case Cause::None:
        // Empty text means no error, so GetPrivateProfileWriteError returns 0.
        return "";
    case Cause::BadName:
        return "Ein Abschnitts- oder Schl\374sselname oder ein Wert enth\344lt ein Zeichen, das die Datei nicht "
               "aufnehmen kann (etwa einen Zeilenumbruch).";
    case Cause::Folder:
        return because("Das Verzeichnis der Datei kann nicht angelegt werden");
    case Cause::Lock:
        return because("Die Datei kann nicht f\374r andere Programme gesperrt werden");
    case Cause::Busy:
        return "Ein anderes Programm schreibt in die Datei und gibt sie nicht wieder frei.";
    case Cause::Read:
        return because("Die Datei kann nicht gelesen werden");
    case Cause::NotAFile:
        // Uses the type, because EditProfileFile sets the error number to 0 for this cause.
        return "An der Stelle der Datei steht " + WhatIsThere(error.type) + ".";
    case Cause::ReadOnly:
        return "Die Datei ist schreibgesch\374tzt.";
    case Cause::TooLarge:
        return "Die Datei ist gr\366\337er als " + Limit();
    case Cause::WouldBeTooLarge:
        return "Die Datei w\374rde mit dieser \304nderung gr\366\337er als " + Limit();
    case Cause::TakeOver:
        return because("Besitzer und Rechte der Datei lassen sich nicht auf die neue Fassung \374bertragen");
    case Cause::OpenFolder:
        return because("Das Verzeichnis der Datei kann nicht ge\366ffnet werden");
    case Cause::MakeFileBeside:
        return because("Im Verzeichnis der Datei kann keine Datei angelegt werden");
    case Cause::Write:
        return because("Die neue Fassung der Datei kann nicht geschrieben werden");
    case Cause::Name:
        return because("Die neue Fassung der Datei kann nicht benannt werden");
    case Cause::Rename:
        return because("Die neue Fassung kann nicht an die Stelle der Datei treten");
    }
    return "";
}

}  // namespace win16::kernel
