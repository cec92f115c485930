#include "shell/preferences.h"

#include "engine/calendar.h"
#include "toolbox/record_bytes.h"

namespace {

using Words = std::array<SInt32, SETTINGS_RECORD_WORDS>;

CPreferences MakeDefaultPreferences()
{
    CPreferences p;
    InitPreferences(p);
    return p;
}

CDocumentSettings MakeDefaultDocumentSettings()
{
    CDocumentSettings d;
    InitDocumentSettings(d);
    return d;
}

CPreferences sPreferences = MakeDefaultPreferences();
CDocumentSettings sDocumentSettings = MakeDefaultDocumentSettings();

// The engine's calendar follows word 96 of whichever record is the global one.
SInt32 ReadCalendarPreference() { return gPreferences ? gPreferences->words[kPrefCalendar / 4] : 1; }

bool HookGlobalRecords()
{
    SetCalendarPreferenceReader(ReadCalendarPreference);
    SetFormatPreferenceRecord(sPreferences.words.data());
    LoadDateTimePrefs();
    return true;
}

[[maybe_unused]] const bool sHooked = HookGlobalRecords();

bool IsWordOffset(SInt16 offset)
{
    return offset >= 0 && offset <= SInt16(SETTINGS_RECORD_BYTES - 4) && offset % 4 == 0;
}

void WriteWords(const Words &words, UInt8 *bytes)
{
    for (size_t i = 0; i < words.size(); ++i) {
        UInt32 v = UInt32(words[i]);
        bytes[4 * i] = UInt8(v);
        bytes[4 * i + 1] = UInt8(v >> 8);
        bytes[4 * i + 2] = UInt8(v >> 16);
        bytes[4 * i + 3] = UInt8(v >> 24);
    }
}

bool ReadWords(Words &words, const UInt8 *bytes, size_t size, SInt32 versionCode)
{
    if (!bytes || size < SETTINGS_RECORD_BYTES) return false;
    bool bigEndian = versionCode > 0;
    for (size_t i = 0; i < words.size(); ++i) {
        const UInt8 *p = bytes + 4 * i;
        UInt32 v = bigEndian ? GetBE32(p) : GetLE32(p);
        words[i] = SInt32(v);
    }
    return true;
}

}  // namespace

CPreferences *gPreferences = &sPreferences;
CDocumentSettings *gDocumentSettings = &sDocumentSettings;

void SetGlobalPreferences(CPreferences *prefs)
{
    gPreferences = prefs;
    SetFormatPreferenceRecord(prefs ? prefs->words.data() : nullptr);
    LoadDateTimePrefs();
}

void InitPreferences(CPreferences &prefs)
{
    Words &w = prefs.words;
    w.fill(0);
    w[kPrefDynamicScrolling / 4] = 1;
    w[kPrefDynamicTimeUpdate / 4] = 1;
    w[kPrefWhiteSkyMonochrome / 4] = 1;
    w[kPrefProjectionWithZoom / 4] = 1;
    w[kPrefDoubleClickCenter / 4] = 1;
    w[kPrefHorizonFromSouth / 4] = 1;
    w[kPrefGreekBayerLabels / 4] = 1;
    w[kPrefZoomFactor / 4] = 1100;
    w[kPrefMaxTrailPoints / 4] = 4000;
    w[kPrefAutoUpdateTime / 4] = 6;
    w[kPrefWord64 / 4] = 10;
    w[kPrefAutoUpdateCopy / 4] = 6;
    w[kPrefClock / 4] = 1;
    w[kPrefSecondsInTimes / 4] = 1;
    w[kPrefDateOrder / 4] = 1;
    w[kPrefCalendar / 4] = 1;
    w[kPrefRAFormat / 4] = 1;
    w[kPrefDecFormat / 4] = 1;
    w[kPrefOtherAngleFormat / 4] = 4;
    w[kPrefMoonDistanceUnits / 4] = 1;
    w[kPrefSettingsFlags / 4] = kSettingsSaveBanner | kSettingsMaximizeChart | kSettingsPanelPositions;
    w[kPrefPrintOptions / 4] = kPrintWhiteSky | kPrintChartLegend;
    LoadDateTimePrefs();
}

void InitDocumentSettings(CDocumentSettings &settings)
{
    Words &w = settings.words;
    w.fill(0);
    // Panels 1 (Time), 3 (Location) and 5 (Planet) open expanded; the
    // Position Panel's word also carries its page bit. All start hidden.
    w[1] = kPanelExpanded;
    w[3] = kPanelExpanded;
    w[4] = kPanelExpanded | kPanelPositionCoordinates;
    w[5] = kPanelExpanded;
    w[kDocTimeStep / 4] = 31;
    w[kDocOtherStepUnit / 4] = 2;
    w[kDocOtherStepSize / 4] = 27212221;
    w[kDocTimeMode / 4] = 1;
    w[kDocConjunctionFirstYear / 4] = 1990;
    w[kDocConjunctionLastYear / 4] = 2004;
    w[kDocConjunctionSeparation / 4] = 5000000;
    w[kDocNightVisionLevel / 4] = 2;
    const SInt32 ephemeris[8] = {2000, 2005, 1, 1, 7200, 0, 34, 785};
    for (int i = 0; i < 8; ++i) w[kDocEphemerisSettings / 4 + i] = ephemeris[i];
    const SInt32 unread[4] = {3, 3, 2, 7};
    for (int i = 0; i < 4; ++i) w[kDocUnreadWords / 4 + i] = unread[i];
    w[kDocCurrentSatellite / 4] = 12;
    w[kDocCurrentComet / 4] = 0;
    w[kDocCurrentAsteroid / 4] = 6;
    w[kDocCurrentAsteroidGroup / 4] = -1;
}

void InitDocumentSettings()
{
    if (gDocumentSettings) InitDocumentSettings(*gDocumentSettings);
}

SInt32 GetSettingsWord(const Words &words, SInt16 offset)
{
    return IsWordOffset(offset) ? words[size_t(offset / 4)] : 0;
}

void SetSettingsWord(Words &words, SInt16 offset, SInt32 value)
{
    if (IsWordOffset(offset)) words[size_t(offset / 4)] = value;
}

SInt32 PreferenceWord(SInt16 offset) { return gPreferences ? GetSettingsWord(gPreferences->words, offset) : 0; }

void SetPreferenceWord(SInt16 offset, SInt32 value)
{
    if (gPreferences) SetSettingsWord(gPreferences->words, offset, value);
}

SInt32 DocumentSettingWord(SInt16 offset)
{
    return gDocumentSettings ? GetSettingsWord(gDocumentSettings->words, offset) : 0;
}

void SetDocumentSettingWord(SInt16 offset, SInt32 value)
{
    if (gDocumentSettings) SetSettingsWord(gDocumentSettings->words, offset, value);
}

void WritePreferencesBlock(const CPreferences &prefs, UInt8 *bytes) { WriteWords(prefs.words, bytes); }

bool ReadPreferencesBlock(CPreferences &prefs, const UInt8 *bytes, size_t size, SInt32 versionCode)
{
    return ReadWords(prefs.words, bytes, size, versionCode);
}

void WriteDocumentSettingsBlock(const CDocumentSettings &settings, UInt8 *bytes) { WriteWords(settings.words, bytes); }

bool ReadDocumentSettingsBlock(CDocumentSettings &settings, const UInt8 *bytes, size_t size, SInt32 versionCode)
{
    return ReadWords(settings.words, bytes, size, versionCode);
}
