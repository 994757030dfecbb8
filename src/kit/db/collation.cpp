#include "kit/db/collation.h"

#include "kit/db/errors.h"

#include <QCollator>
#include <QLocale>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QStringDecoder>
#include <QVarLengthArray>
#include <algorithm>
#include <cstring>
#include <sqlite3.h>

namespace kit::db::detail {

namespace {

// ICU's rules for Polish, as PostgreSQL's pl-PL-x-icu applies them: tertiary strength, punctuation
// and spaces counted, digits as characters.
QCollator makeCollator()
{
    QCollator c(QLocale(QLocale::Polish, QLocale::Poland));
    c.setCaseSensitivity(Qt::CaseSensitive);
    c.setNumericMode(false);
    c.setIgnorePunctuation(false);
    return c;
}

const QCollator& collator()
{
    static const QCollator c = [] {
        QCollator made = makeCollator();
        made.compare(QStringView(u"a"), QStringView(u"b"));  // initialised once, before any sharing
        return made;
    }();
    return c;
}

using Utf16 = QVarLengthArray<QChar, 256>;

QStringView decode(const void* bytes, int size, Utf16& buffer)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QByteArrayView in(static_cast<const char*>(bytes), size);
    buffer.resize(decoder.requiredSpace(in.size()));
    QChar* end = decoder.appendToBuffer(buffer.data(), in);
    return QStringView(buffer.data(), end - buffer.data());
}

int compareUtf8(void*, int sizeA, const void* a, int sizeB, const void* b)
{
    Utf16 bufferA, bufferB;
    const int c = collator().compare(decode(a, sizeA, bufferA), decode(b, sizeB, bufferB));
    if (c != 0)
        return c;
    // Equal by the alphabet (only case or alike code points differ): ordered by code points, which
    // UTF-8 bytes keep, so that only equal texts compare equal, as in PostgreSQL's deterministic
    // collations.
    const int common = std::memcmp(a, b, size_t(std::min(sizeA, sizeB)));
    return common != 0 ? common : sizeA - sizeB;
}

}  // namespace

void registerPolishCollation(const QSqlDatabase& db)
{
    // The driver's handle is a sqlite3* of the library the driver was built with; the program
    // links the same shared library (a driver with its own copy of SQLite cannot take it).
    const QVariant handle = db.driver()->handle();
    sqlite3* connection = nullptr;
    if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0)
        connection = *static_cast<sqlite3* const*>(handle.constData());
    if (!connection ||
        sqlite3_create_collation_v2(connection, polishCollation.toUtf8().constData(), SQLITE_UTF8, nullptr, compareUtf8,
                                    nullptr) != SQLITE_OK)
        throw DatabaseError(QStringLiteral("Nie można przygotować porządku alfabetycznego w bazie danych SQLite "
                                           "(sterownik bazy danych nie pozwala dodać porównania tekstów)."));
}

}  // namespace kit::db::detail
