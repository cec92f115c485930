// Information pages of stars.
#include "catalog/object_info_stars.h"

#include <cmath>
#include <cstring>
#include <cstdlib>

#include "catalog/bright_star_lookups.h"
#include "catalog/hipparcos.h"
#include "catalog/object_names.h"
#include "chart/chart_epoch.h"
#include "chart/chart_object.h"
#include "chart/projections.h"
#include "engine/vectors.h"
#include "toolkit/angleformat.h"

namespace {

constexpr char kSeconds = '"';

// The title line: "Star Name:" and names joined by ",  ".
struct Title {
    CInfoPage &page;
    int count = 0;
    explicit Title(CInfoPage &p) : page(p) { page.Label(1, 0, "Star Name:"); page.penH = page.Column(2); }
    void Add(const std::string &name)
    {
        if (name.empty()) return;
        if (count++) page.Append(",  ");
        page.NewLineIfPast();
        page.Append(name);
    }
};

std::string Trimmed(const char *s)
{
    std::string t = s;
    while (!t.empty() && t.back() == ' ') t.pop_back();
    return t;
}

std::string MagnitudeText(SInt32 stored) { return RealText((stored - 150) * 0.01, 2); }

std::string SpectralText(int code, int luminosity)
{
    return std::string(GetSpectralTypeName(code)) + " " + GetLuminosityClassName(luminosity);
}

std::string TemperatureText(SInt32 kelvin)
{
    char buffer[64];
    FormatTemperature(buffer, kelvin);
    return buffer;
}

// Position of date (microdegrees) of a J2000 direction.
void OfDate(CSkyChart &c, const double d[3], SInt32 &ra, SInt32 &dec)
{
    VectorToMicro(PrecessVector(c, Vec3{d[0], d[1], d[2]}), ra, dec);
}

void PositionBlock(CInfoPage &p, CSkyChart &c, SInt32 ra, SInt32 dec, const std::string &magnitude)
{
    p.Pair(1, 2, "In Constellation:", ConstellationNameAt(&c, ra, dec));
    p.Pair(3, 2, "Magnitude:", magnitude);
    AddPositionLines(p, &c, 3, ra, dec, p.Column(4));
}

}  // namespace

std::string StarDistanceText(double d)
{
    const int decimals = d < 10 ? 3 : d < 100 ? 2 : d < 1000 ? 1 : 0;
    return RealText(d, decimals, " parsecs, ") + RealText(d * 3.26156378, decimals, " ly");
}

void AddStarCatalogNumbers(CInfoPage &page, const CHippDetailRecord &d, bool first)
{
    char name[48];
    auto add = [&](const char *text) {
        if (!first) page.Append(",  ");
        first = false;
        page.NewLineIfPast();
        page.Append(Trimmed(text));
    };
    if (d.sao > 0) FormatSaoName(name, d.sao), add(name);
    if (d.hd > 0) FormatHdName(name, d.hd), add(name);
    if (d.dm1.number) FormatDmName(name, d.dm1.catalogue, d.dm1.zone, d.dm1.number), add(name);
    if (d.dm2.number) FormatDmName(name, d.dm2.catalogue, d.dm2.zone, d.dm2.number), add(name);
    if (d.hip > 0) FormatHippName(name, d.hip), add(name);
}

CInfoPage BuildYaleStarInfo(SInt32 record, int page, SInt16 h, SInt16 v)
{
    CInfoPage p = NewInfoPage(h, v);
    CSkyChart *c = GetFrontChart();
    CYaleStarRecord r;
    if (!c || !GetYaleStarRecord(record, r)) return p;
    const int hr = int(record) + 1;
    Title title(p);
    char name[48];
    if (const char *proper = FindStarProperName(hr)) title.Add(proper);
    if (r.constellation && r.bayer) FormatBayerName(name, r.constellation, r.bayer, r.bayerSuperscript), title.Add(name);
    if (r.constellation && r.flamsteed) FormatFlamsteedName(name, r.constellation, r.flamsteed), title.Add(name);
    FormatHrName(name, hr);
    title.Add(name);
    double d[3];
    UnpackDirection(r.position, d);
    SInt32 ra, dec;
    OfDate(*c, d, ra, dec);
    if (page == 2) {
        AddVisibilityBlock(p, 0, *c, 21, ra / 1000, dec / 1000);
        return p;
    }
    PositionBlock(p, *c, ra, dec, MagnitudeText(r.magnitude));
    p.Label(1, 5, "Color Index:");
    p.Pair(3, 5, "Spectral Type:", SpectralText(r.spectralCode, r.luminosityCode));
    return p;
}

