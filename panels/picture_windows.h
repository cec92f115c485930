// Picture files and the two picture windows: the file of a picture-table
// record (the full picture, else its preview), thumbnails, the Information
// window (title, credit and note of the current picture) and the Image window
// (the picture scaled and scrolled under a button strip, with a slide show).
#pragma once

#include <string>

#include "toolbox/quickdraw.h"
#include "toolbox/windows.h"

struct CPictureRecord;

// The picture file of a record: the availability code's first choice, then
// the preview; null when none could be read.
PicHandle ReadPictureFileOfRecord(const CPictureRecord &r);
// A picture file by its data-folder name ("Previews:Nebulae:N001.png") or,
// with a leading '/', a full path: a PNG image, or a 512-byte header and PICT
// data (a file of 512 bytes or fewer is unreadable). Null when unreadable.
PicHandle ReadPictureFile(const std::string &name);
// The frame fitted into 120 x 84 keeping its shape, centred on (h, v).
Rect ThumbnailRect(const Rect &frame, SInt16 h, SInt16 v);
// Draws the picture of a record as a thumbnail centred on (h, v), from its
// preview when there is one: 1 when drawn.
SInt16 OpenPictureFile(SInt16 h, SInt16 v, const CPictureRecord &r);
SInt16 OpenPictureFileForObject(SInt16 h, SInt16 v, SInt32 record);

// Reads a picture into the Image window, shows it and refreshes the
// Information window: 1, or 0 with the previous picture kept.
SInt16 LoadImageWindowPicture(const std::string &name, PicHandle preread = nullptr);
SInt16 LoadImageWindowRecord(SInt32 record);
void SetImageWindowTitle(const std::string &title);
void ShowPictureInfo(SInt32 number);
SInt32 CurrentPictureNumber();
// The placed rectangle of a picture of the given frame in the Image window's
// content at a scale (50, 100, 200) and scroll values.
Rect ImagePlacement(const Rect &frame, SInt16 scale, const Rect &content, SInt16 hScroll, SInt16 vScroll);
// For the Time Panel's idle step: with the slide show on, the next gallery
// picture once "Chart Auto Update Time" has passed since the last.
void ImageSlideShowIdle(UInt32 now);
void ImageSlideShowStep();
bool ImageSlideShowOn();

void DrawInfoWindow();
void InfoWindowClick(Point local);
void GrowInfoWindow(SInt16 code);
void DrawImageWindow();
void ImageWindowClick(Point local);
void GrowImageWindow(SInt16 code);
// Hands the window routines to the tool-window table (before it is made).
void RegisterPictureWindows();
// Releases the Image window's picture (end of run, tests).
void ReleaseImageWindowPicture();
// The activate routines: 1 as the window comes to the front, 0 as it leaves.
void ActivateImageWindow(int active);
void ActivateInfoWindow(int active);
