#include "core/safe_file_name.h"

QString SafeFileName(const QString& name)
{
    // Besides the separators, what Windows refuses in a file name: a client named PHU "Kowalski"
    // still gets a report it can write.
    static const QString unsafe = QStringLiteral("/\\:\"*?<>|");
    QString result = name;
    bool onlyDots = !result.isEmpty();
    for (QChar& c : result) {
        if (unsafe.contains(c) || c.category() == QChar::Other_Control)
            c = u'_';
        onlyDots = onlyDots && c == u'.';
    }
    if (onlyDots)
        result.fill(u'_');
    return result;
}
