// The desktop's own viewers: opening a document (the help PDFs) or a web
// address with whatever the user's desktop has chosen, through xdg-open.
#pragma once

#include <string>

namespace host {

// Starts the viewer and returns at once; false when it could not be started
// (no xdg-open, or the document does not exist).
bool OpenWithDesktop(const std::string &pathOrUrl);

}  // namespace host
