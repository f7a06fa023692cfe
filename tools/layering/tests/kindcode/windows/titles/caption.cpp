// Returns 1 for kKindScreen, else 0, through a case label kindCodeComparisons matches.
int captionOf(short kind) {
  switch (kind) {
    case kKindScreen:
      return 1;
  }
  return 0;
}
