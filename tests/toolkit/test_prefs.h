// Sets words of a preferences record for a test and puts the previous record
// back after it.
#pragma once

#include <array>

#include "toolkit/formatprefs.h"

class ScopedPreference {
public:
    ScopedPreference() : saved_(GetFormatPreferenceRecord())
    {
        SetFormatPreferenceRecord(words_.data());
        LoadDateTimePrefs();
    }
    ~ScopedPreference()
    {
        SetFormatPreferenceRecord(saved_);
        LoadDateTimePrefs();
    }
    void Set(SInt16 offset, SInt32 value)
    {
        words_[size_t(offset / 4)] = value;
        LoadDateTimePrefs();
    }

private:
    const SInt32 *saved_;
    std::array<SInt32, 64> words_{};
};
