// Every fragment the report can ask for is shipped under that exact name, and every shipped
// fragment is asked for: a misspelt name would stop a laboratory's report at its first use.
#include "report/report_builder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

namespace {

const char* const kSectionEndings[] = {"NAGLOWEK", "METODA", "APARATURA", "WARUNKI", "PODWYKONASTWO"};

// The names written whole in the report's sources; an ending of the method sections is not one.
QSet<QString> askedInSources()
{
    QSet<QString> names;
    static const QRegularExpression literal(QStringLiteral("\"([A-Za-z0-9_]+\\.rtf)\""));
    QDirIterator it(QStringLiteral(VESKARIN_SOURCE_DIR "/src/report"), {QStringLiteral("*.cpp")}, QDir::Files);
    while (it.hasNext()) {
        QFile f(it.next());
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
        const QString text = QString::fromUtf8(f.readAll());
        for (auto m = literal.globalMatch(text); m.hasNext();)
            names.insert(m.next().captured(1));
    }
    for (const char* ending : kSectionEndings)
        names.remove(QLatin1String(ending) + QStringLiteral(".rtf"));
    return names;
}

// The method sections: the domain's prefix before each ending.
QSet<QString> methodSections()
{
    QSet<QString> names;
    for (const report::ReportDomain& d : report::ReportDomains())
        for (const char* ending : kSectionEndings)
            names.insert(QLatin1String(d.fragmentPrefix) + QLatin1String(ending) + QStringLiteral(".rtf"));
    return names;
}

QSet<QString> shippedIn(const QString& folder)
{
    QSet<QString> names;
    for (const QString& n : QDir(folder).entryList({QStringLiteral("*.rtf")}, QDir::Files))
        names.insert(n);
    return names;
}

QStringList sorted(const QSet<QString>& s)
{
    QStringList l(s.begin(), s.end());
    l.sort();
    return l;
}

}  // namespace

TEST(ReportFragmentNames, EveryNameAskedIsShippedAndNoneUnused)
{
    const QSet<QString> asked = askedInSources();
    const QSet<QString> sections = methodSections();
    const QSet<QString> resources = shippedIn(QStringLiteral(VESKARIN_SOURCE_DIR "/resources/SZABLONY"));
    const QSet<QString> generated = shippedIn(QStringLiteral(VESKARIN_BINARY_DIR "/SZABLONY"));
    ASSERT_FALSE(asked.isEmpty());

    EXPECT_EQ(sorted(asked - resources), QStringList()) << "asked for, not shipped";
    EXPECT_EQ(sorted(resources - asked), QStringList()) << "shipped, never asked for";
    EXPECT_EQ(sorted(sections - generated), QStringList()) << "method sections not generated";
    EXPECT_EQ(sorted(generated - sections), QStringList()) << "generated, never asked for";
    EXPECT_EQ(sections.size(), 85);
}
