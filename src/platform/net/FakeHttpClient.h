#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/net/HttpClient.h"

namespace platform {

// Keeps every address asked for, in order; sends nothing.
class FakeHttpClient : public HttpClient {
  public:
    void Get(std::string url) override { requests_.push_back(std::move(url)); }
    const std::vector<std::string>& requests() const { return requests_; }

  private:
    std::vector<std::string> requests_;
};

}  // namespace platform
