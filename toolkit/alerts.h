// The program's alerts: six layouts of the resource file (ALRT 401 to 406)
// filled with texts of the alert string list (STR# 400) by item number.
#pragma once

#include "toolbox/mactypes.h"

constexpr SInt16 kAlertStringsID = 400;

enum : SInt16 {
    kAlertSorry = 399,
    kAlertOneText = 401,
    kAlertTwoTexts = 402,
    kAlertThreeTexts = 403,
    kAlertConfirm = 404,
    kAlertYesNo = 405,
    kAlertDeleteContinue = 406,
};

void ErrorAlertIndexed(SInt16 n);
// A general statement with a second, more precise text.
void ErrorAlertIndexed2(SInt16 first, SInt16 second);
void CautionAlertIndexed(SInt16 n);
// True when the first button ("OK", "Yes", "Delete") is chosen.
Boolean ConfirmAlertIndexed(SInt16 n);
Boolean YesNoAlertIndexed(SInt16 n);
Boolean DeleteContinueAlertIndexed(SInt16 n);
void ErrorAlertText(ConstStr255Param text);
void ErrorAlertText2(ConstStr255Param first, ConstStr255Param second);
// The first 254 characters of a NUL-terminated text.
void NoteAlertCString(const char *text);
