/*
 * Reads a long double with strtold_l against a C locale object that is built on the first call and
 * kept for the process's life.
 */
#include "base/c_number.h"

#include <locale.h>
#include <stdlib.h>

namespace base {

long double CStrtold(const char* text, char** end) {
  static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  return strtold_l(text, end, c);
}

}  // namespace base
