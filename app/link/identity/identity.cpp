/*
 * Asks the instrument for its "ID" line and turns that text into a model code and a firmware
 * number. InstrParseId has to come first, because InstrParseFirmware needs the model to decide
 * whether a version is read at all and how it is corrected. Both find the end of the designation
 * through designationEnd, so they agree on where the name stops and the version starts.
 * InstrFileType and InstrIsNewGenFw6 work on the model and firmware held in the link state, not on
 * a reply.
 */
#include "link/identity/identity.h"

#include <array>

#include "link/comm/comm_layer.h"
#include "link/comm/exchange_bracket.h"
#include "link/exchange/exchange.h"
#include "services/core/strings/number_text.h"

namespace zk {
namespace {

const QString kMakerWord = QStringLiteral("TESSARO");
const QString kUnknownName = QStringLiteral("UNKNOWN");

// A designation is a model name of three characters and a variant suffix.
constexpr qsizetype kModelNameLength = 3;

struct P5xVariants {
  const char* name;
  InstrumentModel plain;  // first generation: no suffix or one not listed
  InstrumentModel b;
  InstrumentModel c;
};

constexpr std::array<P5xVariants, 3> kP5x{{
    {"P52", InstrumentModel::kP52, InstrumentModel::kP52B, InstrumentModel::kP52C},
    {"P56", InstrumentModel::kP56, InstrumentModel::kP56B, InstrumentModel::kP56C},
    {"P59", InstrumentModel::kP59, InstrumentModel::kP59B, InstrumentModel::kP59C},
}};

struct Named {
  InstrumentModel model;
  const char* name;
};

// InstrModelName searches this table by code. kNone and kM41Firmware2 have no row and so come out
// as "UNKNOWN".
constexpr std::array<Named, 15> kNames{{
    {InstrumentModel::kM41, "TESSAROM41"},
    {InstrumentModel::kM42, "TESSAROM42"},
    {InstrumentModel::kM43, "TESSAROM43"},
    {InstrumentModel::kP52, "TESSAROP52"},
    {InstrumentModel::kP56, "TESSAROP56"},
    {InstrumentModel::kP59, "TESSAROP59"},
    {InstrumentModel::kP52B, "TESSAROP52B"},
    {InstrumentModel::kP52C, "TESSAROP52C"},
    {InstrumentModel::kP56B, "TESSAROP56B"},
    {InstrumentModel::kP56C, "TESSAROP56C"},
    {InstrumentModel::kP59B, "TESSAROP59B"},
    {InstrumentModel::kP59C, "TESSAROP59C"},
    {InstrumentModel::kP59Tomo, "TESSAROP59TOMO"},
    {InstrumentModel::kR31C, "TESSAROR31C"},
    {InstrumentModel::kR32C, "TESSAROR32C"},
}};

bool isM4x(InstrumentModel m) { return ModelFamilyOf(m) == ModelFamily::kM4x; }

// The ";" that ends the designation: the first one behind the maker word, so
// that a ";" in text before the maker word cannot cut the designation short
// or make it run backwards; without the maker word, the reply's first ";".
qsizetype designationEnd(const QString& reply) {
  const qsizetype maker = reply.indexOf(kMakerWord);
  // In "A;TESSARO P56B;V6.10" the maker word starts at 2, so the search starts at 9 and finds the
  // ";" at 14, not the one at 1.
  return reply.indexOf(u';', maker < 0 ? 0 : maker + kMakerWord.size());
}

// Without a ";" the designation runs to the end of the line.
qsizetype lineEnd(const QString& reply, qsizetype from) {
  qsizetype end = from;
  while (end < reply.size() && reply[end] != u'\r' && reply[end] != u'\n') ++end;
  return end;
}

QString designationOf(const QString& reply, qsizetype makerAt) {
  const qsizetype start = makerAt + kMakerWord.size();
  qsizetype end = designationEnd(reply);
  // Stopping before the CR matters: a suffix of "B" followed by CR would match no variant, and a
  // P56B would be taken for a plain P56.
  if (end < 0) end = lineEnd(reply, start);
  // In "TESSARO P56B;V6.10" start is 7 and end is 12; skipping the blank moves first to 8, which
  // leaves "P56B". The bound at end keeps the length from going negative.
  qsizetype first = start;
  while (first < end && reply[first] == u' ') ++first;
  return reply.mid(first, end - first);
}

// How strictly the suffix counts depends on the family: an M4x ignores it, a P5x with an unlisted
// one falls back to its plain model, and an R31 or R32 is known only with "C". Matching is exact
// and case-sensitive.
InstrumentModel modelOfDesignation(const QString& designation) {
  const QString name = designation.left(kModelNameLength);
  const QString suffix = designation.mid(kModelNameLength);
  if (name == QLatin1String("M41")) return InstrumentModel::kM41;
  if (name == QLatin1String("M42")) return InstrumentModel::kM42;
  if (name == QLatin1String("M43")) return InstrumentModel::kM43;
  for (const P5xVariants& p : kP5x) {
    if (name != QLatin1String(p.name)) continue;
    if (suffix == QLatin1String("B")) return p.b;
    if (suffix == QLatin1String("C")) return p.c;
    // The suffix belongs to the P59 alone; "P56TOMO" ends up as a plain P56.
    if (p.plain == InstrumentModel::kP59 && suffix == QLatin1String("TOMO")) return InstrumentModel::kP59Tomo;
    return p.plain;
  }
  if (suffix == QLatin1String("C")) {
    if (name == QLatin1String("R31")) return InstrumentModel::kR31C;
    if (name == QLatin1String("R32")) return InstrumentModel::kR32C;
  }
  return InstrumentModel::kNone;
}

// Versions that some firmware reports under an older number: every prefix
// but "v" gives the old number.
double correctedFirmware(InstrumentModel model, double version) {
  switch (model) {
    case InstrumentModel::kM41:
    case InstrumentModel::kM42:
    case InstrumentModel::kM43:
      // Only this exact number is replaced: "X1.08" becomes 2.0, which reaches
      // kFirmwareM41LargeMemory, while "V1.08" never comes here and stays 1.08.
      return version == 1.08 ? 2.0 : version;
    case InstrumentModel::kP52B:
    case InstrumentModel::kP56B:
    case InstrumentModel::kP59B:
      if (version == 1.01) return 6.0;
      // 6.1 becoming 7.0 crosses kFirmwareNewGenRemote, so the prefix alone can decide which
      // control panel a B or C variant gets.
      return version == 6.1 ? 7.0 : version;
    case InstrumentModel::kP52C:
    case InstrumentModel::kP56C:
    case InstrumentModel::kP59C:
      if (version == 5.03) return 6.0;
      return version == 6.1 ? 7.0 : version;
    default:
      return version;
  }
}

}  // namespace

bool InstrIsNewGeneration(InstrumentModel model) { return ModelGenerationOf(model) == ModelGeneration::kNew; }

bool InstrIsP5xFirstGen(InstrumentModel model) { return ModelGenerationOf(model) == ModelGeneration::kFirst; }

QString InstrQueryId() {
  // The blanks hold no maker word, so InstrParseId turns a failed query into kNone without a
  // separate error path.
  QString text(kIdentityLength, u' ');
  // InstrQuery does not begin an exchange by itself, so the bracket has to be held before it is
  // called.
  const ExchangeBracket exchange;
  if (!exchange.begun()) return text;
  const ByteArray reply = InstrQuery(QStringLiteral("ID"), true, linkState().shortTimeout);
  // The cut applies to the whole line: a version that stands beyond character 35 is lost to
  // InstrParseFirmware.
  if (CommCheckError() == kLinkOk && !reply.empty()) text = GeneralBytesToStr(reply).left(kIdentityLength);
  return text;
}

InstrumentModel InstrParseId(const QString& reply) {
  const qsizetype maker = reply.indexOf(kMakerWord);
  if (maker < 0) return InstrumentModel::kNone;
  return modelOfDesignation(designationOf(reply, maker));
}

double InstrParseFirmware(const QString& reply, InstrumentModel model) {
  // Models outside these two groups, the first-generation P5x among them, report 0 whatever the
  // reply says.
  if (!isM4x(model) && !InstrIsNewGeneration(model)) return 0;
  const qsizetype end = designationEnd(reply);
  if (end < 0) return 0;
  const QStringView part = QStringView(reply).mid(end + 1);
  // A reply that ends at the ";" leaves nothing to index below.
  if (part.isEmpty()) return 0;
  // For "TESSARO P56B;X6.10" the part is "X6.10": the prefix is x, the number 6.1, and the
  // correction makes it 7.0. With "V6.10" the result stays 6.1.
  const QChar prefix = part[0].toLower();
  if (prefix != u'x' && prefix != u'v' && prefix != u'd' && prefix != u'p') return 0;
  double version = 0;
  if (!readLeadingNumber(part.mid(1), version)) return 0;
  return prefix == u'v' ? version : correctedFirmware(model, version);
}

double InstrMinFirmware() { return kMinFirmware; }

QString InstrVersionText(double version) { return QStringLiteral("V") + formatFixed(version, 2, u'.'); }

QString InstrModelName(InstrumentModel model) {
  for (const Named& n : kNames) {
    if (n.model == model) return QString::fromLatin1(n.name);
  }
  return kUnknownName;
}

InstrumentModel InstrFileType() {
  const LinkState& s = linkState();
  if (s.model == InstrumentModel::kM41 && s.firmware >= kFirmwareM41LargeMemory)
    return InstrumentModel::kM41Firmware2;
  return s.model;
}

bool InstrIsNewGenFw6() {
  const LinkState& s = linkState();
  return InstrIsNewGeneration(s.model) && s.firmware >= kFirmwareNewGenScreens;
}

}  // namespace zk
