#pragma once
// What the class view answers to a request: decided on the path and the key alone, so
// that the server has nothing to judge. Every address starts with the key:
// "/<key>/" is the page, "/<key>/classview.js" and "/<key>/classview.css" its script and
// style, "/<key>/live" the live data (a WebSocket). The page names the others
// relatively, so the key travels with each of them.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tarvik {

// At most this many devices follow at once; the next one is told the class is full.
inline constexpr int kMaxDevices = 60;

enum class Answer {
  kPage,       // 200, the page
  kScript,     // 200, its script
  kStyle,      // 200, its style
  kLive,       // the WebSocket upgrade to the live data
  kFull,       // 503, the page saying the class is full
  kForbidden,  // 403, nothing else
  kNotFound,   // 404, with the right key but an unknown path
};

// The answer to a GET of `target` (path and query as sent) while `devices` follow.
// Only the path counts; a query is ignored.
Answer Decide(std::string_view target, std::string_view key, int devices);

using Header = std::pair<std::string, std::string>;

// The status code of an answer.
int StatusOf(Answer answer);
// The headers of an answer, besides the length: its type and the rules that keep the
// page from loading anything from elsewhere, from being framed, from being cached and
// from passing the address (and with it the key) on as a referrer.
std::vector<Header> HeadersOf(Answer answer);

}  // namespace tarvik
