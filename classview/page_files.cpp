/*
 * Maps each answer to its compiled-in body. Answers without a page, such as the live upgrade,
 * refusals and unknown paths, get an empty view.
 */
#include "classview/page_files.h"

#include "classview_page_files.h"

namespace tarvik {

std::string_view BodyOf(Answer answer) {
  switch (answer) {
    case Answer::kPage:
      return page_files::kIndexHtml;
    case Answer::kScript:
      return page_files::kClassviewJs;
    case Answer::kStyle:
      return page_files::kClassviewCss;
    case Answer::kFull:
      return page_files::kFullHtml;
    default:
      return {};
  }
}

}  // namespace tarvik
