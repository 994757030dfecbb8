#include "core/safe_file_name.h"

QString SafeFileName(const QString& nazwa)
{
    QString wynik = nazwa;
    bool tylkoKropki = !wynik.isEmpty();
    for (QChar& c : wynik) {
        if (c == u'/' || c == u'\\' || c == u':' || c.category() == QChar::Other_Control)
            c = u'_';
        tylkoKropki = tylkoKropki && c == u'.';
    }
    if (tylkoKropki)
        wynik.fill(u'_');
    return wynik;
}
