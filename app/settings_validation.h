// The numbers a settings document carries, checked against what their users
// take before anything uses them. A value outside its range goes back to its
// default (or is pinned to the range, or brought into one turn for angles),
// so that a document with a bad number still opens. Flag words and texts are
// taken as they are: every bit pattern and every terminated text is valid.
//
// The header's counts, the record blocks' sizes and the horizon points are
// checked by the reader itself (a document whose counts cannot be trusted is
// refused whole with "Unable to read settings file."); the orbit records,
// user labels, label styles and telescope preferences are checked by their
// owners' readers.
#pragma once

struct CPreferences;
struct CSkyChart;

// The preference words with a range (zoom factor, trail points, update
// interval, cursor, calendar, formats and units).
void PinDocumentPreferences(CPreferences &prefs);
// A chart window read from a document: its place and time, its view (systems,
// projection, scales, centres) and the numbers of its options record (limits,
// sizes, saturation, density, proper motion, epoch).
void PinChartWindowValues(CSkyChart &chart);
