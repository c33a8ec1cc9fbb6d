#pragma once

#include <string>

namespace platform {

// Fire-and-forget HTTP: the caller hands over an address and goes on at once; nobody hears how
// the request ended.
class HttpClient {
  public:
    virtual ~HttpClient() = default;
    virtual void Get(std::string url) = 0;
};

}  // namespace platform
