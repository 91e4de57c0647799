#pragma once
// The texts and the scroll rule of the start page, free of the toolkit.
#include <string>

namespace tarvik {

// Two lines joined by one carriage return: the edition and maker, then the build date,
// toolkit and compiler with their versions, and the target architecture and system.
std::string VersionText(const std::string& toolkitVersion);

// The listing that scrolls on the start page, lines separated by CR LF: room for the
// panel's height, the Arduino sketch of the protocol, two notes and the DigiSpark variant.
std::string ScrollText();

// One scroll step: the label moves up one pixel while its bottom edge is below the top
// of its panel, and then starts again at `restartTop`.
int NextScrollTop(int top, int labelHeight, int restartTop);

inline constexpr const char* kMakerAddress = "www.tarvik.example";

}  // namespace tarvik
