// A container's bytes held against its own directory, read by the
// open_file fuzz target itself (the layout of zksections.h), so that what
// the program's loader and the format library make of a directory is
// checked, not taken as the measure.
#pragma once

#include <QByteArray>
#include <optional>

namespace zk::fuzz {

struct ContainerLayout {
  // The sections the directory lists (free entries and open ones that hold
  // no byte are none).
  int sections = 0;
  // Every listed section of a type that is read, inside the file, and
  // together they hold every byte after the directory, one after another:
  // nothing unlisted, nothing shared.
  bool whole = false;
};

// None for bytes that do not begin with a container header the program
// opens (magic, version up to 1).
std::optional<ContainerLayout> ContainerLayoutOf(const QByteArray& file);

}  // namespace zk::fuzz
