// The change notice: followers of a kind are told, in the order they
// subscribed, and only of their own kind.
#include <gtest/gtest.h>

#include <string>

#include "shell/change_notice.h"

namespace {

// Each follower appends its letter and, except for Chained, the detail, so one string comparison
// checks who was told, in what order and with what value.
std::string gHeard;

void First(UInt32 detail) { gHeard += "a" + std::to_string(detail); }
void Second(UInt32 detail) { gHeard += "b" + std::to_string(detail); }

void Chained(UInt32)
{
    gHeard += "c";
    Announce(ChangeKind::Labels, 9);
}

TEST(ChangeNotice, EveryKindReachesItsFollowersInOrderAndNoOthers)
{
    for (int k = 0; k < kChangeKinds; ++k) {
        const ChangeKind kind = ChangeKind(k);
        // The modulo wraps the last kind round to kind 0, so this stays in range.
        const ChangeKind other = ChangeKind((k + 1) % kChangeKinds);
        SubscribeToChange(kind, Second);
        SubscribeToChange(kind, First);
        // The repeat must neither add a call nor move Second behind First: 7 gives "b7a7", not
        // "b7a7b7" or "a7b7".
        SubscribeToChange(kind, Second);  // once is enough
        gHeard.clear();
        Announce(kind, 7);
        EXPECT_EQ(gHeard, "b7a7") << k;
        gHeard.clear();
        Announce(other, 1);
        EXPECT_EQ(gHeard, "") << k;
        // Subscriptions outlast the loop pass; left in place, kind 0's followers would answer when
        // the last kind announces it as other.
        UnsubscribeFromChange(kind, Second);
        UnsubscribeFromChange(kind, First);
        gHeard.clear();
        Announce(kind);
        EXPECT_EQ(gHeard, "") << k;
    }
}

TEST(ChangeNotice, AFollowerMayAnnounceAnotherChange)
{
    SubscribeToChange(ChangeKind::Time, Chained);
    SubscribeToChange(ChangeKind::Labels, First);
    gHeard.clear();
    Announce(ChangeKind::Time);
    // Chained writes "c" before its nested announcement makes First add "a9".
    EXPECT_EQ(gHeard, "ca9");
    UnsubscribeFromChange(ChangeKind::Time, Chained);
    UnsubscribeFromChange(ChangeKind::Labels, First);
}

}  // namespace
