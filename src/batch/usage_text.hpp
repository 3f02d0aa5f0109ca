/*
 * Declares the usage text `extern`, because a namespace-scope constant otherwise has internal
 * linkage.
 */
#pragma once

#include <string_view>

namespace ulo::batch {

extern const std::string_view usage_text;

} // namespace ulo::batch
