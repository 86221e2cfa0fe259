#pragma once
// A page could not be put into the window: a slot or a control it needs is
// missing. The program reports it at start and does not run half built.
#include <stdexcept>
#include <string>

namespace tvr {

class PageHostError : public std::runtime_error {
  public:
    explicit PageHostError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace tvr
