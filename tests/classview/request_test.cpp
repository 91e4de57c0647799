/*
 * Tests the class view's request handling. Decide maps a request target, the access key and the
 * number of connected devices to an Answer, and HeadersOf, StatusOf and BodyOf give each Answer
 * its headers, status and body. Only targets under "/" + key + "/" are served. A wrong, shortened,
 * lengthened or missing key is forbidden, while an unknown name under the right key is not found.
 */
#include "classview/request.h"

#include <gtest/gtest.h>

#include <map>

#include "classview/page_files.h"

namespace tarvik {
namespace {

constexpr const char* kKey = "Zm9vYmFyYmF6cXV4cXV1eA";

struct Case {
  const char* target;
  int devices;
  Answer answer;
};

TEST(Decide, AnswersByPathKeyAndDevices) {
  // With 59 devices the live socket is still given, but at 60 and above both the page and the
  // socket become the full answer; the style stays available because the full page uses it. A
  // query after the key's slash still gives the page. index.html, a path that climbs with .., a
  // slash after live and the key without its slash are all not found.
  const Case cases[] = {
      {"/Zm9vYmFyYmF6cXV4cXV1eA/", 0, Answer::kPage},
      {"/Zm9vYmFyYmF6cXV4cXV1eA/?x=1", 0, Answer::kPage},
      {"/Zm9vYmFyYmF6cXV4cXV1eA/classview.js", 0, Answer::kScript},
      {"/Zm9vYmFyYmF6cXV4cXV1eA/classview.css", 0, Answer::kStyle},
      {"/Zm9vYmFyYmF6cXV4cXV1eA/live", 59, Answer::kLive},
      {"/Zm9vYmFyYmF6cXV4cXV1eA/live", 60, Answer::kFull},
      {"/Zm9vYmFyYmF6cXV4cXV1eA/", 60, Answer::kFull},
      {"/Zm9vYmFyYmF6cXV4cXV1eA/classview.css", 60, Answer::kStyle},  // the full page's style
      {"/Zm9vYmFyYmF6cXV4cXV1eA/index.html", 0, Answer::kNotFound},
      {"/Zm9vYmFyYmF6cXV4cXV1eA/../etc/passwd", 0, Answer::kNotFound},
      {"/Zm9vYmFyYmF6cXV4cXV1eA/live/", 0, Answer::kNotFound},
      {"/Zm9vYmFyYmF6cXV4cXV1eA", 0, Answer::kNotFound},
      {"/", 0, Answer::kForbidden},
      {"", 0, Answer::kForbidden},
      {"/classview.js", 0, Answer::kForbidden},
      {"/live", 0, Answer::kForbidden},
      {"/?k=Zm9vYmFyYmF6cXV4cXV1eA", 0, Answer::kForbidden},
      {"/Zm9vYmFyYmF6cXV4cXV1eB/", 0, Answer::kForbidden},
      {"/Zm9vYmFyYmF6cXV4cXV1e/", 0, Answer::kForbidden},
      {"/Zm9vYmFyYmF6cXV4cXV1eAA/", 0, Answer::kForbidden},
      {"Zm9vYmFyYmF6cXV4cXV1eA/", 0, Answer::kForbidden},
      {"//Zm9vYmFyYmF6cXV4cXV1eA/", 0, Answer::kForbidden},
      {"/Zm9vYmFyYmF6cXV4cXV1eA/", 1000, Answer::kFull},
  };
  // Each case prints its target and device count on failure, so a failing row can be told apart
  // from the others.
  for (const Case& c : cases)
    EXPECT_EQ(Decide(c.target, kKey, c.devices), c.answer) << c.target << " " << c.devices;
}

TEST(Decide, AnEmptyKeyOpensNothing) {
  // An empty key must not turn "//" or "/" into a match.
  EXPECT_EQ(Decide("//", "", 0), Answer::kForbidden);
  EXPECT_EQ(Decide("/", "", 0), Answer::kForbidden);
}

std::map<std::string, std::string> HeaderMap(Answer answer) {
  std::map<std::string, std::string> map;
  for (const auto& [name, value] : HeadersOf(answer)) map[name] = value;
  return map;
}

TEST(HeadersOf, EveryAnswerIsLockedDown) {
  // Refusals get the same locked-down headers as the page, and no policy rule may contain
  // "unsafe".
  for (Answer answer : {Answer::kPage, Answer::kScript, Answer::kStyle, Answer::kFull,
                        Answer::kForbidden, Answer::kNotFound}) {
    auto headers = HeaderMap(answer);
    EXPECT_EQ(headers["X-Content-Type-Options"], "nosniff");
    EXPECT_EQ(headers["Referrer-Policy"], "no-referrer");
    EXPECT_EQ(headers["Cache-Control"], "no-store");
    const std::string csp = headers["Content-Security-Policy"];
    for (const char* rule :
         {"default-src 'none'", "script-src 'self'", "style-src 'self'", "connect-src 'self'",
          "img-src 'self' data:", "frame-ancestors 'none'"})
      EXPECT_NE(csp.find(rule), std::string::npos) << rule;
    EXPECT_EQ(csp.find("unsafe"), std::string::npos);
  }
}

TEST(HeadersOf, TypesMatchTheBodies) {
  EXPECT_EQ(HeaderMap(Answer::kPage)["Content-Type"], "text/html; charset=utf-8");
  EXPECT_EQ(HeaderMap(Answer::kScript)["Content-Type"], "text/javascript; charset=utf-8");
  EXPECT_EQ(HeaderMap(Answer::kStyle)["Content-Type"], "text/css; charset=utf-8");
  EXPECT_EQ(HeaderMap(Answer::kFull)["Content-Type"], "text/html; charset=utf-8");
}

TEST(StatusOf, RefusalsAndSuccesses) {
  EXPECT_EQ(StatusOf(Answer::kPage), 200);
  EXPECT_EQ(StatusOf(Answer::kScript), 200);
  EXPECT_EQ(StatusOf(Answer::kStyle), 200);
  // A full class answers 503, which tells it apart from a refusal.
  EXPECT_EQ(StatusOf(Answer::kFull), 503);
  EXPECT_EQ(StatusOf(Answer::kForbidden), 403);
  EXPECT_EQ(StatusOf(Answer::kNotFound), 404);
}

TEST(BodyOf, ServesTheCompiledPageAndNothingOnARefusal) {
  EXPECT_NE(BodyOf(Answer::kPage).find("<script src=\"classview.js\""), std::string_view::npos);
  EXPECT_NE(BodyOf(Answer::kPage).find("classview.css"), std::string_view::npos);
  EXPECT_NE(BodyOf(Answer::kScript).find("new WebSocket"), std::string_view::npos);
  EXPECT_NE(BodyOf(Answer::kStyle).find("canvas"), std::string_view::npos);
  EXPECT_NE(BodyOf(Answer::kFull).find("Die Klasse ist voll"), std::string_view::npos);
  // Refusals carry no body at all.
  EXPECT_TRUE(BodyOf(Answer::kForbidden).empty());
  EXPECT_TRUE(BodyOf(Answer::kNotFound).empty());
}

TEST(BodyOf, ThePageLoadsNothingFromElsewhereAndRunsNothingInline) {
  for (Answer answer : {Answer::kPage, Answer::kFull}) {
    const std::string_view body = BodyOf(answer);
    // With no "http" there is no absolute address to load from. With no inline script and no style
    // attribute, the body fits the script-src 'self' and style-src 'self' rules, which have no
    // unsafe exception.
    EXPECT_EQ(body.find("http"), std::string_view::npos);
    EXPECT_EQ(body.find("<script>"), std::string_view::npos);
    EXPECT_EQ(body.find("style="), std::string_view::npos);
  }
}

}  // namespace
}  // namespace tarvik
