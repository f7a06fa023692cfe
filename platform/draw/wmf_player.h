/*
 * wmf_player.h: draws a placeable Windows metafile (the files zkpict writes
 * for HPGL drawings) onto any ZkDc, scaled so that the metafile's window
 * fills a target rectangle.
 *
 * It plays the subset the picture library writes: map mode, window origin
 * and extent, background mode and colour, text alignment and colour, pens,
 * solid brushes, fonts, object selection and deletion, pattern fills,
 * moves, lines and text. Other records are skipped. Every record size and
 * parameter count is checked against the bytes given; playing stops at the
 * end record or at the first record that does not fit.
 */
#ifndef WMF_PLAYER_H
#define WMF_PLAYER_H

#include <cstddef>
#include <cstdint>

#include "zkdraw.h"

namespace zk::wmf {

/* The placeable header: the picture's bounding box in metafile units and
 * how many of them make an inch. */
struct PlaceableInfo {
  int16_t left;
  int16_t top;
  int16_t right;
  int16_t bottom;
  uint16_t unitsPerInch;
};

/* Reads and checks the placeable header (key, checksum) and the metafile
 * header after it; false when the bytes are not a placeable metafile. */
bool readPlaceable(const uint8_t* data, size_t size, PlaceableInfo& info);

/* Plays the metafile into `dc` inside `target` (inclusive), clipped to it;
 * the surface is left without a clip rectangle. False, with nothing drawn,
 * when the bytes are not a placeable metafile. */
bool playPlaceable(const uint8_t* data, size_t size, ZkDc& dc, const ZkRect& target);

} /* namespace zk::wmf */

#endif /* WMF_PLAYER_H */
