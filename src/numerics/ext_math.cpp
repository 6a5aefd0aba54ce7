/*
 * Defines the per-thread ExpRangeFlag that SafeExp sets, starting false.
 */
#include "numerics/ext_math.h"

namespace qx {

thread_local constinit bool ExpRangeFlag = false;

}  // namespace qx
