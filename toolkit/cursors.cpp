/*
 * Loads cursors from resources by number and makes them current, leaving the cursor unchanged when
 * one cannot be loaded.
 */
#include "toolkit/cursors.h"

#include "toolbox/cursors.h"

static Boolean SetCursorResource(SInt16 id)
{
    CursHandle cursor = GetCursor(id);
    // A handle can outlive its purged data, so the master pointer is tested as well.
    if (cursor == nullptr || *cursor == nullptr) return false;
    SetCursor(*cursor);
    return true;
}

void SetChartCursor(SInt16 n)
{
    SInt16 id = (n >= 1 && n <= 7) ? SInt16(400 + n) : SInt16(400);
    SetCursorResource(id);
}

Boolean SetCursor420() { return SetCursorResource(420); }
Boolean SetCursor450() { return SetCursorResource(450); }
Boolean SetCursor460() { return SetCursorResource(460); }

void SetWatchCursor() { SetCursorResource(watchCursor); }
