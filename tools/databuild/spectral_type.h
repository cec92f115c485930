// Spectral type texts ("K0III", "M1-M2Ia-Iab", "kA2hA5mA7V") to the star
// records' spectral code (16 x class + subclass, classes O B A F G K M C N
// R S W; a class without a subclass digit takes subclass 15, the class
// letter alone) and luminosity code (1 "I" to 22 "VII").
#pragma once

#include "toolbox/mactypes.h"

#include <string>

namespace databuild {

// Either result is 0 when the text does not give it.
void ParseSpectralType(const std::string &text, UInt8 *spectralCode, UInt8 *luminosityCode);

}  // namespace databuild
