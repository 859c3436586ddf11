#include "core/NearName.h"

#include <algorithm>
#include <cctype>

namespace mischief {

namespace {

char lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// Edit distance counting a swap of two neighbours as one edit (the commonest typo), on lower case;
// a case-only difference costs a tenth so the exact spelling wins ties.
float distance(std::string_view a, std::string_view b) {
    const size_t n = a.size(), m = b.size();
    std::vector<std::vector<float>> d(n + 1, std::vector<float>(m + 1));
    for (size_t i = 0; i <= n; ++i) d[i][0] = static_cast<float>(i);
    for (size_t j = 0; j <= m; ++j) d[0][j] = static_cast<float>(j);
    for (size_t i = 1; i <= n; ++i)
        for (size_t j = 1; j <= m; ++j) {
            const float sub = a[i - 1] == b[j - 1] ? 0.f : lower(a[i - 1]) == lower(b[j - 1]) ? 0.1f : 1.f;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + sub});
            if (i > 1 && j > 1 && lower(a[i - 1]) == lower(b[j - 2]) && lower(a[i - 2]) == lower(b[j - 1]))
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    return d[n][m];
}

}  // namespace

std::string closestName(std::string_view wrong, const std::vector<std::string>& known) {
    // Names longer than this are no misspelling of a registered name; the table would be large.
    if (wrong.empty() || wrong.size() > 64) return {};
    const float allowed = std::max(1.f, static_cast<float>(wrong.size()) / 3.f);
    std::string best;
    float bestDistance = allowed + 0.5f;
    for (const std::string& k : known) {
        if (k.empty() || k.size() > 64) continue;
        const float dist = distance(wrong, k);
        if (dist < bestDistance) {
            bestDistance = dist;
            best = k;
        }
    }
    return best;
}

std::string nameHint(std::string_view wrong, const std::vector<std::string>& known) {
    if (std::string near = closestName(wrong, known); !near.empty()) return "; did you mean " + near + "?";
    if (known.empty() || known.size() > 12) return {};
    std::string list;
    for (const std::string& k : known) list += (list.empty() ? "" : ", ") + k;
    return "; expected one of: " + list;
}

}  // namespace mischief
