/*
 * Three separate helpers: a pause that depends on the recorded link error, a formatter that
 * rewrites printf's exponent form as five whole digits and an adjusted exponent, and a writer that
 * stores one kind's transfer settings key by key in an ini file. They share no state of their own
 * and can be called in any order.
 */
#include "link/helpers/link_helpers.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "link/comm/comm_layer.h"
#include "link/comm/interval.h"
#include "services/core/settings/ini_file.h"

namespace zk {
namespace {

constexpr int kMantissaDigits = 5;

}  // namespace

void InstrWaitIfOk(int32_t ms) {
  if (CommCheckError() == kLinkOk) IntervalWait(ms);
}

QString InstrFormatExp(double value) {
  // An infinity or NaN prints without an "e", so the search and the number conversion below would
  // have nothing to work on.
  if (!std::isfinite(value)) return QString();
  if (value == 0.0) return QStringLiteral("00000E0");
  // printf rounds the five significant digits; the exponent moves by the
  // four digits that leave the point.
  char buffer[64];
  // The sign is taken off here and put back at the end, so that the point is at index 1 for
  // negative values too.
  std::snprintf(buffer, sizeof buffer, "%.*e", kMantissaDigits - 1, std::fabs(value));
  const std::string text = buffer;
  const std::size_t e = text.find('e');
  std::string digits = text.substr(0, 1) + text.substr(2, e - 2);
  // 1234567 prints as "1.2346e+06", which gives the digits "12346" and the exponent 6 - 4 = 2;
  // 0.001 prints as "1.0000e-03" and gives -3 - 4 = -7.
  const int exponent = std::stoi(text.substr(e + 1)) - (kMantissaDigits - 1);
  return QString::fromLatin1((value < 0 ? "-" : "") + digits + "E" + std::to_string(exponent));
}

bool InstrWriteTransferKeys(const QString& file, int16_t kind, const settings::TransferKeys& keys) {
  const char* prefix = settings::IniTransferPrefix(kind);
  if (prefix == nullptr || *prefix == '\0') return false;
  const auto key = [prefix](const char* suffix) { return std::string(prefix) + suffix; };
  const char* newMode = keys.newMode == 1 ? "Overwrite" : keys.newMode == 2 ? "Record" : "New";
  // The &= does not short-circuit: after one key fails the later ones are still written, so false
  // can leave the section partly updated.
  bool ok = true;
  ok &= settings::IniWriteString(file, "Transfer", key("AcqMode").c_str(),
                                 keys.acqMode == 1 ? QStringLiteral("Continuous") : QStringLiteral("Single"));
  ok &= settings::IniWriteString(file, "Transfer", key("AcqTimes").c_str(), QString::number(keys.acqTimes));
  ok &= settings::IniWriteString(file, "Transfer", key("AcqInterval").c_str(),
                                 QString::number(keys.acqInterval));
  ok &= settings::IniWriteString(file, "Transfer", key("NewMode").c_str(), QString::fromLatin1(newMode));
  ok &= settings::IniWriteString(file, "Transfer", key("Multiple").c_str(),
                                 keys.multiple == 1 ? QStringLiteral("Yes") : QStringLiteral("No"));
  return ok;
}

}  // namespace zk
