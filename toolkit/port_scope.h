// The current port saved, another made current for the length of a scope,
// and the saved one given back when the scope ends; with a draw-state copy
// (SaveRestoreDrawState .. SaveRestoreDrawState7) the pen, text and colours
// of the new port are bracketed too.
#pragma once

#include "toolbox/quickdraw.h"

class CPortScope {
public:
    // A null port keeps the current one (only the saving and the bracket).
    explicit CPortScope(GrafPtr port, void (*drawState)(SInt16) = nullptr) : drawState_(drawState)
    {
        GetPort(&saved_);
        if (port) SetPort(port);
        if (drawState_) drawState_(1);
    }
    ~CPortScope()
    {
        if (drawState_) drawState_(0);
        SetPort(saved_);
    }
    CPortScope(const CPortScope &) = delete;
    CPortScope &operator=(const CPortScope &) = delete;

    GrafPtr Saved() const { return saved_; }

private:
    GrafPtr saved_ = nullptr;
    void (*drawState_)(SInt16);
};
