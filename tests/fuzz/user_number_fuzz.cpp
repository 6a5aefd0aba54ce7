// Typed numbers: whatever the user types must give a number or nullopt.
#include <cstdint>
#include <string_view>

#include "numerics/user_number.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto value = qx::ParseUserReal(text);
  if (value) {
    volatile long double sink = *value;
    (void)sink;
  }
  return 0;
}
