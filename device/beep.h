#pragma once
// The beep of "SignalTon": a 440 Hz sine from the sound system for about 80 ms.

namespace tarvik {

// Runs the fixed beep command line through /bin/bash and waits for it to end. Its
// output is discarded; a missing sound tool or sound device stays silent.
void RunBeepCommand();

}  // namespace tarvik
