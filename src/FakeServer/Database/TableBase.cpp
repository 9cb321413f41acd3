#include "FakeServer/Database/TableBase.h"

std::string PlayerKey(int64_t gid) { return std::to_string(gid); }
