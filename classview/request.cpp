#include "classview/request.h"

#include "classview/access_key.h"

namespace tarvik {
namespace {

// The path's first segment and the rest after its slash; `rest` is empty for "/<key>/"
// and none (`slash` false) for "/<key>".
struct Split {
  std::string_view key;
  bool slash = false;
  std::string_view rest;
};

Split SplitPath(std::string_view target) {
  const size_t query = target.find_first_of("?#");
  std::string_view path = target.substr(0, query);
  Split split;
  if (path.empty() || path.front() != '/') return split;
  path.remove_prefix(1);
  const size_t slash = path.find('/');
  split.key = path.substr(0, slash);
  if (slash != std::string_view::npos) {
    split.slash = true;
    split.rest = path.substr(slash + 1);
  }
  return split;
}

const char* ContentType(Answer answer) {
  switch (answer) {
    case Answer::kScript:
      return "text/javascript; charset=utf-8";
    case Answer::kStyle:
      return "text/css; charset=utf-8";
    case Answer::kLive:
      return nullptr;
    default:
      return "text/html; charset=utf-8";
  }
}

}  // namespace

Answer Decide(std::string_view target, std::string_view key, int devices) {
  const Split split = SplitPath(target);
  if (key.empty() || !KeyMatches(split.key, key)) return Answer::kForbidden;
  if (!split.slash) return Answer::kNotFound;
  const bool full = devices >= kMaxDevices;
  if (split.rest.empty()) return full ? Answer::kFull : Answer::kPage;
  if (split.rest == "classview.js") return Answer::kScript;
  if (split.rest == "classview.css") return Answer::kStyle;
  if (split.rest == "live") return full ? Answer::kFull : Answer::kLive;
  return Answer::kNotFound;
}

int StatusOf(Answer answer) {
  switch (answer) {
    case Answer::kPage:
    case Answer::kScript:
    case Answer::kStyle:
      return 200;
    case Answer::kLive:
      return 101;
    case Answer::kFull:
      return 503;
    case Answer::kForbidden:
      return 403;
    case Answer::kNotFound:
      return 404;
  }
  return 404;
}

std::vector<Header> HeadersOf(Answer answer) {
  std::vector<Header> headers;
  if (const char* type = ContentType(answer)) headers.emplace_back("Content-Type", type);
  // 'self' covers ws: to the same host and port in current browsers; the page connects
  // nowhere else, and nothing inline runs.
  headers.emplace_back("Content-Security-Policy",
                       "default-src 'none'; script-src 'self'; style-src 'self'; "
                       "connect-src 'self'; img-src 'self' data:; base-uri 'none'; "
                       "form-action 'none'; frame-ancestors 'none'");
  headers.emplace_back("X-Content-Type-Options", "nosniff");
  headers.emplace_back("Referrer-Policy", "no-referrer");
  // Every key is new at each start; nothing is worth keeping, least of all the data.
  headers.emplace_back("Cache-Control", "no-store");
  return headers;
}

}  // namespace tarvik
