/*
 * Turns errors into text and hands it to the systemBox hook. ReportCurrentFailure sorts the
 * exception being handled and passes it to MsgProgramFailure or MsgOutOfMemory; MsgProgramFailure
 * words the error, and MsgFailureBox puts the procedure's name in front and shows the whole.
 * Replacing the hooks therefore redirects all of these reports.
 */
#include "services/core/failure/failure_report.h"

#include <exception>
#include <new>

#include "services/core/errors/run_error.h"
#include "services/core/trace/log_categories.h"

namespace zk {
namespace {

// QStringLiteral keeps the characters in static data, so the text need not be allocated when
// memory has already run out.
const QString kInsufficientMemory = QStringLiteral("Insufficient memory.");

}  // namespace

void LogSystemBox(const QString& title, const QString& text) {
  // The reports separate their lines with carriage returns, which become line feeds for the log;
  // noquote keeps Qt from quoting and escaping the text.
  qCCritical(lcFailure).noquote() << title << QString(text).replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

FailureHooks& failureHooks() {
  static FailureHooks hooks;
  return hooks;
}

QString RunErrorDescription(int number) {
  switch (number) {
    case 5:
      return QStringLiteral("Invalid argument");
    case 6:
      return QStringLiteral("Overflow");
    case 7:
      return QStringLiteral("Out of memory");
    case 9:
      return QStringLiteral("Index out of range");
    case 11:
      return QStringLiteral("Division by zero");
    case 13:
      return QStringLiteral("Wrong type of value");
    case run_error::kLibraryNotLoaded:
      return QStringLiteral("Library could not be loaded");
    case kInternalErrorNumber:
      return QStringLiteral("Internal error");
    case run_error::kExportNotFound:
      return QStringLiteral("Library function not found");
    default:
      return QStringLiteral("Run-time error");
  }
}

void MsgOutOfMemory() { failureHooks().systemBox(failureHooks().applicationTitle(), kInsufficientMemory); }

void MsgFailureBox(const QString& procedure, const QString& detail) {
  const QString text =
      QStringLiteral("Program Failure: ") + procedure + QStringLiteral("( )") + QLatin1Char('\r') + detail;
  failureHooks().systemBox(failureHooks().applicationTitle(), text);
}

void MsgProgramFailure(const QString& procedure, int16_t number) {
  MsgProgramFailure(procedure, number, RunErrorDescription(number));
}

// For procedure "Load" and number 11 the box reads "Program Failure: Load( )", then "Error = 11",
// then " -> Division by zero", each on its own line.
void MsgProgramFailure(const QString& procedure, int16_t number, const QString& description) {
  MsgFailureBox(procedure, QStringLiteral("Error = ") + QString::number(number) + QLatin1Char('\r') +
                               QStringLiteral(" -> ") + description);
}

QString CurrentErrorDescription() {
  // A bare throw with no exception being handled would end the program, so this case must return
  // first.
  if (!std::current_exception()) return QString();
  try {
    throw;
  } catch (const std::exception& e) {
    return QString::fromUtf8(e.what());
  } catch (...) {
    return RunErrorDescription(kInternalErrorNumber);
  }
}

void ReportCurrentFailure(const char* procedure) noexcept {
  try {
    try {
      // Rethrowing lets the handlers sort the exception by type. RunError and bad_alloc must stand
      // before std::exception, their base, or their own handlers would never be reached.
      throw;
    } catch (const RunError& e) {
      const QString description = QString::fromUtf8(e.what());
      // A RunError raised with an empty description still gets a text, looked up by its number.
      MsgProgramFailure(QString::fromUtf8(procedure), static_cast<int16_t>(e.number()),
                        description.isEmpty() ? RunErrorDescription(e.number()) : description);
    } catch (const std::bad_alloc&) {
      MsgOutOfMemory();
    } catch (const std::exception& e) {
      MsgProgramFailure(QString::fromUtf8(procedure), kInternalErrorNumber, QString::fromUtf8(e.what()));
    } catch (...) {
      MsgProgramFailure(QString::fromUtf8(procedure), kInternalErrorNumber);
    }
  } catch (...) {
    // The report itself failed (no memory left for it); the program goes on.
  }
}

}  // namespace zk
