// The program names Windows fonts ("Courier New", "MS Sans Serif", "Small
// Fonts", ...). They map here to fonts a Debian machine has, chosen so that
// text keeps its width: Liberation Mono has the metrics of Courier New,
// Liberation Sans those of Arial; DejaVu Sans stands in for the rest.
#pragma once

#include <QString>

namespace zk::draw {

// The installed family that draws `face`. A face that is neither an alias
// nor installed gets the stand-in for the rest.
QString installedFamily(const QString& face);

// Whether text in `face` can be drawn as the program means it: an alias
// whose family is installed, or an installed family of that name. Callers
// that choose among faces (the font ladder) skip the others.
bool faceInstalled(const QString& face);

}  // namespace zk::draw
