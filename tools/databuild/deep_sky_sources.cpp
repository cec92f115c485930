#include "deep_sky_sources.h"

#include "toolbox/record_bytes.h"
#include "source_files.h"

#include <cmath>
#include <cstring>

namespace databuild {

const char *const kDeepSkyNumberCatalogues[21] = {"NGC", "IC",  "M",   "C",  "B",   "Sh2", "VdB",
                                                  "RCW", "LDN", "LBN", "Cr", "Mel", "PGC", "UGC",
                                                  "Arp", "VV",  "DWB", "Tr", "St",  "Ru",  "VdB-Ha"};
const char *const kDeepSkyDesignationCatalogues[8] = {"Ced", "PK", "PN G", "SNR G", "ACO", "HCG", "ESO", "VdBH"};

namespace {

class Stream {
public:
    Stream(const std::vector<UInt8> &b, const std::string &name) : b_(b), name_(name) {}
    bool AtEnd() const { return off_ == b_.size(); }
    SInt32 Int()
    {
        Need(4);
        SInt32 v = GetBES32(b_.data() + off_);
        off_ += 4;
        return v;
    }
    double Double()
    {
        Need(8);
        UInt64 u = (UInt64(GetBE32(b_.data() + off_)) << 32) | GetBE32(b_.data() + off_ + 4);
        off_ += 8;
        double d;
        std::memcpy(&d, &u, 8);
        return d;
    }
    std::string String()
    {
        const UInt32 n = UInt32(Int());
        if (n == 0xFFFFFFFF) return {};
        if (n % 2 || n > 4096) Fail("bad string length");
        Need(n);
        std::string out;
        for (UInt32 i = 0; i < n; i += 2) {
            const UInt16 c = GetBE16(b_.data() + off_ + i);
            // UTF-16 to UTF-8 (the designations are plain text).
            if (c < 0x80) out += char(c);
            else if (c < 0x800) {
                out += char(0xC0 | (c >> 6));
                out += char(0x80 | (c & 0x3F));
            } else {
                out += char(0xE0 | (c >> 12));
                out += char(0x80 | ((c >> 6) & 0x3F));
                out += char(0x80 | (c & 0x3F));
            }
        }
        off_ += n;
        return out;
    }
    [[noreturn]] void Fail(const std::string &what) const
    {
        throw BuildError("damaged deep-sky catalogue " + name_ + ": " + what + " at byte " + std::to_string(off_));
    }

private:
    void Need(size_t n) const
    {
        if (b_.size() - off_ < n) Fail("cut short");
    }
    const std::vector<UInt8> &b_;
    std::string name_;
    size_t off_ = 0;
};

}  // namespace

std::vector<DeepSkyObject> DecodeDeepSkyStream(const std::vector<UInt8> &bytes, const std::string &name)
{
    Stream s(bytes, name);
    s.String();  // version
    s.String();  // edition
    std::vector<DeepSkyObject> out;
    while (!s.AtEnd()) {
        DeepSkyObject o;
        o.id = s.Int();
        o.raRadians = s.Double();
        o.decRadians = s.Double();
        o.magnitudeB = s.Double();
        o.magnitudeV = s.Double();
        o.type = s.Int();
        o.morphology = s.String();
        o.majorAxisDegrees = s.Double();
        o.minorAxisDegrees = s.Double();
        o.orientation = s.Int();
        o.redshift = s.Double();
        s.Double();  // its error
        s.Double();  // parallax
        s.Double();  // its error
        o.distanceKpc = s.Double();
        s.Double();  // its error
        int n = 0, d = 0;
        for (int k = 0; k < 29; ++k) {
            // Strings sit at positions 14 (Ced) and 17 to 23.
            if (k == 14 || (k >= 17 && k <= 23)) o.designations[size_t(d++)] = s.String();
            else o.numbers[size_t(n++)] = s.Int();
        }
        if (!(std::fabs(o.decRadians) <= M_PI / 2 + 1e-9) || !std::isfinite(o.raRadians) || o.type < 0 || o.type > 63)
            s.Fail("object " + std::to_string(o.id) + " has no valid position or type");
        out.push_back(std::move(o));
    }
    if (out.empty()) s.Fail("no objects");
    return out;
}

int ProgramDeepSkyType(const DeepSkyObject &o)
{
    const double ra = o.raRadians * 180 / M_PI, de = o.decRadians * 180 / M_PI;
    auto near = [&](double r0, double d0, double radius) {
        const double k = M_PI / 180;
        const double c =
            std::sin(de * k) * std::sin(d0 * k) + std::cos(de * k) * std::cos(d0 * k) * std::cos((ra - r0) * k);
        return c > std::cos(radius * k);
    };
    const bool lmc = near(80.9, -69.75, 5.5), smc = near(13.2, -72.8, 2.5);
    const std::string &m = o.morphology;
    switch (o.type) {
    case 0:  // galaxy: by its morphological type
        if (!m.empty() && (m[0] == 'E' || m.rfind("cD", 0) == 0)) return 3;
        if (!m.empty() && m[0] == 'I') return 4;
        if (!m.empty() && m[0] == 'S' && m.rfind("S0", 0) != 0) return 2;
        return 1;
    case 1:
    case 2:
    case 34: return 1;
    case 3: return 5;
    case 33: return 7;
    case 7: return lmc ? 21 : smc ? 24 : 8;
    case 5:
    case 6:
    case 8:
    case 9: return lmc ? 19 : smc ? 22 : 9;
    case 16: return 10;
    case 10:
    case 13:
    case 15:
    case 17:
    case 19:
    case 20: return lmc ? 20 : smc ? 23 : 11;
    case 11:
    case 14:
    case 26:
    case 27: return 12;
    case 12:
    case 23: return 13;
    case 18:
    case 31:
    case 32: return 14;
    case 24:
    case 28:
    case 29:
    case 30: return 15;
    case 4:
    case 21:
    case 22:
    case 25: return 26;
    case 35: return 18;
    default: return 0;
    }
}

std::vector<std::string> DeepSkyDesignations(const DeepSkyObject &o)
{
    std::vector<std::string> out;
    // NGC and IC first (the names the charts show), then Messier, Caldwell
    // and the rest in the package's order.
    const int order[] = {0, 1, 2, 3, 12, 13, 4, 5, 6, 7, 8, 9, 10, 11, 14, 15, 16, 17, 18, 19, 20};
    for (int k : order) {
        const SInt32 v = o.numbers[size_t(k)];
        if (v <= 0) continue;
        std::string c = kDeepSkyNumberCatalogues[k];
        out.push_back(c == "Sh2" ? "Sh2-" + std::to_string(v) : c + " " + std::to_string(v));
    }
    for (int k = 0; k < 8; ++k)
        if (!o.designations[size_t(k)].empty())
            out.push_back(std::string(kDeepSkyDesignationCatalogues[k]) + " " + o.designations[size_t(k)]);
    return out;
}

}  // namespace databuild
