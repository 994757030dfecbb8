// A report of everything the fixture laboratory's settings can switch on, from the fragments the
// program ships: what the real-fragment tests start from.
#pragma once

#include "kit/db/database.h"
#include "support/fixture_lab.h"
#include "support/program_folder.h"

#include <functional>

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

// The report of the fixture's current order from the shipped fragments with everything switched on,
// `ustawienia` changing the settings before the run; the fixture's folder reads "<folder>". Empty
// when the fragments cannot be copied.
QStringList wholeReport(DataModuleFixture& f, const std::function<void(kit::db::Database&)>& ustawienia = {});

// Unescaped braces pair up ("\{", "\}" and "\\" are text).
bool bracesBalanced(const QString& rtf);

}  // namespace testsupport
