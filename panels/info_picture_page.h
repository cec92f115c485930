// The Pictures page of the Data Panel: the first three pictures of the current
// object side by side under their captions; a click opens the gallery on them.
#pragma once

#include "panels/picture_gallery.h"
#include "toolbox/quickdraw.h"

// The object's pictures (SelectInfoPictures) as the gallery takes them; the
// count of pictures found.
SInt16 FillInfoPictureList(CObjectPictureList &list, SInt32 objClass, SInt32 catalog, SInt32 index);
// Frame i (0..2) of a page at (h, v).
Rect InfoPictureFrame(SInt16 h, SInt16 v, int i);
void DrawInfoPicturePage(SInt16 h, SInt16 v, const CObjectPictureList &list);
// The frame clicked (0..2) that holds a picture, -1 none; it flashes and opens
// the picture's information window when no picture files are installed, else
// the gallery of the object's pictures at it.
int ClickInfoPicture(SInt16 h, SInt16 v, Point where, CObjectPictureList &list);
