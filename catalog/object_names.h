// Object references, class codes and names: the class table, the display names of
// the objects this program can name so far (solar-system bodies and the Hipparcos
// stars), the class nouns, and the spectral-type texts and conversions.
#pragma once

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
const char *ConstellationAbbreviation(int number);  // 1..88, "" outside

void FormatBayerName(char *out, int constellation, int letter, int superscript);
void FormatFlamsteedName(char *out, int constellation, int number);
void FormatHrName(char *out, int hr);
void FormatSaoName(char *out, long n);
void FormatHdName(char *out, long n);
void FormatHippName(char *out, long n);
void FormatTychoName(char *out, long tyc);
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
