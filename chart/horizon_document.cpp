/*
 * Passes a chart's horizon profile to and from a settings document; the getter lends pointers to
 * the profile's own data, and the setter copes with refused points by building a flat horizon and
 * showing an alert.
 */
#include "chart/horizon_document.h"

#include <cstring>
#include "chart/horizon_profile.h"

#include "toolkit/alerts.h"

bool ChartGetHorizonForDocument(CSkyChart *chart, int32_t words[3], const int16_t **azimuths, const int16_t **altitudes)
{
    if (!chart || !chart->horizon || !HorizonProfileUsable(*chart->horizon)) return false;
    const CHorizonProfile &p = *chart->horizon;
    words[0] = p.pointCount;
    words[1] = p.capacity;
    words[2] = p.spareWord;
    *azimuths = p.azimuths;
    *altitudes = p.altitudes;
    return true;
}

void ChartSetHorizonFromDocument(CSkyChart *chart, const int32_t words[3], const int16_t *azimuths,
                                 const int16_t *altitudes, int32_t n)
{
    if (!chart || !chart->horizon) return;
    CHorizonProfile &p = *chart->horizon;
    if (HorizonProfileSetPoints(p, n, azimuths, altitudes)) {
        // Only the spare word is taken from `words`; the point count comes from `n`.
        p.spareWord = words[2];
        return;
    }
    BuildFlatHorizon(p, 360);
    static const char kText[] = "The horizon profile in this document is damaged; the chart keeps a flat horizon.";
    Str255 t;
    // Byte 0 of a Str255 holds the length, so the closing NUL is neither counted nor copied.
    t[0] = UInt8(sizeof kText - 1);
    std::memcpy(t + 1, kText, sizeof kText - 1);
    ErrorAlertText(t);
}
