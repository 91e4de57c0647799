#pragma once
// Names from outside — file, process, group and user names — as messages, the status
// bar and lists may show them. Such a name can carry characters that change how the
// text around it reads: control characters (ESC, BEL, a line break that fakes a line
// of the message) and the bidirectional controls that turn the text after them round,
// so that "Bild<U+202E>gnp.csv" reads as a picture "Bildvsc.png". Each of these, and each
// piece of a name that is no UTF-8, is shown as U+FFFD, the replacement character.
//
// Why U+FFFD and not the visible pictures of control characters ("␛"): pictures exist
// only for the C0 controls and DEL, not for the C1 or bidirectional ones, and a picture
// is itself a character a name may contain. U+FFFD is what invalid UTF-8 becomes
// everywhere (the toolkit's own decoding included), so one mark says "a character that
// cannot be shown here" for all of them.
#include <string>
#include <string_view>

namespace tarvik {

// `name` (UTF-8 expected) with every control character, DEL, bidirectional control and
// line or paragraph separator, and every maximal invalid UTF-8 sequence, replaced by
// U+FFFD; everything else unchanged.
std::string ShownName(std::string_view name);

}  // namespace tarvik
