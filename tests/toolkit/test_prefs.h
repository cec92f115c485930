// Sets words of the global preferences for a test and puts them back after.
#pragma once

#include <utility>
#include <vector>

#include "app/preferences.h"
#include "toolkit/formatprefs.h"

class ScopedPreference {
public:
    ScopedPreference() : saved_(CurrentRecord()) {}
    ~ScopedPreference()
    {
        Record() = saved_;
        LoadDateTimePrefs();
    }
    void Set(SInt16 offset, SInt32 value)
    {
        Record().w[size_t(offset / 4)] = value;
        LoadDateTimePrefs();
    }

private:
    static CPreferences &Record()
    {
        static CPreferences fallback{};
        if (gPreferences == nullptr)
            gPreferences = &fallback;
        return *gPreferences;
    }
    static CPreferences CurrentRecord() { return Record(); }
    CPreferences saved_;
};
