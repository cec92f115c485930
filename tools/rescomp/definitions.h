// Reader of the text definitions (*.rdef) described in resources/README.md.
#pragma once

#include "resfile.h"

#include <string>
#include <vector>

// Compiles every resource defined in one file and appends them to *out.
// On a mistake returns false with "file:line: message" in *error.
bool CompileDefinitionFile(const std::string &path, std::vector<Resource> *out, std::string *error);

// Compiles definitions given as text (path is used for messages and to find
// files named by `file` statements, relative to its folder).
bool CompileDefinitions(const std::string &text, const std::string &path, std::vector<Resource> *out,
                        std::string *error);
