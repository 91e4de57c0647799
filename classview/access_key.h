#pragma once
// The class view's access key: a new random one for each start, part of every address
// the class view answers. Without it a request learns nothing, not even that a class
// view runs on the port.
#include <string>
#include <string_view>

namespace tarvik {

// 128 random bits from the kernel's generator.
inline constexpr int kAccessKeyBytes = 16;

// A fresh key as URL-safe text (base64url without padding: 22 characters of
// A–Z a–z 0–9 - _), so that it can stand in a path unescaped.
std::string NewAccessKey();
// Whether `given` is `key`, in a time that depends only on the lengths, so that the
// answer's timing does not reveal how many leading characters were right.
bool KeyMatches(std::string_view given, std::string_view key);
// The key text of `bytes` random bytes; NewAccessKey's encoding, apart for tests.
std::string UrlSafeText(const unsigned char* bytes, int count);

}  // namespace tarvik
