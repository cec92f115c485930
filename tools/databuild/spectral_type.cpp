#include "spectral_type.h"

#include <cstring>

namespace databuild {

namespace {

constexpr const char *kClasses = "OBAFGKMCNRSW";

int LuminosityCode(const std::string &roman, const std::string &suffix)
{
    static const char *kRoman[] = {"I", "II", "III", "IV", "V", "VI", "VII"};
    int base = -1;
    for (int i = 0; i < 7; ++i)
        if (roman == kRoman[i]) base = i;
    if (base < 0) return 0;
    if (base >= 5) return 21 + (base - 5);  // VI and VII have no sub-classes
    int sub = 0;
    if (suffix == "a") sub = 1;
    else if (suffix == "b") sub = 2;
    else if (suffix == "ab") sub = 3;
    return 1 + 4 * base + sub;
}

}  // namespace

void ParseSpectralType(const std::string &t, UInt8 *spectralCode, UInt8 *luminosityCode)
{
    *spectralCode = 0;
    *luminosityCode = 0;
    // The class: the first class letter followed by a digit; else the first
    // class letter alone.
    size_t at = std::string::npos;
    for (size_t i = 0; i < t.size(); ++i)
        if (std::strchr(kClasses, t[i]) && t[i] && i + 1 < t.size() && t[i + 1] >= '0' && t[i + 1] <= '9') {
            at = i;
            break;
        }
    size_t rest = 0;
    if (at != std::string::npos) {
        const int c = int(std::strchr(kClasses, t[at]) - kClasses);
        *spectralCode = UInt8(16 * c + (t[at + 1] - '0'));
        rest = at + 2;
        while (rest < t.size() && ((t[rest] >= '0' && t[rest] <= '9') || t[rest] == '.')) ++rest;
    } else {
        for (size_t i = 0; i < t.size(); ++i)
            if (t[i] && std::strchr(kClasses, t[i]) && (i + 1 == t.size() || !(t[i + 1] >= 'A' && t[i + 1] <= 'Z')) &&
                (i == 0 || !(t[i - 1] >= 'A' && t[i - 1] <= 'Z'))) {
                const int c = int(std::strchr(kClasses, t[i]) - kClasses);
                *spectralCode = UInt8(16 * c + 15);
                rest = i + 1;
                break;
            }
        if (*spectralCode == 0) return;
    }
    // The luminosity class: the first run of I and V after the class.
    for (size_t i = rest; i < t.size(); ++i) {
        if (t[i] != 'I' && t[i] != 'V') continue;
        size_t j = i;
        while (j < t.size() && (t[j] == 'I' || t[j] == 'V')) ++j;
        std::string suffix;
        if (t.compare(j, 2, "ab") == 0) suffix = "ab";
        else if (j < t.size() && (t[j] == 'a' || t[j] == 'b')) suffix = std::string(1, t[j]);
        *luminosityCode = UInt8(LuminosityCode(t.substr(i, j - i), suffix));
        return;
    }
}

}  // namespace databuild
