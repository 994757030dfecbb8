#include "core/safe_file_name.h"

QString SafeFileName(const QString& nazwa)
{
    // Besides the separators, what Windows refuses in a file name: a client named PHU "Kowalski"
    // still gets a report it can write.
    static const QString unsafe = QStringLiteral("/\\:\"*?<>|");
    QString wynik = nazwa;
    bool tylkoKropki = !wynik.isEmpty();
    for (QChar& c : wynik) {
        if (unsafe.contains(c) || c.category() == QChar::Other_Control)
            c = u'_';
        tylkoKropki = tylkoKropki && c == u'.';
    }
    if (tylkoKropki)
        wynik.fill(u'_');
    return wynik;
}
