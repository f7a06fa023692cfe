#include "savedlg_rules.h"

#include "codepage/cp1252.h"

namespace zk::savedlg {
namespace {

constexpr auto npos = std::string_view::npos;

// Folder part (with its "/") and name part of a field.
std::pair<std::string_view, std::string_view> splitFolder(std::string_view field) {
  const auto slash = field.rfind('/');
  if (slash == npos) return {{}, field};
  return {field.substr(0, slash + 1), field.substr(slash + 1)};
}

unsigned char lowerByte(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c + 0x20);
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<unsigned char>(c + 0x20);  // Latin-1 capitals
  switch (c) {
    case 0x8A:
      return 0x9A;  // S caron
    case 0x8C:
      return 0x9C;  // OE
    case 0x8E:
      return 0x9E;  // Z caron
    case 0x9F:
      return 0xFF;  // Y diaeresis
    default:
      return c;
  }
}

// One character of the code page (all lie in the first plane) in UTF-8.
void appendUtf8(std::string& out, char16_t unit) {
  if (unit < 0x80) {
    out += static_cast<char>(unit);
  } else if (unit < 0x800) {
    out += static_cast<char>(0xC0 | (unit >> 6));
    out += static_cast<char>(0x80 | (unit & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (unit >> 12));
    out += static_cast<char>(0x80 | ((unit >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (unit & 0x3F));
  }
}

// The code page's text as a name's bytes.
std::string nameBytes(std::string_view text) {
  std::string out;
  for (const char c : text) appendUtf8(out, cp1252::toUnicode(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

std::string lowerName(std::string_view name) {
  std::string out;
  out.reserve(name.size());
  for (std::size_t i = 0; i < name.size(); ++i) {
    const auto lead = static_cast<unsigned char>(name[i]);
    if (lead < 0x80) {
      out += static_cast<char>(lowerByte(lead));
      continue;
    }
    // Every letter of the code page with a lower case lies in U+00C0 to
    // U+0178: two bytes. Anything else is copied byte by byte.
    const auto next = i + 1 < name.size() ? static_cast<unsigned char>(name[i + 1]) : 0;
    if ((lead & 0xE0) == 0xC0 && (next & 0xC0) == 0x80) {
      const auto unit = static_cast<char16_t>(((lead & 0x1F) << 6) | (next & 0x3F));
      const unsigned char byte = cp1252::fromUnicode(unit);
      if (unit >= 0x80 && byte != '?') {
        appendUtf8(out, cp1252::toUnicode(lowerByte(byte)));
        ++i;
        continue;
      }
    }
    out += name[i];
  }
  return out;
}

std::string lowerCase(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(lowerByte(static_cast<unsigned char>(c)));
  return out;
}

std::string filterExtension(std::string_view filter, int n) {
  if (n < 1) return {};
  // The pattern of filter n starts after the (2n - 1)-th "|".
  std::size_t start = 0;
  for (int bars = 0; bars < 2 * n - 1; ++bars) {
    const auto bar = filter.find('|', start);
    if (bar == npos) return {};
    start = bar + 1;
  }
  std::string_view pattern = filter.substr(start);
  pattern = pattern.substr(0, pattern.find_first_of(";|"));
  const auto dot = pattern.find('.');
  if (dot == npos) return {};
  std::string ext;
  for (const char c : pattern.substr(dot + 1)) {
    if (c == '*' || c == '?') return {};  // "*.*" names no extension to give a name
    if (c != '.') ext += c;
  }
  return nameBytes(lowerCase(ext));
}

std::string_view pathExtension(std::string_view path) {
  const std::string_view name = splitFolder(path).second;
  const auto dot = name.rfind('.');
  return dot == npos ? std::string_view{} : name.substr(dot + 1);
}

std::string completeName(std::string_view field, std::string_view ext) {
  auto [folder, name] = splitFolder(field);
  if (ext.empty() || !pathExtension(name).empty()) return std::string(field);
  while (!name.empty() && name.back() == '.') name.remove_suffix(1);
  if (name.empty()) return std::string(field);
  return std::string(folder) + lowerName(std::string(name) + "." + std::string(ext));
}

std::string followTypeChange(std::string_view field, std::string_view ext) {
  auto [folder, name] = splitFolder(field);
  const auto dot = name.rfind('.');
  if (dot != npos) name = name.substr(0, dot);
  if (name.empty() || ext.empty()) return std::string(field);
  return std::string(folder) + lowerName(std::string(name) + "." + std::string(ext));
}

}  // namespace zk::savedlg
