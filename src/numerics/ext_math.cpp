#include "numerics/ext_math.h"

namespace qx {

bool ExpRangeFlag = false;

}  // namespace qx
