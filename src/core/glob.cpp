#include "core/glob.h"

#include "kit/os/program_folder.h"

namespace {
QDate g_dzisiaj;
}

QString MaskaMiejscDziesietnych(int n)
{
    if (n <= 0)
        return QStringLiteral("0");
    return QStringLiteral("0.") + QString(n, QLatin1Char('0'));
}

QString SciezkaProgramu(const QString& relative)
{
    return kit::os::besideProgram(KatalogProgramu, relative);
}

QDate DzisiejszaData()
{
    return g_dzisiaj.isValid() ? g_dzisiaj : QDate::currentDate();
}

void UstawDzisiejszaDateDlaTestow(const QDate& data)
{
    g_dzisiaj = data;
}
