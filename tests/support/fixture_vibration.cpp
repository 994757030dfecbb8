/*
 * Adds one workplace and its tasks to datasets found by name, and leaves each dataset open or
 * closed as it was.
 */
#include "support/fixture_vibration.h"

#include "kit/db/dataset.h"

#include <QDate>

namespace testsupport {

int addVibrationWorkplace(DataModule& dm, const QString& workplaces, const QString& tasks, const QString& name,
                          const QStringList& fields, const QList<QStringList>& rows)
{
    kit::db::Table& w = dm.DatasetNamed(workplaces);
    const bool wasOpen = w.isOpen();
    if (!wasOpen)
        w.open();
    w.append();
    w.setValue(QStringLiteral("DataBadan"), QDate(2024, 3, 12));
    w.setValue(QStringLiteral("DataObliczen"), QDate(2024, 3, 13));
    w.setValue(QStringLiteral("Stanowisko"), name);
    w.setValue(QStringLiteral("MiejscePomiarow"), QStringLiteral("Hala Ł"));
    w.post();
    // Read while the workplace is still current, as the dataset may be closed before the return.
    const int key = w.fieldByName(QStringLiteral("NumerRec")).asInteger();
    kit::db::Table& t = dm.DatasetNamed(tasks);
    const bool tasksOpen = t.isOpen();
    if (!tasksOpen)
        t.open();
    for (const QStringList& row : rows) {
        t.append();
        // A row shorter than fields gives empty texts for the rest; entries beyond fields are
        // ignored.
        for (int i = 0; i < fields.size(); ++i)
            t.setValue(fields[i], row.value(i));
        t.post();
    }
    if (!tasksOpen)
        t.close();
    if (!wasOpen)
        w.close();
    return key;
}

}  // namespace testsupport
