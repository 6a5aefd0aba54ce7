#include "numerics/ext_math.h"

namespace qx {

thread_local bool ExpRangeFlag = false;

}  // namespace qx
