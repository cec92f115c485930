// The Observing Location dialog and the "Observe from..." command.
#include "panels/observe_from_dialog.h"
#include "chart/display_flags.h"
#include "shell/change_notice.h"

#include <algorithm>
#include <cstring>

#include "chart/chart_object.h"
#include "chart/chart_options.h"
#include "chart/chart_target.h"
#include "chart/chart_time.h"
#include "chart/render.h"
#include "chart/view_geometry.h"
#include "engine/angles.h"
#include "engine/observer_site.h"
#include "engine/solar_system.h"
#include "panels/location_panel.h"
#include "panels/panel_menus.h"
#include "toolbox/dialogs.h"
#include "toolbox/qdglobals.h"
#include "toolbox/resources.h"
#include "toolkit/alerts.h"
#include "toolkit/bevelbuttons.h"
#include "toolkit/colorindex.h"
#include "toolkit/colortable.h"
#include "toolkit/dialogutils.h"
#include "toolkit/drawstate.h"
#include "toolkit/modal_dialog.h"
#include "toolkit/parsing.h"
#include "toolkit/shapes.h"
#include "toolkit/textdrawing.h"
#include "toolkit/textstyles.h"

namespace {

constexpr SInt16 kDialogID = 540, kPlanetsMenu = 140, kPositionsMenu = 150, kPlanetNames = 140, kPositionTexts = 150,
                 kHelpID = 540;

enum : SInt16 {
    kItemOK = 1,
    kItemCancel = 2,
    kItemBody = 3,
    kItemPosition = 4,
    kItemDistance = 5,
    kItemLongitude = 6,
    kItemLatitude = 7,
    kItemHelp = 8,
    kItemAroundOK = 11,
    kItemGroup = 12,
};

struct ObserveState {
    SInt16 bodyItem = 1;
    SInt16 position = 7;
} gObserve;

bool Sun() { return gObserve.bodyItem == 1; }

void DrawBodyItem(DialogPtr d, SInt16 item)
{
    char text[256];
    GetIndStringC(kPlanetNames, gObserve.bodyItem, text);
    DrawPopUpItemText(d, item, text);
}

// Dimmed and empty while the body is the Sun: the face greyed by a pattern.
void DrawPositionItem(DialogPtr d, SInt16 item)
{
    char text[256];
    GetIndStringC(kPositionTexts, gObserve.position, text);
    DrawPopUpItemText(d, item, Sun() ? "" : text);
    if (!Sun()) return;
    Rect r;
    GetDialogItemRect(d, item, &r);
    InsetRect(&r, 2, 2);
    SaveRestoreDrawState(1);
    PenPat(&qd.gray);
    PenMode(patBic);
    PaintRect(&r);
    SaveRestoreDrawState(0);
}

void DrawGroup(DialogPtr d, SInt16 item)
{
    Rect r;
    GetDialogItemRect(d, item, &r);
    SaveRestoreDrawState(1);
    ResetPenAndColors();
    Rect area = r;
    InsetRect(&area, -6, -6);
    area.right = 250;
    EraseRect(&area);
    UseSystemFont12();
    DrawGroupCaption(d, item, 0, Sun() ? "Heliocentric Coordinates" : "Offset Coordinates");
    const char *first = Sun()                    ? "Distance from Sun: ( 0 to 400 AU )"
                        : gObserve.bodyItem == 2 ? "Distance from Moon: ( 0 to 4 AU )"
                                                 : "Distance from Planet: ( 0 to 4 AU )";
    DrawCStringAt(20, 162, first);
    DrawCStringAt(20, 192, Sun() ? "Ecliptic Longitude: ( 0\xA1 to 360\xA1 )" : "Longitude: ( 0\xA1 to 360\xA1 )");
    DrawCStringAt(20, 222, Sun() ? "Ecliptic Latitude: ( -90\xA1 to +90\xA1 )" : "Latitude: ( -90\xA1 to +90\xA1 )");
    UseGeneva9();
    SetForeColorIndex(kColorNavy, 1);
    DrawItemIndString(d, kItemHelp, kHelpID, Sun() ? 1 : 2, 0);
    SaveRestoreDrawState(0);
}

void FillFields(DialogPtr d, const CObserverSite &site)
{
    const bool sun = Sun();
    const double dist = sun ? site.viewDistanceA : site.viewDistanceB;
    const double lon = (sun ? site.viewLongitudeA : site.viewLongitudeB) / 1e6;
    const double lat = (sun ? site.viewLatitudeA : site.viewLatitudeB) / 1e6;
    SetItemDouble(d, kItemDistance, dist, 3);
    SetItemDouble(d, kItemLongitude, lon, 3);
    SetItemDouble(d, kItemLatitude, lat, 3);
    gObserve.position = RelativePositionOf(lon, lat);
}

void SetPositionFields(DialogPtr d, SInt16 position)
{
    switch (position) {
    case 1: SetItemDouble(d, kItemDistance, 0, 3); break;
    case 2: SetItemDouble(d, kItemLatitude, 90, 2); break;
    case 3: SetItemDouble(d, kItemLatitude, -90, 2); break;
    default: {
        static const double kLon[8] = {0, 0, 0, 0, 90, 270, 180, 0};
        SetItemDouble(d, kItemLongitude, kLon[position], 2);
        SetItemDouble(d, kItemLatitude, 0, 2);
        break;
    }
    }
}

void InvalGroup(DialogPtr d)
{
    Rect r;
    GetDialogItemRect(d, kItemGroup, &r);
    InsetRect(&r, -6, -6);
    InvalWindowRect(GetDialogWindow(d), &r);
    InvalItem(d, kItemBody);
    InvalItem(d, kItemPosition);
}

}  // namespace

