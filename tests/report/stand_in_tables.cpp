#include "report/stand_in_tables.h"

#include "core/progress_hook.h"
#include "kit/db/dataset.h"
#include "report/report_data.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace testsupport {

void writeFragment(const ProgramFolder& folder, const QString& name, const QStringList& lines)
{
    QDir().mkpath(folder.file(QStringLiteral("SZABLONY")));
    QFile plik(folder.file(QStringLiteral("SZABLONY/") + name));
    ASSERT_TRUE(plik.open(QIODevice::WriteOnly)) << name.toStdString();
    plik.write(lines.join(QStringLiteral("\r\n")).toLatin1());
}

void writeReportFrame(DataModuleFixture& f)
{
    for (const char* name : {"ENDPOZ.rtf", "ENDPSTR.rtf", "STARTD.rtf"})
        writeFragment(f.folder, QLatin1String(name), {QStringLiteral("#") + QLatin1String(name)});
    writeFragment(f.folder, QStringLiteral("OSTATNIAKONIEC.rtf"), {"#OSTATNIAKONIEC.rtf tabel=<TABEL>"});
    for (const char* table : {"RaportOgolne", "RaportCialo", "RaportCialoB"}) {
        kit::db::Table t(f.dm().Database1, QLatin1String(table));
        t.open();
        for (t.first(); !t.eof(); t.next()) {
            t.edit();
            for (kit::db::Field* p : t.fields())
                if (p->type() == kit::db::FieldType::Logical)
                    p->setValue(false);
            t.post();
        }
    }
}

void setDomainSetting(kit::db::Database& db, const QString& kod, const QString& pole, const QVariant& wartosc)
{
    db.execute(QStringLiteral("UPDATE RaportMetody SET %1 = :w WHERE Dziedzina = :d").arg(pole),
               {{QStringLiteral("w"), wartosc}, {QStringLiteral("d"), kod}});
}

QStringList standIns(const QStringList& document)
{
    QStringList out;
    for (const QString& l : document)
        if (l.startsWith(QLatin1Char('#')))
            out << l.mid(1);
    return out;
}

void StandInTablesTest::TearDown() { MainProgressBar = {}; }

void StandInTablesTest::ustawienie(const char* kod, const char* pole, const QVariant& wartosc)
{
    setDomainSetting(f.dm().Database1, QLatin1String(kod), QLatin1String(pole), wartosc);
}

QStringList StandInTablesTest::tabele()
{
    report::ReportData dane(f.dm());
    report::ReportBuilder b(f.dm().Database1, dane, postep);
    b.TabeleWynikow();
    liczbaTabel = b.LiczbaTabel;
    return standIns(b.Exit());
}

QStringList StandInTablesTest::wypelnione(const QString& fragment, const QString& linia)
{
    static const QRegularExpression znak(QStringLiteral("^V "));
    writeFragment(f.folder, fragment, {"#V " + linia});
    QStringList linie = tabele().filter(znak);
    linie.replaceInStrings(znak, QString());
    return linie;
}

}  // namespace testsupport
