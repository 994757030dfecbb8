// Vibration workplaces of the fixture laboratory: a workplace of the current scope line with its
// work tasks, each task's typed fields given by name.
#pragma once

#include "core/data_module.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace testsupport {

// Appends a posted workplace (dates, `Stanowisko` = name, a place) to `workplaces` and one posted
// row of `tasks` per entry of `rows`, its texts in the order of `fields`; returns the workplace's key.
int addVibrationWorkplace(DataModule& dm, const QString& workplaces, const QString& tasks, const QString& name,
                          const QStringList& fields, const QList<QStringList>& rows);

}  // namespace testsupport
