// The Messier pictures: which objects have one, its resource, and how it lies
// on the sky. The data builder makes each picture to this table (north and
// east placed by the rotation, the diagonal spanning the size), so the table
// is shared by the builder and the layer.
#pragma once

#include <cstdint>

struct CMessierPictureRow {
    char name[20];
    int16_t pictureId;
    int16_t rotation;  // tenths of a degree, added to the view's rotation
    double size;       // degrees spanned by the picture's diagonal
    double ra, dec;    // centre, degrees, J2000
};

constexpr int MESSIER_PICTURE_ROWS = 24;

inline constexpr CMessierPictureRow kMessierPictures[MESSIER_PICTURE_ROWS] = {
    {"M1", 701, 1780, 0.15, 83.632, 22.018},   {"M3", 703, 200, 0.45, 205.55, 28.384},
    {"M8", 708, 1, 0.815, 271.063, -24.356},   {"M13", 713, 0, 0.5, 250.425, 36.477},
    {"M16", 716, 0, 0.554, 274.707, -13.823},  {"M17", 717, -20, 0.55, 275.224, -16.186},
    {"M20", 720, 10, 0.51, 270.607, -22.995},  {"M27", 727, 0, 0.28, 299.899, 22.726},
    {"M31", 731, 1150, 2.85, 10.675, 41.347},  {"M33", 733, -880, 0.92, 23.458, 30.646},
    {"M42", 742, 70, 1.78, 83.771, -5.285},    {"M45", 745, 360, 2.2, 56.6, 24.117},
    {"M51", 751, 1050, 0.3, 202.49, 47.2},     {"M57", 757, 840, 0.02, 283.3992, 33.0332},
    {"M63", 763, -10, 0.2, 198.95, 42.033},    {"M64", 764, 1800, 0.24, 194.175, 21.683},
    {"M65", 765, -825, 0.22, 169.722, 13.088}, {"M74", 774, 0, 0.325, 24.166, 15.785},
    {"M81", 781, 940, 0.42, 148.9, 69.066},    {"M82", 782, -270, 0.18, 148.95, 69.683},
    {"M83", 783, 0, 0.32, 204.253, -29.862},   {"M92", 792, 10, 0.428, 259.275, 43.14},
    {"M101", 801, 0, 0.45, 210.8, 54.35},      {"M104", 804, 0, 0.16, 190.0, -11.61},
};
