/*
 * Shows the program's alerts: each entry point gathers one or two Pascal strings, from the alert
 * string list or the caller, and runs the layout that displays them. The texts travel through
 * ParamText's global slots, so SetTexts has to run before the alert call.
 */
#include "toolkit/alerts.h"

#include <cstring>

#include "toolbox/cursors.h"
#include "toolbox/dialogs.h"
#include "toolbox/resources.h"

namespace {

const unsigned char kEmpty[1] = {0};

void AlertItem(Str255 text, SInt16 n)
{
    // A missing item gives an empty text.
    text[0] = 0;
    GetIndString(text, kAlertStringsID, n);
}

// Fills all four slots, blank where no text is given, so that nothing from an earlier alert shows
// through.
void SetTexts(ConstStr255Param a, ConstStr255Param b = kEmpty, ConstStr255Param c = kEmpty)
{
    ParamText(a, b, c, kEmpty);
    InitCursor();
}

}  // namespace

void ErrorAlertIndexed(SInt16 n)
{
    Str255 text;
    AlertItem(text, n);
    SetTexts(text);
    StopAlert(kAlertOneText, nullptr);
}

void ErrorAlertIndexed2(SInt16 first, SInt16 second)
{
    Str255 a, b;
    AlertItem(a, first);
    AlertItem(b, second);
    SetTexts(a, b);
    StopAlert(kAlertTwoTexts, nullptr);
}

void CautionAlertIndexed(SInt16 n)
{
    Str255 text;
    AlertItem(text, n);
    SetTexts(text);
    CautionAlert(kAlertOneText, nullptr);
}

static Boolean QuestionAlert(SInt16 alertID, SInt16 n)
{
    Str255 text;
    AlertItem(text, n);
    SetTexts(text);
    // Any result other than item 1 counts as a no.
    return CautionAlert(alertID, nullptr) == 1;
}

Boolean ConfirmAlertIndexed(SInt16 n) { return QuestionAlert(kAlertConfirm, n); }
Boolean YesNoAlertIndexed(SInt16 n) { return QuestionAlert(kAlertYesNo, n); }
Boolean DeleteContinueAlertIndexed(SInt16 n) { return QuestionAlert(kAlertDeleteContinue, n); }

void ErrorAlertText(ConstStr255Param text)
{
    SetTexts(text != nullptr ? text : kEmpty);
    StopAlert(kAlertOneText, nullptr);
}

void ErrorAlertText2(ConstStr255Param first, ConstStr255Param second)
{
    SetTexts(first != nullptr ? first : kEmpty, second != nullptr ? second : kEmpty);
    StopAlert(kAlertTwoTexts, nullptr);
}

void NoteAlertCString(const char *text)
{
    Str255 p;
    // Reads at most 254 bytes, so the count fits the Pascal length byte: 300 characters give p[0]
    // = 254, and null gives an empty text.
    size_t n = text != nullptr ? strnlen(text, 254) : 0;
    p[0] = UInt8(n);
    if (n > 0) std::memcpy(p + 1, text, n);
    SetTexts(p);
    NoteAlert(kAlertOneText, nullptr);
}
