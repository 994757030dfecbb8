// Lines compared with a golden file kept beside the tests: the lines a case is known to give.
// With VESKARIN_WRITE_GOLDEN=1 the SQLite run of the case writes the file instead of comparing
// (the PostgreSQL run still compares, against what SQLite wrote).
#pragma once

#include "kit/db/database.h"

#include <QFile>
#include <QStringList>
#include <algorithm>
#include <gtest/gtest.h>

namespace testsupport {

inline void expectGoldenLines(const QStringList& lines, const QString& path, kit::db::Engine engine)
{
    QFile golden(path);
    if (engine == kit::db::Engine::SQLite && qEnvironmentVariable("VESKARIN_WRITE_GOLDEN") == QLatin1String("1")) {
        ASSERT_TRUE(golden.open(QIODevice::WriteOnly)) << path.toStdString();
        golden.write(lines.join(QLatin1Char('\n')).toUtf8() + '\n');
        return;
    }
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly)) << path.toStdString();
    const QStringList expected = QString::fromUtf8(golden.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < std::min(lines.size(), expected.size()); ++i)
        ASSERT_EQ(lines[i].toStdString(), expected[i].toStdString()) << "line " << i + 1;
    EXPECT_EQ(lines.size(), expected.size());
}

}  // namespace testsupport