CInfoPage BuildSaoStarInfo(SInt32 record, int page, SInt16 h, SInt16 v)
{
    CInfoPage p = NewInfoPage(h, v);
    CSkyChart *c = GetFrontChart();
    CSaoStarRecord r;
    if (!c || !ReadWS2Record(record, r)) return p;
    Title title(p);
    char name[48];
    FormatSaoName(name, long(record) + 1);
    title.Add(name);
    if (r.hd > 0) FormatHdName(name, r.hd), title.Add(name);
    double d[3];
    UnpackDirection(r.position, d);
    SInt32 ra, dec;
    OfDate(*c, d, ra, dec);
    const std::string magnitude = RealText((r.magnitude - 15) * 0.1, 1);
    std::string spectral = GetSpectralTypeName(r.spectralCode);
    if (IsWolfRayetSpectrum(r.spectralCode)) spectral += " Wolf-Rayet";
    const std::string colour = RealText(SpectralTypeToColorIndex(r.spectralCode) * 0.001, 2, " (approx)");
    if (page == 2) {
        AddVisibilityBlock(p, 0, *c, 22, ra / 1000, dec / 1000);
    } else if (page == 3) {
        p.Pair(1, 1, "Magnitude:", magnitude);
        p.Label(3, 1, "Temperature:");
        if (const SInt32 t = SpectralTypeToTemperature(r.spectralCode)) p.Value(4, 1, TemperatureText(t) + " (spectral)");
        p.Label(1, 2, "Spectral Type:");
        if (r.spectralCode) p.Value(2, 2, spectral);
        p.Label(3, 2, "Radial Velocity:");
        p.Label(1, 3, "Color Index B-V:");
        if (r.spectralCode) p.Value(2, 3, colour);
        p.Label(3, 3, "Proper Motion:");
        const SInt8 pmRA = SInt8(r.spare[0]), pmDec = SInt8(r.spare[1]);
        p.Value(4, 3, "RA: " + RealText(pmRA * 0.00625, 3) + " " + kSeconds + "  Dec: " + RealText(pmDec * 0.05, 3) +
                          " " + kSeconds);
    } else {
        PositionBlock(p, *c, ra, dec, magnitude);
        if (r.spectralCode) {
            p.Pair(1, 5, "Spectral Type:", spectral);
            p.Pair(3, 5, "Color Index B-V:", colour);
        }
    }
    return p;
}