SInt16 ObserveBodyFromItem(SInt16 item) { return item == 1 ? -1 : item == 2 ? 10 : item >= 4 ? SInt16(item - 3) : 0; }

SInt16 ObserveItemFromSite(const CObserverSite &site)
{
    if (site.kind != SITE_SOLAR_SYSTEM) return 1;
    SInt16 body = site.viewBody;
    if (body == 3 && site.viewMoon == 1) body = 10;
    body = std::clamp<SInt16>(body, 0, 10);
    return body == 0 ? 1 : body == 10 ? 2 : SInt16(body + 3);
}

SInt16 RelativePositionOf(double lon, double lat)
{
    if (lat > 60) return 2;
    if (lat < -60) return 3;
    if (lon > 45 && lon <= 135) return 4;
    if (lon > 135 && lon <= 225) return 6;
    if (lon > 225 && lon <= 315) return 5;
    return 7;
}

SInt16 CheckObserveFields(bool sun, const char *distance, const char *lon, const char *lat, double &d, SInt32 &lonMicro,
                          SInt32 &latMicro, SInt16 &item)
{
    double dist, lo, la;
    item = kItemDistance;
    if (!ParseReal(distance, &dist)) return 5;
    if (dist < 0 || dist > (sun ? 400 : 4)) return 4;
    item = kItemLongitude;
    if (!ParseReal(lon, &lo)) return 5;
    if (lo < 0 || lo > 360) return 78;
    item = kItemLatitude;
    if (!ParseReal(lat, &la)) return 5;
    if (la < -90 || la > 90) return 79;
    d = dist;
    lonMicro = RoundToLong(lo * 1000000);
    latMicro = RoundToLong(la * 1000000);
    item = 0;
    return 0;
}

