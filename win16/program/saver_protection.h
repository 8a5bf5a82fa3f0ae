#pragma once
// Whether the saver asks for a password before it ends, as its settings in control.ini say; a
// host that cannot keep the session while the saver runs must know it before it shows anything.
namespace win16::program {

// The platform has started with the Windows directory.
bool SaverIsProtected();

}  // namespace win16::program
