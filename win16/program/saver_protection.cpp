#include "win16/program/saver_protection.h"

#include "win16.h"

namespace win16::program {

// The module's own section and key, as its string table names them.
bool SaverIsProtected() { return GetPrivateProfileInt("ScreenSaver.Tobrinel", "PWProtected", 0, "control.ini") != 0; }

}  // namespace win16::program
