/*
 * Checks the text of an http or https base address piece by piece, without any network access.
 * WebBaseAddressProblem strips the scheme, splits the rest into authority and path at the first
 * '/', then hands host, port and path to their own checks. Each check returns a phrase for the
 * first problem it meets, or nullopt, and the first phrase found ends the work.
 */
#include "platform/settings/WebAddress.h"

#include <arpa/inet.h>

#include <cstdint>

namespace platform {
namespace {

// Plain ranges keep the answer independent of the locale, and a negative char is simply outside
// them.
bool IsAsciiLetterOrDigit(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// A host name: dot-separated labels of letters, digits and hyphens (a final dot allowed).
std::optional<std::string> HostNameProblem(std::string_view host) {
    if (host.empty()) {
        return "names no host";
    }
    std::size_t labelLength = 0;
    for (std::size_t i = 0; i < host.size(); ++i) {
        const char c = host[i];
        if (c == '.') {
            // A dot with nothing before it in its label: ".a" and "a..b" fail here. "a." passes,
            // since no dot follows the empty label at its end.
            if (labelLength == 0) {
                return "has an empty part in its host name";
            }
            labelLength = 0;
        } else if (IsAsciiLetterOrDigit(c) || c == '-') {
            ++labelLength;
        } else {
            return "has a host name with a character no host name holds (letters, digits, '-' "
                   "and '.' only)";
        }
    }
    return std::nullopt;
}

std::optional<std::string> PortProblem(std::string_view port) {
    if (port.empty()) {
        return "gives no port after ':'";
    }
    std::uint32_t number = 0;
    for (const char c : port) {
        if (c < '0' || c > '9') {
            return "has a port that is not a number";
        }
        number = number * 10 + static_cast<std::uint32_t>(c - '0');
        // Stopping here keeps the sum from overflowing however many digits follow: `number` is at
        // most 65535 before a step, so at most 655359 after it. Leading zeros do no harm; "0080"
        // is 80.
        if (number > 65535) {
            break;
        }
    }
    if (number == 0 || number > 65535) {
        return "has a port outside 1 to 65535";
    }
    return std::nullopt;
}

// The characters a path may hold as they stand, and "%" with two hexadecimal digits.
std::optional<std::string> PathProblem(std::string_view path) {
    constexpr std::string_view kAllowed = "-._~!$&'()*+,;=:@/";
    for (std::size_t i = 0; i < path.size(); ++i) {
        const char c = path[i];
        if (c == '%') {
            // Both digits must lie inside the path: in "/%41" the '%' is at 1 and 3 is below the
            // size 4, while "/%4" fails.
            if (i + 2 >= path.size() || !IsHexDigit(path[i + 1]) || !IsHexDigit(path[i + 2])) {
                return "has a '%' in its path that is not followed by two hexadecimal digits";
            }
            i += 2;
        } else if (!IsAsciiLetterOrDigit(c) && kAllowed.find(c) == std::string_view::npos) {
            return "has a character in its path that must be written as %XX";
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> WebBaseAddressProblem(std::string_view text) {
    std::string_view rest = text;
    if (rest.starts_with("https://")) {
        rest.remove_prefix(8);
    } else if (rest.starts_with("http://")) {
        rest.remove_prefix(7);
    } else {
        return "is not a web address starting with http:// or https://";
    }
    // Tested before the split, so a '?' or '#' directly after the host gets this message and not
    // one about the host name.
    if (rest.find_first_of("?# ") != std::string_view::npos) {
        return "must be the service's base address, without spaces, query or fragment";
    }
    const std::size_t slash = rest.find('/');
    // "host:8080/v1" gives "host:8080" and "/v1". Without a slash, substr takes all of `rest` and
    // the path is empty.
    const std::string_view authority = rest.substr(0, slash);
    const std::string_view path =
        slash == std::string_view::npos ? std::string_view{} : rest.substr(slash);
    if (authority.find('@') != std::string_view::npos) {
        return "holds a user name or password ('@'); give the service's address alone";
    }
    std::string_view port;
    // Tells "host", which needs no port, from "host:", whose empty port is refused; `port` is
    // empty in both.
    bool hasPort = false;
    // An IPv6 address has colons of its own, so the port can only be looked for after the closing
    // bracket.
    if (authority.starts_with('[')) {
        const std::size_t close = authority.find(']');
        if (close == std::string_view::npos) {
            return "opens an IPv6 address with '[' and never closes it with ']'";
        }
        // inet_pton needs a terminated string, which a view does not give. For "[::1]" close is 4,
        // so the 3 characters "::1" are copied.
        const std::string address(authority.substr(1, close - 1));
        in6_addr parsed{};
        if (inet_pton(AF_INET6, address.c_str(), &parsed) != 1) {
            return "has no IPv6 address between '[' and ']'";
        }
        const std::string_view after = authority.substr(close + 1);
        if (!after.empty()) {
            if (after.front() != ':') {
                return "has something other than a port after its IPv6 address";
            }
            hasPort = true;
            port = after.substr(1);
        }
    } else {
        // The first colon ends the host, so "a:1:2" leaves "1:2" as the port, which PortProblem
        // refuses.
        const std::size_t colon = authority.find(':');
        if (const std::optional<std::string> why = HostNameProblem(authority.substr(0, colon))) {
            return why;
        }
        if (colon != std::string_view::npos) {
            hasPort = true;
            port = authority.substr(colon + 1);
        }
    }
    if (hasPort) {
        if (const std::optional<std::string> why = PortProblem(port)) {
            return why;
        }
    }
    return PathProblem(path);
}

}  // namespace platform