CInfoPage BuildHippStarInfo(SInt32 record, int source, int page, SInt16 h, SInt16 v)
{
    CInfoPage p = NewInfoPage(h, v);
    CSkyChart *c = GetFrontChart();
    if (!c) return p;
    CStarRecord star;
    CHippStarRecord bright;
    CHippDetailRecord detail;
    bool haveDetail = false;
    if (source == 7) {
        const CHippStarRecord *s = LoadHippStarRecord(record);
        if (!s) return p;
        bright = *s;
        star = bright.star;
        if (const CHippDetailRecord *d = GetHippDataRecord(record)) detail = *d, haveDetail = true;
    } else {
        const CStarRecord *s = ReadWH4Record(record);
        if (!s) return p;
        star = *s;
        if (const CHippDetailRecord *d = ReadWH5Record(record)) detail = *d, haveDetail = true;
    }

    Title title(p);
    char name[48];
    if (source == 7) {
        if (haveDetail && detail.hr > 0) {
            if (const char *proper = FindStarProperName(detail.hr)) title.Add(proper);
            if (const char *alt = FindStarAltName(detail.hr)) title.Add(alt);
        }
        if (bright.constellation && bright.bayer)
            FormatBayerName(name, bright.constellation, bright.bayer, bright.bayerSuperscript), title.Add(name);
        if (bright.constellation && bright.flamsteed)
            FormatFlamsteedName(name, bright.constellation, bright.flamsteed), title.Add(name);
        if (haveDetail && detail.hr > 0) {
            FormatHrName(name, detail.hr);
            title.Add(name);
            if (const SInt32 other = HRSharedWith(detail.hr)) FormatHrName(name, other), title.Add(name);
        }
    }
    if (haveDetail && (page == 1 || title.count == 0)) {
        AddStarCatalogNumbers(p, detail, title.count == 0);
        title.count++;
    }

    SInt32 ra, dec;
    StarRecordToRaDec(*c, star, ra, dec);
    const int objClass = source == 7 ? 24 : 25;
    const double parsecs = star.parallax ? 40000.0 / std::abs(star.parallax) : 0;
    const std::string magnitude = MagnitudeText(star.magnitude);
    if (page == 2) {
        AddVisibilityBlock(p, 0, *c, objClass, ra / 1000, dec / 1000);
    } else if (page == 3) {
        p.Label(1, 1, "Magnitude:");
        std::string m = magnitude;
        if (star.parallax)
            m += ",  " + RealText((star.magnitude - 150) * 0.01 - 5 * std::log10(parsecs / 10), 2, " (absolute)");
        p.Value(2, 1, m);
        p.Label(3, 1, "Temperature:");
        if (star.colorIndex <= -1000) {
            if (const SInt32 t = SpectralTypeToTemperature(star.spectralCode))
                p.Value(4, 1, TemperatureText(t) + " (spectral)");
        } else {
            int luminosity = (star.classBits >> 2) & 7;
            if (luminosity > 5) luminosity = 5;
            p.Value(4, 1, TemperatureText(ColorIndexToTemperature(star.colorIndex, luminosity)));
        }
        p.Label(1, 2, "Spectral Type:");
        if (haveDetail) {
            std::string s = Trimmed(std::string(detail.spectralText, strnlen(detail.spectralText, 12)).c_str());
            if (IsWolfRayetSpectrum(star.spectralCode)) s += " Wolf-Rayet";
            p.Value(2, 2, s);
        }
        p.Label(3, 2, "Radial Velocity:");
        if (haveDetail && detail.radialVelocity) {
            char buffer[64];
            FormatVelocity(buffer, detail.radialVelocity);
            p.Value(4, 2, buffer);
        }
        p.Label(1, 3, "B-V and V-I:");
        std::string colours;
        if (star.colorIndex > -1000) colours = RealText(star.colorIndex * 0.001, 3) + ",  ";
        if (haveDetail && detail.colorVI > -9999) colours += RealText(detail.colorVI * 0.001, 3);
        p.Value(2, 3, colours);
        p.Label(3, 3, "Proper Motion:");
        if (star.pmRA)
            p.Value(4, 3, "RA: " + RealText(star.pmRA * 0.0005, 3) + " " + kSeconds + "  Dec: " +
                              RealText(star.pmDec * 0.0005, 3) + " " + kSeconds);
    } else {
        PositionBlock(p, *c, ra, dec, magnitude);
        if (star.spectralCode) {
            p.Pair(1, 5, "Spectral Type:", SpectralText(star.spectralCode, star.classBits & 31));
        }
        p.Label(3, 5, "Distance:");
        if (parsecs > 0) p.Value(4, 5, StarDistanceText(parsecs));
    }
    return p;
}

void DrawYaleStarInfo(SInt32 record, int page, SInt16 h, SInt16 v) { DrawInfoPage(BuildYaleStarInfo(record, page, h, v)); }
void DrawSaoStarInfo(SInt32 record, int page, SInt16 h, SInt16 v) { DrawInfoPage(BuildSaoStarInfo(record, page, h, v)); }
void DrawHippStarInfo(SInt32 record, int source, int page, SInt16 h, SInt16 v)
{
    DrawInfoPage(BuildHippStarInfo(record, source, page, h, v));
}
