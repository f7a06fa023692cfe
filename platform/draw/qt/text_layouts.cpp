#include "text_layouts.h"

#include <QGuiApplication>
#include <utility>

#include "font_aliases.h"

namespace zk::draw {
namespace {

// A window has a handful of fonts; a resized picture or a zoomed drawing
// asks for its texts' fonts at each new size. A font kept here costs about a
// kilobyte (Qt keeps its glyphs in its own caches either way), so the fonts
// are counted and forgotten all at once now and then.
constexpr size_t kMostFonts = 64;

QFont buildFont(const FontRequest& r) {
  QFont font(installedFamily(QString::fromLatin1(r.face.data(), static_cast<qsizetype>(r.face.size()))));
  // Sizes are given for a logical 96 pixels per inch, whatever the device
  // reports, so that a picture has the same layout everywhere.
  font.setPointSizeF(r.points > 0 ? r.points * 96.0 / (r.dpi > 0 ? r.dpi : 96) : 1.0);
  font.setBold(r.bold);
  font.setItalic(r.italic);
  font.setStyleStrategy(QFont::NoAntialias);
  return font;
}

}  // namespace

TextLayouts& TextLayouts::instance() {
  static TextLayouts layouts;
  layouts.watchApplication();
  return layouts;
}

void TextLayouts::watchApplication() {
  // Fonts and glyphs must not outlive the application that made them.
  if (qGuiApp == nullptr || watched_ == qGuiApp) return;
  clear();
  watched_ = qGuiApp;
  fontsChanged_ =
      QObject::connect(qGuiApp, &QGuiApplication::fontDatabaseChanged, qGuiApp, [this] { clear(); });
  appGone_ = QObject::connect(qGuiApp, &QObject::destroyed, [this] {
    clear();
    watched_ = nullptr;
  });
}

TextLayouts::~TextLayouts() {
  // An application kept in a static outlives this store at exit; its
  // signals must not reach a store that is gone.
  QObject::disconnect(fontsChanged_);
  QObject::disconnect(appGone_);
}

void TextLayouts::clear() {
  texts_.clear();
  order_.clear();
  given_ = order_.end();
  bytes_ = 0;
  fonts_.clear();
  last_ = 0;
}

size_t TextLayouts::fontIndex(const FontRequest& request) {
  if (last_ < fonts_.size() && fonts_[last_].request == request) return last_;
  for (size_t i = 0; i < fonts_.size(); ++i) {
    if (fonts_[i].request == request) return last_ = i;
  }
  if (fonts_.size() >= kMostFonts) clear();
  fonts_.push_back({request, buildFont(request)});
  return last_ = fonts_.size() - 1;
}

const QFont& TextLayouts::font(const FontRequest& request) { return fonts_[fontIndex(request)].font; }

LaidOutText& TextLayouts::text(const FontRequest& request, std::string_view bytes) {
  const size_t index = fontIndex(request);
  probe_.assign(1, static_cast<char>(index));
  probe_.append(bytes);
  const auto found = texts_.find(probe_);
  if (found != texts_.end()) {
    given_ = found->second;
    if (given_ != order_.begin()) order_.splice(order_.begin(), order_, given_);
    return given_->laid;
  }
  const size_t cost = kTextBytes + kBytesPerCharacter * probe_.size();
  order_.push_front({probe_, LaidOutText{}, cost});
  given_ = order_.begin();
  texts_.emplace(given_->key, given_);
  bytes_ += cost;
  trim();
  return given_->laid;
}

bool TextLayouts::keepPixels(LaidOutText& laid, std::vector<LaidOutText::Run> runs) {
  if (given_ == order_.end() || &given_->laid != &laid) return false;
  runs.shrink_to_fit();
  const size_t cost = runs.capacity() * sizeof(LaidOutText::Run);
  if (given_->bytes + cost > kByteBudget) return false;
  given_->bytes += cost;
  bytes_ += cost;
  laid.pixels = std::move(runs);
  trim();
  return true;
}

void TextLayouts::trim() {
  // The text last given is the first: it stays.
  while (bytes_ > kByteBudget && order_.size() > 1) {
    const Text& oldest = order_.back();
    bytes_ -= oldest.bytes;
    texts_.erase(oldest.key);
    order_.pop_back();
  }
}

}  // namespace zk::draw
