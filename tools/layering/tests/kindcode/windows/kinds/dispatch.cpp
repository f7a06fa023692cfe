// Tests a kind code with ==, a form kindCodeComparisons matches.
bool isWaveform(short kind) { return kind == kKindWaveform; }
