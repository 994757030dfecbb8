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
    QFile rtfFile(folder.file(QStringLiteral("SZABLONY/") + name));
    ASSERT_TRUE(rtfFile.open(QIODevice::WriteOnly)) << name.toStdString();
    rtfFile.write(lines.join(QStringLiteral("\r\n")).toLatin1());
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

void setDomainSetting(kit::db::Database& db, const QString& code, const QString& fieldName, const QVariant& val)
{
    // A column name cannot be a bound parameter, so fieldName goes into the SQL text; the value
    // and the domain code are bound.
    db.execute(QStringLiteral("UPDATE RaportMetody SET %1 = :w WHERE Dziedzina = :d").arg(fieldName),
               {{QStringLiteral("w"), val}, {QStringLiteral("d"), code}});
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

void StandInTablesTest::setting(const char* code, const char* fieldName, const QVariant& val)
{
    setDomainSetting(f.dm().Database1, QLatin1String(code), QLatin1String(fieldName), val);
}

QStringList StandInTablesTest::tables()
{
    report::ReportData reportData(f.dm());
    report::ReportBuilder b(f.dm().Database1, reportData, progressAt);
    b.TabeleWynikow();
    liczbaTabel = b.LiczbaTabel;
    return standIns(b.Exit());
}

QStringList StandInTablesTest::wypelnione(const QString& fragment, const QString& line)
{
    static const QRegularExpression markText(QStringLiteral("^V "));
    // With the line "<A>|<B>" the file holds "#V <A>|<B>"; standIns() takes off the "#", and the
    // filter keeps the lines starting with "V ".
    writeFragment(f.folder, fragment, {"#V " + line});
    QStringList outLines = tables().filter(markText);
    outLines.replaceInStrings(markText, QString());
    return outLines;
}

}  // namespace testsupport
