// The Data Panel's Pictures page.
#include "panels/info_picture_page.h"

#include <algorithm>
#include <string>

#include "catalog/data_extensions.h"
#include "catalog/info_pictures.h"
#include "catalog/picture_table.h"
#include "panels/picture_windows.h"
#include "shell/tool_windows.h"
#include "toolkit/bevelbuttons.h"
#include "toolkit/textdrawing.h"
#include "toolkit/textstyles.h"

SInt16 FillInfoPictureList(CObjectPictureList &list, SInt32 objClass, SInt32 catalog, SInt32 index)
{
    const std::vector<SInt16> found = SelectInfoPictures(objClass, catalog, index);
    list = CObjectPictureList{};
    // The gallery takes at most 60 of them.
    list.count = SInt16(std::min<size_t>(found.size(), 60));
    std::copy(found.begin(), found.begin() + list.count, list.numbers);
    return SInt16(found.size());
}

Rect InfoPictureFrame(SInt16 h, SInt16 v, int i)
{
    return Rect{SInt16(v - 14), SInt16(h + 20 + 176 * i), SInt16(v + 85), SInt16(h + 164 + 176 * i)};
}

void DrawInfoPicturePage(SInt16 h, SInt16 v, const CObjectPictureList &list)
{
    for (int i = 0; i < 3 && i < list.count; ++i) {
        const Rect frame = InfoPictureFrame(h, v, i);
        DrawBevelFrame(&frame, 2, 0);
        CPictureRecord r;
        if (!GetPictureRecord(list.numbers[i], &r)) continue;
        const SInt16 centre = SInt16((frame.left + frame.right) / 2);
        if (!OpenPictureFile(centre, SInt16((frame.top + frame.bottom) / 2), r)) continue;
        UseGeneva9();
        ForeColor(blackColor);
        BackColor(whiteColor);
        const std::string caption = PictureText(r.title, sizeof r.title);
        DrawCStringAt(SInt16(centre - CStringWidth(caption.c_str()) / 2), SInt16(v + 96), caption.c_str());
    }
}

int ClickInfoPicture(SInt16 h, SInt16 v, Point where, CObjectPictureList &list)
{
    for (int i = 0; i < 3 && i < list.count; ++i) {
        const Rect frame = InfoPictureFrame(h, v, i);
        if (!PtInRect(where, &frame)) continue;
        FlashPictureFrame(frame, 106);
        if (DataExtensions().pictureCode < 1) {
            ShowPictureInfo(list.numbers[i]);
        } else {
            list.installed = 0;
            SetGalleryFilter(SInt16(i), list);
            OpenPictureGallery();
        }
        return i;
    }
    return -1;
}
