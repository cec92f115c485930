// The named places of the Earth: the built-in city table NDAT 541 grouped by
// region (NIDX 541), the island names, and the twenty user locations whose
// first sixteen travel with every settings document.
#pragma once

#include "catalog/location_record.h"

constexpr int CITY_DRAWN_RECORDS = 690;  // records 0..689 are drawn as names on maps
constexpr int USER_LOCATION_COUNT = 20;
constexpr int SAVED_USER_LOCATIONS = 16;
constexpr int ISLAND_COUNT = 20;
constexpr int USER_LOCATION_GROUP = 12;  // "Special Locations" of the region menu

// The built-in table, read once from the resource file; 0 records without it.
int GetCityCount();
// Record i of the table, or null outside 0..count-1.
const CLocationRecord *GetCityRecord(int i);
// The region menu's item (1..12) to the table's first record and count; the
// separators and the user locations (item 12) give 0 and 0.
int CityGroupFirst(int item);
int CityGroupCount(int item);
const char *CityGroupName(int item);

// A DDMM angle to thousandths of a degree: minutes x 1000 / 60 rounded, halves
// away from zero, the sign of the whole value.
void DdmmToMilliDegrees(SInt16 v, SInt32 &out);
// Microdegrees to DDMM: whole degrees and the minutes rounded, 60 carried.
SInt16 MicroDegreesToDdmm(SInt32 micro);
// The zone field (hours x 100) to minutes, truncated toward zero, and back
// (minutes x 100 / 60 rounded): 550 is 330 minutes, 575 is 345, 1275 is 765.
SInt32 ZoneFieldToMinutes(SInt16 zone);
SInt16 ZoneMinutesToField(SInt32 minutes);

// Longitude and latitude in thousandths of a degree, elevation in metres,
// zone in minutes, the name (48 bytes). False outside the table or the slots.
bool GetCityData(int i, SInt32 &lon, SInt32 &lat, SInt32 &elevation, SInt32 &zone, char *name);
bool GetUserLocationData(int slot, SInt32 &lon, SInt32 &lat, SInt32 &elevation, SInt32 &zone, char *name);

// The island names (name, longitude, latitude, label dh and rank used).
const CLocationRecord &GetIslandRecord(int i);

// The user locations (rank 1: the slot is in use).
void InitUserLocations();
CLocationRecord &UserLocation(int slot);
bool UserLocationInUse(int slot);
// Stores a place in the first free slot, or says the list is full: returns
// the slot, or -1 when every slot is in use (nothing is overwritten).
int AddUserLocation(const char *name, SInt32 lonMicro, SInt32 latMicro, SInt32 elevation, SInt32 zoneMinutes);
void DeleteUserLocation(int slot);

// The settings document's block: the first sixteen records, 960 bytes,
// little-endian. Reading checks every record (a NUL-terminated name, a
// latitude within plus or minus 90 degrees and a longitude within 180): a
// bad record is dropped and its slot keeps what it held. Returns the count
// of records dropped.
void GetUserLocationsBlock(UInt8 *out960);
int SetUserLocationsBlock(const UInt8 *in960);
bool IsValidLocationRecord(const UInt8 *p60);
