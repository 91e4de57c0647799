#pragma once
// The bodies the class view serves, compiled in from classview/page/.
#include <string_view>

#include "classview/request.h"

namespace tarvik {

// The body of an answer: the page, its script or style, the page saying the class is
// full; nothing for a refusal.
std::string_view BodyOf(Answer answer);

}  // namespace tarvik
