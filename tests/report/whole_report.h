// A report of everything the fixture laboratory's settings can switch on, from the fragments the
// program ships: what the real-fragment tests start from.
#pragma once

#include "kit/db/database.h"
#include "kit/forms/dialogs.h"
#include "support/fixture_lab.h"
#include "support/program_folder.h"

#include <functional>

#include <QDialog>
#include <QStringList>
#include <QVariant>

namespace testsupport {

// Every row of `table` gets `value` in each of `fields`.
void setAll(kit::db::Database& db, const char* table, const QStringList& fields, const QVariant& value);

// The shipped fragments and the method sections the build generates, into the folder's SZABLONY.
// False when one cannot be copied.
bool copyShippedFragments(const ProgramFolder& folder);

// The title page with its header and footer, the descriptive points with the method sections and
// the generated tables, the results tables, the assessment and the last page.
void switchOnWholeReport(kit::db::Database& db);

// The program as the whole-report tests start it: the shipped fragments copied, everything of the
// report switched on, the first-run notice done, every module installed. False when the
// fragments cannot be copied.
bool startForTheWholeReport(DataModuleFixture& f);

// The report of the fixture's current order from the shipped fragments with everything switched on,
// `ustawienia` changing the settings before the run; the fixture's folder reads "<folder>". Empty
// when the fragments cannot be copied.
QStringList wholeReport(DataModuleFixture& f, const std::function<void(kit::db::Database&)>& ustawienia = {});

// The report window as a user drives it from the main window's "SpeedButton24": "..." chooses
// `path`, "Utwórz sprawozdanie" writes it, and "Nie" declines opening it now. For a test's modal
// driver, which hands it the window.
void createReportInWindow(QDialog& reportWindow, kit::forms::ScriptedDialogs& dialogs, const QString& path);

// The numbers of `shown`, as the windows show them, that `text` does not print. A printed number
// counts when it reads the same at the shown number's decimals, as the report may print more.
QStringList numbersMissingFrom(const QString& text, const QStringList& shown);

// The report written to `path` is whole: no placeholder left, its braces paired (test failures
// otherwise).
void expectSoundReport(const QString& path);

// The report's text as a word processor shows it (LibreOffice to PDF, then pdftotext), its lines
// joined by single spaces; `work` is a folder for the conversion. Empty, with a test failure, when
// the conversion fails.
QString reportAsRead(const QString& path, const QString& work);

// Unescaped braces pair up ("\{", "\}" and "\\" are text).
bool bracesBalanced(const QString& rtf);

}  // namespace testsupport