bool DoOffsetCoordinatesDialog(CObserverSite &site)
{
    CModalDialog modal(kDialogID);
    DialogPtr d = modal.Dialog();
    if (!d) return false;
    gObserve.bodyItem = ObserveItemFromSite(site);
    SetItemProc(d, kItemBody, DrawBodyItem);
    SetItemProc(d, kItemPosition, DrawPositionItem);
    SetItemProc(d, kItemHelp, EmptyUserItemProc);
    SetItemProc(d, kItemAroundOK, EmptyUserItemProc);
    SetItemProc(d, kItemGroup, DrawGroup);
    FillFields(d, site);
    modal.Show();
    SelectItemText(d, kItemDistance);
    bool ok = false;
    for (bool done = false; !done;) {
        DialogItemIndex hit = modal.NextItem();
        if (hit == kItemOK) {
            char t[3][64];
            for (SInt16 i = 0; i < 3; ++i) GetItemTextN(d, SInt16(kItemDistance + i), t[i], sizeof t[i]);
            double dist;
            SInt32 lon, lat;
            SInt16 item = 0;
            if (const SInt16 text = CheckObserveFields(Sun(), t[0], t[1], t[2], dist, lon, lat, item)) {
                ErrorAlertIndexed(text);
                SelectItemText(d, item);
                continue;
            }
            const SInt16 body = ObserveBodyFromItem(gObserve.bodyItem);
            if (Sun()) {
                site.viewDistanceA = dist;
                site.viewLongitudeA = lon;
                site.viewLatitudeA = lat;
            } else {
                site.viewDistanceB = dist;
                site.viewLongitudeB = lon;
                site.viewLatitudeB = lat;
            }
            site.viewBody = body;
            site.viewMoon = 0;
            ok = done = true;
        } else if (hit == kItemCancel) {
            done = true;
        } else if (hit == kItemBody) {
            Rect r;
            GetDialogItemRect(d, kItemBody, &r);
            const SInt16 item =
                PopUpPanelMenu(kPlanetsMenu, Point{SInt16(r.top + 1), SInt16(r.left + 1)}, gObserve.bodyItem);
            if (item >= 1 && item != 3 && item != gObserve.bodyItem) {
                gObserve.bodyItem = item;
                // The fields of the chosen body's view set.
                CObserverSite probe = site;
                probe.viewBody = ObserveBodyFromItem(item);
                FillFields(d, probe);
                InvalGroup(d);
            }
        } else if (hit == kItemPosition && !Sun()) {
            Rect r;
            GetDialogItemRect(d, kItemPosition, &r);
            const SInt16 item =
                PopUpPanelMenu(kPositionsMenu, Point{SInt16(r.top + 1), SInt16(r.left + 1)}, gObserve.position);
            if (item >= 1 && item <= 7) {
                gObserve.position = item;
                SetPositionFields(d, item);
                InvalGroup(d);
            }
        }
    }
    modal.Close();
    return ok;
}

void ObserveFromCommand()
{
    CSkyChart *c = GetFrontChart();
    if (!c || !c->options || !c->solarSystem || !c->site) return;
    if (!DoOffsetCoordinatesDialog(*c->site)) return;
    if (SiteIsOnSurface(*c->site)) RememberEarthView(*c);
    SiteSetKind(*c->site, SITE_SOLAR_SYSTEM);
    SyncLocationTab();
    SetObserverMode(SITE_SOLAR_SYSTEM);
    InvalLocationPanel();
    RecomputeFrontChart();
    // The bodies are shown, and the chart follows the new view.
    SetFrontChartOptionBits(LAYER_PLANETS, true);
    int32_t kind = 0, index = 0, id = 0;
    ChartGetTarget(*c, kind, index, id);
    const SInt16 body = SolarSystemGetObserverBody(*c->solarSystem);
    Announce(ChangeKind::Layers, LAYER_PLANETS);
    if (body >= 0 && body <= 9) TogglePlanetShowFlag(body, true);
    if (ChartIsTracking(*c) && kind == 1) ChartSetTarget(*c, 1, body, body);
    Announce(ChangeKind::OrbitFlags);
    UpdateAllCharts(2);
}
