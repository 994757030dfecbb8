// What the tests of the copy of task results share: a workplace's stored rows, and the choice of
// the source workplace in the copy window's upper grid.
#pragma once

#include "core/data_module.h"
#include "domains/results_copy_window.h"
#include "kit/db/dataset.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace copytest {

// The stored rows of one workplace, oldest first: the listed fields joined by "|".
inline QStringList storedRows(DataModule& dm, const QString& table, const QString& link, int workplace,
                              const QStringList& fields)
{
    kit::db::Query q(dm.Database1, QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :w ORDER BY NumerRec")
                                       .arg(fields.join(QStringLiteral(", ")), table, link));
    q.setParam(QStringLiteral("w"), workplace);
    q.open();
    QStringList out;
    for (q.first(); !q.eof(); q.next()) {
        QStringList values;
        for (const QString& name : fields)
            values << q.fieldByName(name).asString();
        out << values.join(QLatin1Char('|'));
    }
    return out;
}

// Chooses the source workplace as a person does: its row of the upper grid.
inline void choose(domains::ResultsCopyWindow& w, const QString& code, int workplace)
{
    ASSERT_TRUE(w.Sources().locate(QStringLiteral("NrStanowiska;Dziedzina"), {workplace, code}))
        << code.toStdString() << " " << workplace;
}

}  // namespace copytest
