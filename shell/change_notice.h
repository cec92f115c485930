// Changes announced, not called: whoever changes the front chart's state says
// what changed, and every panel, report or menu that shows it follows. The
// followers subscribe from their own start-up routines; a change is delivered
// to them at once, in the order they subscribed.
#pragma once

#include "toolbox/mactypes.h"

enum class ChangeKind : UInt8 {
    // The front chart's layer word changed. Detail: the layer bits whose
    // Display Panel buttons are to be redrawn (0: none; the menus follow).
    Layers,
    // The front chart's time was stepped or set (the Time Panel, Set Time and
    // its presets, a report that sets the time).
    Time,
    // The Auto mode moved the clock by the computer's: only what shows the
    // clock itself follows, every second.
    Clock,
    // The observer's place was set.
    Place,
    // The user set the time or the place by hand: views that keep their own
    // offset from the chart's time start again from it.
    TimeOrPlaceSet,
    // Another chart came to the front, or the front chart's settings were
    // replaced: everything that shows front-chart data redraws from it.
    FrontChart,
    // The chart links (time and place shared between charts) changed.
    ChartLinks,
    // The front chart's coordinate system changed.
    CoordinateSystem,
    // The bodies' and orbit objects' display flags changed. Detail: body + 1
    // when only that body's shown flag changed, else 0.
    OrbitFlags,
    // The label styles or the labelled objects changed.
    Labels,
};
constexpr int kChangeKinds = int(ChangeKind::Labels) + 1;

using ChangeSubscriber = void (*)(UInt32 detail);

// Adds a follower of a kind; subscribing the same routine twice to one kind
// keeps one subscription.
void SubscribeToChange(ChangeKind kind, ChangeSubscriber subscriber);
void UnsubscribeFromChange(ChangeKind kind, ChangeSubscriber subscriber);
// Tells every follower of the kind, in the order they subscribed.
void Announce(ChangeKind kind, UInt32 detail = 0);
