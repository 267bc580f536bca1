#pragma once

// The folders an install file may go to, as the Files page offers them: the NSIS path
// variables with what each one names, then the drive letters.

#include "model/NameValueList.h"

namespace PathVariable {

// name=description of the 17 NSIS path variables, then "A:=" to "Z:=", in the order they are
// offered. The descriptions are translated at the call.
TNameValueList Offered();

} // namespace PathVariable
