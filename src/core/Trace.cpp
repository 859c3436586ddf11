/*
 * Decides whether an event passes the comma-separated filter, comparing whole entries exactly:
 * "load" does not match "loads", and spaces around a comma count.
 */
#include "core/Trace.h"

namespace mischief {

bool Trace::wants(std::string_view ev) const {
    if (filter_.empty()) return true;
    size_t start = 0;
    while (start <= filter_.size()) {
        size_t comma = filter_.find(',', start);
        if (comma == std::string::npos) comma = filter_.size();
        if (std::string_view(filter_).substr(start, comma - start) == ev) return true;
        start = comma + 1;
    }
    return false;
}

}  // namespace mischief
