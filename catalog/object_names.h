// Object references, class codes and names: the class table, the display names
// of every class, the class nouns, and the spectral-type texts and conversions.
#pragma once

#include "catalog/bright_star_records.h"
#include "catalog/star_record.h"
#include "catalog/tycho_record.h"
#include "toolbox/mactypes.h"

struct CObjectRef {
    SInt32 objClass = 0;
    SInt32 catalog = 0;
    SInt32 index = 0;
};

// Writes the display name into out (48 bytes); 0 and "Unknown Object" for an unknown class.
int GetObjectName(SInt32 objClass, SInt32 catalog, SInt32 index, char *out);
int GetObjectFullName(SInt32 objClass, SInt32 catalog, SInt32 index, char *out);
const char *GetObjectClassName(SInt32 objClass, SInt32 catalog, SInt32 index);

void GetHipparcosStarName(char *out, SInt32 record);
void GetFaintHippStarName(char *out, SInt32 record);
void GetYaleStarName(char *out, SInt32 record);
void GetTychoStarName(char *out, SInt32 record);
void GetTycho2StarName(char *out, SInt32 record);
void GetGscStarName(char *out, SInt32 region, SInt32 number);

// The same rules on records in hand (null: the record cannot be had).
// saoForHd is the SAO number of the star carrying the record's HD number, 0 none.
void YaleStarNameFrom(char *out, SInt32 record, const CYaleStarRecord *r);
void HipparcosStarNameFrom(char *out, SInt32 record, const CHippStarRecord &star, const CHippDetailRecord &d);
void TychoStarNameFrom(char *out, SInt32 record, const CTychoIdRecord *r, SInt32 saoForHd);
void Tycho2StarNameFrom(char *out, SInt32 record, const CTycho2StarRecord *r);
const char *ConstellationAbbreviation(int number);  // 1..88, "" outside

void FormatBayerName(char *out, int constellation, int letter, int superscript);
void FormatFlamsteedName(char *out, int constellation, int number);
void FormatHrName(char *out, int hr);
void FormatSaoName(char *out, long n);
void FormatHdName(char *out, long n);
void FormatHippName(char *out, long n);
void FormatTychoName(char *out, long tyc);
void FormatTycho2Name(char *out, long region, long number);
void FormatFk5Name(char *out, int n);
void FormatDmName(char *out, char letter, int zone, int number);
// The proper name of an HR star from the star-name table (NDAT 617), or null.
const char *FindStarProperName(int hr);
const char *FindStarAltName(int hr);

const char *GetSpectralTypeName(int code);
const char *GetLuminosityClassName(int code);
bool IsWolfRayetSpectrum(int code);
SInt32 SpectralTypeToColorIndex(int code);
SInt32 SpectralTypeToTemperature(int code);
SInt32 ColorIndexToTemperature(SInt32 bv, int luminosity);
