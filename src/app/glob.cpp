/*
 * Builds decimal number masks, so 2 gives 0.00, and resolves paths beside the program folder.
 */
#include "app/glob.h"

#include "kit/os/program_folder.h"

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
