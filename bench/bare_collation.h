// The Polish collation as a bare program registers it on its own SQLite connection, for the peers
// that check or write a database of the program: its text indexes are ordered by that collation,
// and without it SQLite refuses to write them and its integrity check stops at the first of them.
// Written here apart from the program's connection code, on the driver's handle alone.
#pragma once

#include <QByteArrayView>
#include <QCollator>
#include <QLocale>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringDecoder>
#include <QStringList>
#include <QVarLengthArray>
#include <QVariant>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sqlite3.h>

namespace barecollation {

// The name the schema gives the collation of its text indexes.
inline constexpr const char* kName = "pl-PL-x-icu";

// ICU's Polish rules at tertiary strength, punctuation and digits as characters; texts equal by
// them are ordered by their UTF-8 bytes, so that only equal texts compare equal.
inline int compare(void*, int sizeA, const void* a, int sizeB, const void* b)
{
    static const QCollator collator = [] {
        QCollator c(QLocale(QLocale::Polish, QLocale::Poland));
        c.setCaseSensitivity(Qt::CaseSensitive);
        c.setNumericMode(false);
        c.setIgnorePunctuation(false);
        return c;
    }();
    QVarLengthArray<QChar, 256> textA, textB;
    const auto decoded = [](const void* bytes, int size, QVarLengthArray<QChar, 256>& out) {
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QByteArrayView in(static_cast<const char*>(bytes), size);
        out.resize(utf8.requiredSpace(in.size()));
        return QStringView(out.data(), utf8.appendToBuffer(out.data(), in) - out.data());
    };
    const int c = collator.compare(decoded(a, sizeA, textA), decoded(b, sizeB, textB));
    if (c != 0)
        return c;
    const int bytes = std::memcmp(a, b, size_t(std::min(sizeA, sizeB)));
    return bytes != 0 ? bytes : sizeA - sizeB;
}

[[noreturn]] inline void fail(const char* what)
{
    std::fprintf(stderr, "bare peer: %s\n", what);
    std::abort();
}

// Registers the collation on an open connection of Qt's SQLite driver; aborts the benchmark when
// the driver gives no handle to register it on.
inline void registerOn(const QSqlDatabase& db)
{
    const QVariant handle = db.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        fail("the SQLite driver gives no connection handle");
    sqlite3* connection = *static_cast<sqlite3* const*>(handle.constData());
    if (!connection || sqlite3_create_collation_v2(connection, kName, SQLITE_UTF8, nullptr, compare, nullptr) != SQLITE_OK)
        fail("the collation could not be registered");
}

// PRAGMA integrity_check over the whole database; a check that stops early or finds anything
// aborts the benchmark, whose peer would otherwise have done less than the program.
inline void requireIntact(const QSqlDatabase& db)
{
    QSqlQuery q(db);
    QStringList lines;
    if (q.exec(QStringLiteral("PRAGMA integrity_check")))
        while (q.next())
            lines << q.value(0).toString();
    if (lines != QStringList{QStringLiteral("ok")})
        fail(qPrintable(QStringLiteral("integrity_check gave \"%1\"%2")
                            .arg(lines.join(QStringLiteral("; ")),
                                 q.lastError().isValid() ? QStringLiteral(" (") + q.lastError().text() + ')' : QString())));
}

}  // namespace barecollation
