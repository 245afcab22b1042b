/*
 * Builds query strings and form bodies by percent-encoding keys and values byte by byte, and joins
 * a query to an address that may already have one.
 */
#include "platform/net/UrlEncoding.hpp"

namespace platform {

std::string percentEncode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (const char ch : text) {
    // Unsigned, since a negative char would index outside kHex. The UTF-8 bytes C3 A9 become
    // "%C3%A9", a space "%20".
    const auto byte = static_cast<unsigned char>(ch);
    const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                            (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' ||
                            byte == '~';
    if (unreserved) {
      out.push_back(ch);
    } else {
      out.push_back('%');
      out.push_back(kHex[byte >> 4]);
      out.push_back(kHex[byte & 0x0f]);
    }
  }
  return out;
}

std::string encodeFields(const QueryFields& fields) {
  std::string out;
  for (const auto& [key, value] : fields) {
    // Even an empty key and value leave "=", so `out` is empty only before the first field.
    if (!out.empty()) out.push_back('&');
    out += percentEncode(key);
    out.push_back('=');
    out += percentEncode(value);
  }
  return out;
}

std::string appendQuery(std::string url, const QueryFields& fields) {
  if (fields.empty()) return url;
  // The query must precede the fragment: "/p?a=1#top" with b=2 gives "/p?a=1&b=2#top".
  const auto hash = url.find('#');
  const std::string fragment = hash == std::string::npos ? "" : url.substr(hash);
  if (hash != std::string::npos) url.erase(hash);
  if (url.find('?') == std::string::npos) {
    url.push_back('?');
  } else if (url.back() != '?' && url.back() != '&') {
    url.push_back('&');
  }
  return url + encodeFields(fields) + fragment;
}

}  // namespace platform
