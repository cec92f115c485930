// The orbit record in settings documents: field by field, in either byte
// order (documents are written little-endian).

#include "engine/orbit_record.h"

#include <cstring>
#include <initializer_list>

namespace {

struct CWriter {
    uint8_t *p;
    void bytes(const void *src, size_t n)
    {
        std::memcpy(p, src, n);
        p += n;
    }
    void u8(uint8_t v) { *p++ = v; }
    void u16(uint16_t v)
    {
        *p++ = uint8_t(v);
        *p++ = uint8_t(v >> 8);
    }
    void u32(uint32_t v)
    {
        for (int k = 0; k < 4; ++k) *p++ = uint8_t(v >> (8 * k));
    }
    void f64(double v)
    {
        uint64_t u;
        std::memcpy(&u, &v, 8);
        for (int k = 0; k < 8; ++k) *p++ = uint8_t(u >> (8 * k));
    }
};

struct CReader {
    const uint8_t *p;
    bool big;
    void bytes(void *dst, size_t n)
    {
        std::memcpy(dst, p, n);
        p += n;
    }
    uint8_t u8() { return *p++; }
    uint64_t raw(int n)
    {
        uint64_t v = 0;
        for (int k = 0; k < n; ++k) v |= uint64_t(p[big ? n - 1 - k : k]) << (8 * k);
        p += n;
        return v;
    }
    uint16_t u16() { return uint16_t(raw(2)); }
    uint32_t u32() { return uint32_t(raw(4)); }
    double f64()
    {
        uint64_t u = raw(8);
        double v;
        std::memcpy(&v, &u, 8);
        return v;
    }
};

}  // namespace

void EncodeOrbitRecord(const COrbitRecord &r, uint8_t *out)
{
    CWriter w{out};
    w.bytes(r.name, 28);
    w.bytes(r.designation, 14);
    w.u16(uint16_t(r.number));
    w.u16(uint16_t(r.memberWord));
    w.u8(r.kind);
    w.u8(r.type);
    w.u8(r.periodic);
    w.u8(r.form);
    w.u16(uint16_t(r.magnitude1));
    w.u16(uint16_t(r.magnitude2));
    w.u16(uint16_t(r.diameter));
    w.u16(uint16_t(r.spare[0]));
    w.u16(uint16_t(r.spare[1]));
    w.u32(uint32_t(r.equinox));
    w.u32(uint32_t(r.info64));
    w.u32(uint32_t(r.info68));
    w.u16(r.flags);
    w.u16(r.labelSpacing);
    w.u16(r.tickSpacing);
    w.u16(r.tailLength);
    w.u16(r.tailSpread);
    w.u16(r.identifier);
    for (uint16_t c : r.color) w.u16(c);
    w.u16(r.pointCount);
    w.u32(r.listHandle);
    w.u32(r.excluded);
    w.u32(r.displayWord);
    for (double v : {r.a, r.q, r.n, r.e, r.factor, r.i, r.node, r.peri, r.meanAnomaly, r.epoch, r.T}) w.f64(v);
}

void DecodeOrbitRecord(const uint8_t *in, bool bigEndian, COrbitRecord &r)
{
    CReader rd{in, bigEndian};
    rd.bytes(r.name, 28);
    rd.bytes(r.designation, 14);
    r.number = int16_t(rd.u16());
    r.memberWord = int16_t(rd.u16());
    r.kind = rd.u8();
    r.type = rd.u8();
    r.periodic = rd.u8();
    r.form = rd.u8();
    r.magnitude1 = int16_t(rd.u16());
    r.magnitude2 = int16_t(rd.u16());
    r.diameter = int16_t(rd.u16());
    r.spare[0] = int16_t(rd.u16());
    r.spare[1] = int16_t(rd.u16());
    r.equinox = int32_t(rd.u32());
    r.info64 = int32_t(rd.u32());
    r.info68 = int32_t(rd.u32());
    r.flags = rd.u16();
    r.labelSpacing = rd.u16();
    r.tickSpacing = rd.u16();
    r.tailLength = rd.u16();
    r.tailSpread = rd.u16();
    r.identifier = rd.u16();
    for (uint16_t &c : r.color) c = rd.u16();
    r.pointCount = rd.u16();
    r.listHandle = rd.u32();
    r.excluded = rd.u32();
    r.displayWord = rd.u32();
    for (double *v : {&r.a, &r.q, &r.n, &r.e, &r.factor, &r.i, &r.node, &r.peri, &r.meanAnomaly, &r.epoch, &r.T})
        *v = rd.f64();
}
