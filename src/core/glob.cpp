/*
 * Serves the whole program with number masks, paths beside the program file, today's date and the
 * opening of written documents. Today is the system date until a valid date is set into g_today,
 * and setting an invalid one brings the system date back.
 */
#include "core/glob.h"

#include "kit/forms/dialogs.h"
#include "kit/os/documents.h"
#include "kit/os/program_folder.h"

#include <QDir>

namespace {
QDate g_today;
}

QString MaskaMiejscDziesietnych(int n)
{
    if (n <= 0)
        return QStringLiteral("0");
    // n = 3 gives "0.000".
    return QStringLiteral("0.") + QString(n, QLatin1Char('0'));
}

QString ProgramPath(const QString& relative)
{
    return kit::os::besideProgram(KatalogProgramu, relative);
}

QDate TodaysDate()
{
    return g_today.isValid() ? g_today : QDate::currentDate();
}

void SetTodaysDateForTests(const QDate& date)
{
    g_today = date;
}

void OpenSavedDocument(const QString& path)
{
    if (!kit::os::Documents::open(path))
        kit::forms::Dialogs::message(
            QStringLiteral("Nie można otworzyć dokumentu %1: w systemie nie ma programu, który go otwiera (na przykład "
                           "edytora tekstu). Dokument został zapisany; otwórz go samodzielnie.")
                .arg(QDir::toNativeSeparators(path)));
}
