#pragma once
// Hands the host what is on screen (the framebuffer and its damage, the visible top-level windows,
// the pointer); the message loop does it before every wait.
namespace win16::user {

void PresentFrame();

}  // namespace win16::user
