#pragma once
#include <stdexcept>
#include <string>

namespace content {

// A broken or missing source. The message starts with the file it is about.
class ContentError : public std::runtime_error {
  public:
    ContentError(const std::string& file, const std::string& what) : std::runtime_error(file + ": " + what) {}
};

}  // namespace content
