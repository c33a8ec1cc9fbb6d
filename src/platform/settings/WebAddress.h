#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The base address of a web service as the settings give it: http:// or https://, a host (a
// name, an IPv4 address or an IPv6 one in brackets), an optional port from 1 to 65535 and an
// optional path; no user name, query or fragment. libcurl would take much that is not an address
// and then fail on every request without a word, so anything else is refused at start.
// Why `text` is not such an address (to follow "= '<value>' "), or nullopt when it is one.
std::optional<std::string> WebBaseAddressProblem(std::string_view text);

}  // namespace platform
