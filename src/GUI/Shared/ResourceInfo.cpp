/*
 * Keeps a counter's amount and its formatted text in step by passing additions through SetValue.
 */
#include "GUI/Shared/ResourceInfo.h"

#include "ShareClientServer/CheckedMath.h"
#include "ShareClientServer/FormatUtils.h"

void ResourceInfo::SetValue(int64_t value) {
  value_ = value;
  text_ = FormatUtils::FormatBigNumber(value_);
}

void ResourceInfo::AddValue(int64_t amount) { SetValue(checked::Add(value_, amount)); }
