#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// Ordered key/value pairs of a query or a form.
using QueryFields = std::vector<std::pair<std::string, std::string>>;

// Percent-encodes every byte except the unreserved characters A-Z a-z 0-9 - . _ ~ (RFC 3986),
// with upper-case hex digits. Text is taken as UTF-8 bytes; a blank becomes %20.
std::string percentEncode(std::string_view text);

// "k1=v1&k2=v2", every key and value percent-encoded, in the given order. Serves both the query
// of a GET and the body of an application/x-www-form-urlencoded POST.
std::string encodeFields(const QueryFields& fields);

// `url` with the encoded fields appended after "?" (or "&" when it already has a query), before
// any "#fragment". No fields: the address unchanged.
std::string appendQuery(std::string url, const QueryFields& fields);

}  // namespace platform
