// The deep-sky catalogue: the bright table NDAT 701 with its texts NDAT 704,
// the file WDS64.bin with its designations DSAKA.bin and zones, the Messier
// index NIDX 701, and the galaxy redshift file wzcat.bin, all from
// stellarium-data's deep-sky catalogue.
#include "catalog/deep_sky_record.h"
#include "catalog/famous_nebulae.h"
#include "toolbox/record_bytes.h"
#include "data_product.h"
#include "deep_sky_sources.h"
#include "star_zone_file.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <regex>

namespace databuild {

namespace {

const std::string kCatalog = "usr/share/stellarium/nebulae/default/catalog.dat";
const std::string kNames = "usr/share/stellarium/nebulae/default/names.dat";

// Famous names that names.dat spells otherwise or lacks, with a designation.
const std::pair<const char *, const char *> kFamousAliases[] = {
    {"Antennae Galaxies", "NGC 4038"},      {"Bear Paw Galaxy", "NGC 2537"},        {"Cat Eye Nebula", "NGC 6543"},
    {"Christmas Tree Nebula", "NGC 2264"},  {"Coma Star Cluster", "Mel 111"},       {"Elephant Trunk", "IC 1396"},
    {"Eyes galaxies", "NGC 4435"},          {"Gamma Cygni Nebula", "IC 1318"},      {"Jewel Box cluster", "NGC 4755"},
    {"Omega Centauri Cluster", "NGC 5139"}, {"Siamese Twins galaxies", "NGC 4567"}, {"Temple's Nebula", "NGC 1435"},
    {"Eta Carinae Nebula", "NGC 3372"},     {"Wishing Well Cluster", "NGC 3532"},
};

// Letters and digits only, lower case: how names and designations are compared.
std::string Key(const std::string &s)
{
    // "NGC 4038" and "ngc-4038" both become "ngc4038", so spacing, hyphens and apostrophes do not
    // matter in a comparison. Both sides of a lookup must go through this function.
    std::string k;
    for (char c : s)
        if (std::isalnum(UInt8(c))) k += char(std::tolower(UInt8(c)));
    return k;
}

// names.dat: "PREFIX ID  _(\"Name\") # sources"; name key to designation keys.
std::map<std::string, std::vector<std::string>> ReadProperNames(const std::vector<std::string> &lines)
{
    std::map<std::string, std::vector<std::string>> out;
    for (const auto &line : lines) {
        if (line.empty() || line[0] == '#') continue;
        // a is the start of the _(" marker and b the closing quote and bracket. Without a marker b
        // is npos too, so one test drops both kinds of incomplete line.
        const size_t a = line.find("_(\""), b = a == std::string::npos ? a : line.find("\")", a + 3);
        if (b == std::string::npos) continue;
        // The text before the marker is the designation. A name may occur on several lines, so its
        // designations collect in file order.
        out[Key(line.substr(a + 3, b - a - 3))].push_back(Key(line.substr(0, a)));
    }
    return out;
}

// The bright table holds this many objects: the Messier and Caldwell
// objects and then the brightest of the rest.
constexpr size_t kBrightCount = 2578;
// wzcat.bin is read whole into a block of 3,192,000 bytes.
constexpr size_t kMaxRedshifts = 3192000 / 24;

double Magnitude(const DeepSkyObject &o)
{
    // Values of 50 and up count as unknown. The visual magnitude is preferred to the blue one, and
    // 99 tells the callers that there is neither.
    if (o.magnitudeV < 50) return o.magnitudeV;
    if (o.magnitudeB < 50) return o.magnitudeB;
    return 99;
}

Vec3 Direction(const DeepSkyObject &o) { return FromRaDec(o.raRadians * 180 / M_PI, o.decRadians * 180 / M_PI); }

CDeepSkyRecord MakeRecord(const DeepSkyObject &o, const std::vector<std::string> &names)
{
    CDeepSkyRecord r;
    const Vec3 v = Direction(o);
    // A component of a unit vector lies within -1..1, so the scaled value fits 16 bits: 0.5 is
    // stored as 16000.
    for (int i = 0; i < 3; ++i) r.vector[i] = SInt16(std::lround(v[size_t(i)] * 32000));
    const int type = ProgramDeepSkyType(o);
    r.type = UInt8(type);
    double m = Magnitude(o);
    // Without a magnitude: galaxies count as faint, nebulae and clusters as
    // visible in a small telescope.
    if (m >= 50) m = (type >= 1 && type <= 7) ? 16.0 : 9.9;
    // Stored in tenths of a magnitude: 9.9 becomes 99 and 16.0 becomes 160. Objects brighter than
    // magnitude 0 are stored as 0.
    r.magnitude = UInt8(std::clamp<long>(std::lround(m * 10), 0, 254));
    // The first designation is the record's name; an object without one is named by its catalogue
    // id, such as "DSO 12".
    StoreDeepSkyName(r, names.empty() ? "DSO " + std::to_string(o.id) : names[0]);
    // Half a degree becomes 1800. The 16-bit field holds at most 65535 arcseconds, about 18.2
    // degrees, and larger sizes are cut to that.
    auto arcsec = [](double deg) { return UInt16(std::clamp<long>(std::lround(deg * 3600), 0, 65535)); };
    r.majorAxis = arcsec(o.majorAxisDegrees);
    r.minorAxis = arcsec(o.minorAxisDegrees);
    // A position angle has meaning only for an elongated object with a known orientation. An axis
    // has no direction, so 190 degrees is the same as 10, and the remainder is below 180 and fits
    // a byte.
    if (o.minorAxisDegrees > 0 && o.minorAxisDegrees < o.majorAxisDegrees && o.orientation >= 0 && o.orientation < 360)
        r.positionAngle = UInt8(o.orientation % 180);
    // 99 marks an unknown redshift. The velocity is the redshift times the speed of light in km/s,
    // so 0.01 gives 2998; below 0.1 it stays under 29980 and fits 16 bits.
    if (o.redshift != 99 && std::fabs(o.redshift) < 0.1)
        r.radialVelocity = SInt16(std::clamp<long>(std::lround(o.redshift * 299792.458), -32767, 32767));
    // Kiloparsecs become whole parsecs, and the cap of 2.0e9 keeps the value inside a signed
    // 32-bit field.
    if (o.distanceKpc > 0) r.distance = SInt32(std::min(2.0e9, std::round(o.distanceKpc * 1000)));
    return r;
}

void AppendText(std::vector<UInt8> &texts, const std::string &s)
{
    texts.insert(texts.end(), s.begin(), s.end());
    texts.push_back(0);
}

std::string Join(const std::vector<std::string> &v, size_t from)
{
    std::string s;
    for (size_t i = from; i < v.size(); ++i) s += (s.empty() ? "" : ", ") + v[i];
    return s;
}

// Runs in stages that depend on each other: match the famous names to catalogue objects, rank the
// objects and split them into bright and faint, put each list in its final order, then make the
// records. Text offsets, index entries and zone cells all refer to positions in those final
// orders, so no list may be reordered once its records are being made.
void Build(BuildContext &ctx)
{
    const auto objects = DecodeDeepSkyStream(ctx.Sources().ReadBytes(kCatalog), kCatalog);

    // The named objects of the famous-object table: their catalogue objects
    // by the proper names of names.dat, or by the aliases above.
    std::map<std::string, size_t> byDesignation;
    // emplace keeps the first object when two share a designation, so the earlier catalogue entry
    // wins.
    for (size_t i = 0; i < objects.size(); ++i)
        for (const auto &d : DeepSkyDesignations(objects[i])) byDesignation.emplace(Key(d), i);
    const auto properNames = ReadProperNames(ctx.Sources().ReadLines(kNames));
    std::map<SInt16, size_t> named;  // index entry -> object
    int unmatched = 0;
    for (int row = 0; row < FAMOUS_NEBULAE_ROWS; ++row) {
        const CFamousNebula &f = *FamousNebulaRow(row);
        // Entries below 200 are not matched here, which keeps the named entries clear of Messier
        // numbers 1 to 110 in the shared index. Once an entry has an object, further rows for it
        // are skipped.
        if (f.object < 200 || named.count(f.object)) continue;
        // The keys are tried in the order they are added, and the first that belongs to a
        // catalogue object wins. An alias therefore goes before names.dat.
        std::vector<std::string> keys;
        for (const auto &[name, designation] : kFamousAliases)
            if (std::string(name) == f.name) keys.push_back(Key(designation));
        std::string base = f.name;
        for (const std::string &n : {base, std::string("the ") + base})
            if (auto it = properNames.find(Key(n)); it != properNames.end())
                keys.insert(keys.end(), it->second.begin(), it->second.end());
        // Catches names that differ only in "American" against "America". For other names it
        // repeats the lookup above, which adds the same keys again and changes nothing.
        if (auto it = properNames.find(Key(std::regex_replace(base, std::regex("American"), "America")));
            it != properNames.end())
            keys.insert(keys.end(), it->second.begin(), it->second.end());
        bool found = false;
        for (const auto &k : keys)
            if (auto it = byDesignation.find(k); it != byDesignation.end()) {
                named[f.object] = it->second;
                found = true;
                break;
            }
        // Counts rows, not index entries: two unmatched rows for one entry count twice.
        unmatched += !found;
    }
    std::vector<bool> isNamed(objects.size(), false);
    for (const auto &[entry, i] : named) isNamed[i] = true;

    // Bright selection.
    std::vector<size_t> order(objects.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Lower ranks come first: M 1 is -1999 and M 110 is -1890, C 1 is -999, a named object is
    // -500, and the rest follow by magnitude. An object in several groups takes the first that
    // fits.
    auto rankOf = [&](size_t i) {
        const auto &o = objects[i];
        if (o.numbers[DSO_M] > 0) return -2000.0 + o.numbers[DSO_M];
        if (o.numbers[DSO_C] > 0) return -1000.0 + o.numbers[DSO_C];
        if (isNamed[i]) return -500.0;
        return Magnitude(o);
    };
    // A stable sort leaves objects of equal rank in catalogue order, so the cut at kBrightCount
    // does not depend on how ties are broken.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return rankOf(a) < rankOf(b); });
    std::vector<size_t> bright, faint;
    // Each object goes to exactly one list. Rank 99 means no magnitude, so such an object is faint
    // even when the bright table has room; Messier, Caldwell and named objects have negative ranks
    // and pass this test without one.
    for (size_t k = 0; k < order.size(); ++k)
        (k < kBrightCount && rankOf(order[k]) < 50 ? bright : faint).push_back(order[k]);
    auto raOf = [&](size_t i) { return RaDegrees(Direction(objects[i])); };
    std::sort(bright.begin(), bright.end(), [&](size_t a, size_t b) { return raOf(a) < raOf(b); });
    // The Messier index marks "none" with record 0: it holds no Messier object.
    for (size_t k = 0; k < bright.size(); ++k)
        if (objects[bright[k]].numbers[DSO_M] == 0) {
            // Moves record k to the front and the k records before it back by one, so the others
            // keep their right ascension order. With k = 2, records 0, 1, 2, 3 become 2, 0, 1, 3.
            std::rotate(bright.begin(), bright.begin() + long(k), bright.begin() + long(k) + 1);
            break;
        }
    // ZoneTableFromCells needs the records of a cell to lie together. Right ascension orders them
    // within the cell.
    std::sort(faint.begin(), faint.end(), [&](size_t a, size_t b) {
        const Vec3 va = Direction(objects[a]), vb = Direction(objects[b]);
        const int ca = ZoneCellOf(RaDegrees(va), DecDegrees(va)), cb = ZoneCellOf(RaDegrees(vb), DecDegrees(vb));
        return ca != cb ? ca < cb : RaDegrees(va) < RaDegrees(vb);
    });

    // NDAT 701 and 704: the text is the morphological type (no descriptions
    // are available), "==", and the other designations.
    std::vector<CDeepSkyRecord> brightRecords;
    std::vector<UInt8> brightTexts;
    std::vector<SInt16> messier(MESSIER_INDEX_ENTRIES, 0);
    for (size_t k = 0; k < bright.size(); ++k) {
        const auto &o = objects[bright[k]];
        const auto names = DeepSkyDesignations(o);
        CDeepSkyRecord r = MakeRecord(o, names);
        // Taken before the text is appended, so it is the position of this record's first
        // character. The zero byte from AppendText ends the text.
        r.textOffset = SInt32(brightTexts.size());
        // Starts at designation 1 because designation 0 is already the record's name. With names
        // A, B and C the text ends in "==B, C", and with A alone it ends in "==".
        AppendText(brightTexts, Utf8ToMacRoman(o.morphology) + "==" + Join(names, 1));
        brightRecords.push_back(r);
        const SInt32 m = o.numbers[DSO_M];
        // The first record with a Messier number keeps the entry. The test against 0 works because
        // no Messier object is record 0 unless the table holds nothing else.
        if (m >= 1 && m <= 110 && messier[size_t(m)] == 0) messier[size_t(m)] = SInt16(k);
    }
    // The index needs the position in the bright table, not in the catalogue, hence the search.
    // Objects outside that table and entries past the end of the index are left out.
    for (const auto &[entry, i] : named)
        if (auto at = std::find(bright.begin(), bright.end(), i); at != bright.end() && size_t(entry) < messier.size())
            messier[size_t(entry)] = SInt16(at - bright.begin());
    // WDS64.bin and DSAKA.bin.
    std::vector<CDeepSkyRecord> faintRecords;
    std::vector<UInt8> faintTexts;
    std::vector<int> cells;
    for (size_t i : faint) {
        const auto &o = objects[i];
        const auto names = DeepSkyDesignations(o);
        CDeepSkyRecord r = MakeRecord(o, names);
        r.textOffset = SInt32(faintTexts.size());
        // Unlike the bright texts, these list all designations, including the one used as the
        // name.
        AppendText(faintTexts, Join(names, 0));
        faintRecords.push_back(r);
        const Vec3 v = Direction(o);
        // cells runs parallel to faintRecords, one entry per record in the same order, as the zone
        // table requires.
        cells.push_back(ZoneCellOf(RaDegrees(v), DecDegrees(v)));
    }
    // wzcat.bin: galaxies with a positive redshift.
    std::vector<UInt8> redshifts;
    size_t redshiftCount = 0;
    for (auto &o : objects) {
        const int t = ProgramDeepSkyType(o);
        // Types 1 to 7 are the galaxies. When the file is full, further ones are dropped, so the
        // first 133000 in catalogue order are kept.
        if (!(t >= 1 && t <= 7) || o.redshift == 99 || o.redshift <= 0 || redshiftCount == kMaxRedshifts) continue;
        const Vec3 v = Direction(o);
        UInt8 rec[24] = {};
        // The direction is stored as fixed point with 28 fraction bits, so 1.0 becomes 268435456
        // and fits a signed 32-bit field.
        for (int k = 0; k < 3; ++k) PutLE32(rec + 4 * k, UInt32(SInt32(std::lround(v[size_t(k)] * 268435456.0))));
        // Velocity in km/s follows the three components at byte 12. Bytes 16 to 23 stay zero.
        PutLE32(rec + 12, UInt32(SInt32(std::lround(std::min(o.redshift * 299792.458, 2.0e9)))));
        redshifts.insert(redshifts.end(), rec, rec + 24);
        ++redshiftCount;
    }

    // Self-checks: every Messier object found, every text offset inside.
    for (int m = 1; m <= 110; ++m)
        if (messier[size_t(m)] <= 0)
            ctx.Note("deep sky: Messier object " + std::to_string(m) + " not in the catalogue");
    // These two checks come before the first write, so a failure here leaves the earlier output
    // files as they were. A Messier object that is not found only gives a note.
    for (auto &r : brightRecords)
        if (size_t(r.textOffset) >= brightTexts.size())
            throw BuildError("self-check: NDAT 701 text offset outside NDAT 704");
    for (auto &r : faintRecords)
        if (size_t(r.textOffset) >= faintTexts.size())
            throw BuildError("self-check: WDS64.bin text offset outside DSAKA.bin");

    ctx.WriteTable("NDAT", 701, EncodeAll(brightRecords, DEEP_SKY_RECORD_SIZE, [](const CDeepSkyRecord &r, UInt8 *p) {
                       EncodeDeepSkyRecord(r, p, false);
                   }));
    ctx.WriteTable("NDAT", 704, brightTexts);
    ctx.WriteTable("NIDX", 701, EncodeAll(messier, 2, [](SInt16 v, UInt8 *p) { PutLE16(p, UInt16(v)); }));
    ctx.WriteCatalogue("WDS64.bin",
                       EncodeAll(faintRecords, DEEP_SKY_RECORD_SIZE,
                                 [](const CDeepSkyRecord &r, UInt8 *p) { EncodeDeepSkyRecord(r, p, true); }));
    ctx.WriteCatalogue("DSAKA.bin", faintTexts);
    // Throws if the zone check fails, after WDS64.bin has been written. The driver then removes
    // the product's stamp, so the next run builds it again.
    ctx.WriteZoneTable("WDS64.bin", ZoneTableFromCells(cells), UInt32(faintRecords.size()), DEEP_SKY_RECORD_SIZE);
    ctx.WriteCatalogue("wzcat.bin", redshifts);
    ctx.Note("deep sky: " + std::to_string(named.size()) + " named objects in NIDX 701, " + std::to_string(unmatched) +
             " famous names without a catalogue object");
    ctx.Note("deep sky: " + std::to_string(brightRecords.size()) + " in NDAT 701, " +
             std::to_string(faintRecords.size()) + " in WDS64.bin, " + std::to_string(redshiftCount) +
             " redshifts in wzcat.bin");
}

}  // namespace

DataProduct DeepSkyProduct()
{
    DataProduct p;
    p.name = "deepsky";
    // Part of the driver's stamp, so raising it forces a rebuild even when the sources are
    // unchanged.
    p.version = 2;
    p.sources = {{"stellarium-data 0.22.2",
                  "GPL-2+ (deep-sky catalogue compiled from NGC/IC, OpenNGC, LEDA and others)",
                  {kCatalog, kNames}}};
    // The driver rebuilds the product when one of these is missing, so each file that Build writes
    // must be listed under the name the Write methods give it.
    p.outputs = {"tables/NDAT_701.bin", "tables/NDAT_704.bin", "tables/NIDX_701.bin", "DizIvud/WDS64.bin",
                 "DizIvud/DSAKA.bin",   "DizIvud/WDS64.zones", "DizIvud/wzcat.bin"};
    p.build = Build;
    return p;
}

}  // namespace databuild
