// A look-up whose result a test goes on to use. One that found nothing throws, which fails that
// test with what was missing named; using the null it gave would end the whole test program.
#pragma once

#include <stdexcept>
#include <string>

namespace vemrotest {

template <class T>
T* Found(T* p, const std::string& what) {
  if (p == nullptr) throw std::runtime_error("not found: " + what);
  return p;
}

}  // namespace vemrotest
