// Internal forms of every element printer the decode driver's catalogue
// calls: each takes the bounded view of its element (nasPrint.h) and returns
// the octets it covered from e.p (L+1, or the fixed size). Each printer
// module declares its own in its header.
#pragma once

#include "nasFuncCc.h"
#include "nasFuncCommon.h"
#include "nasFuncGmm.h"
#include "nasFuncGsm.h"
#include "nasFuncMm.h"
#include "nasFuncRr.h"
#include "nasFuncSms.h"
#include "nasFuncSs.h"
