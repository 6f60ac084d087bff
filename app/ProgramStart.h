#pragma once

#include <memory>

class TFormMain;

// The program's start: the application title and icon, the About box shown as
// the splash, then the frame, shown maximized. The splash goes once the frame
// is on screen and the event loop runs. The caller runs the loop.
std::unique_ptr<TFormMain> StartProgram();
