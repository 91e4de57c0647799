/*
 * Makes the class view's access key from kernel randomness, encodes it as URL-safe text, and
 * compares a request's key against it without stopping at the first difference.
 */
#include "classview/access_key.h"

#include <sys/random.h>

#include <cerrno>
#include <stdexcept>

namespace tarvik {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

void FillRandom(unsigned char* bytes, int count) {
  int filled = 0;
  while (filled < count) {
    // getrandom may fill fewer bytes than asked or be interrupted by a signal, so the loop retries
    // and resumes at the first unfilled byte.
    const ssize_t got = ::getrandom(bytes + filled, size_t(count - filled), 0);
    if (got < 0 && errno == EINTR) continue;
    // Without randomness there is no key worth the name; the class view does not start.
    if (got < 0) throw std::runtime_error("getrandom failed");
    filled += int(got);
  }
}

}  // namespace

std::string UrlSafeText(const unsigned char* bytes, int count) {
  std::string text;
  unsigned bits = 0;
  int held = 0;
  for (int i = 0; i < count; ++i) {
    bits = (bits << 8) | bytes[i];
    held += 8;
    while (held >= 6) {
      held -= 6;
      text += kAlphabet[(bits >> held) & 63];
    }
  }
  // Leftover bits go to the top of one last character with zero fill: 16 bytes give 21 full
  // characters plus one from the final 2 bits, 22 in all.
  if (held > 0) text += kAlphabet[(bits << (6 - held)) & 63];
  return text;
}

std::string NewAccessKey() {
  unsigned char bytes[kAccessKeyBytes];
  FillRandom(bytes, kAccessKeyBytes);
  return UrlSafeText(bytes, kAccessKeyBytes);
}

bool KeyMatches(std::string_view given, std::string_view key) {
  if (given.size() != key.size()) return false;
  unsigned char difference = 0;
  for (size_t i = 0; i < key.size(); ++i)
    difference |= static_cast<unsigned char>(given[i] ^ key[i]);
  return difference == 0;
}

}  // namespace tarvik
