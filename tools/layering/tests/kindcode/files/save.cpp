// A mask names kinds without comparing one: WindowList(kKindWaveform | kKindSpectrum).
bool saved(short kind) { return (kind & WINDOW_KIND_SETUP) != 0 || kKindSpectrum != kind; }
void open() { WindowGeometryDefault(kKindWaveform); }
