// The fragments delivered beside the program: every one the exports can ask for, in
// Windows-1250 with CR LF, holding the placeholders of its export, and assembling documents
// whose braces balance.
#include "core/rtf_export.h"
#include "core/rtf_families.h"
#include "support/qstring_printer.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>
#include <map>

namespace {

QString katalog()
{
    return QStringLiteral(VESKARIN_SOURCE_DIR "/resources/SZABLONY/DOKUMENTY/");
}

QByteArray bajty(const QString& plik)
{
    QFile f(katalog() + plik);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList linie(const QString& plik)
{
    QStringList l = QString::fromLatin1(bajty(plik)).split(QStringLiteral("\r\n"));
    if (!l.isEmpty() && l.last().isEmpty())
        l.removeLast();
    return l;
}

QSet<QString> znaczniki(const QString& plik)
{
    QSet<QString> z;
    static const QRegularExpression wzor(QStringLiteral("<[A-Z]+>"));
    for (const auto& m : wzor.globalMatch(linie(plik).join(u'\n')))
        z.insert(m.captured());
    return z;
}

QSet<QString> zbior(const char* lista)
{
    QSet<QString> z;
    for (const QString& s : QString::fromLatin1(lista).split(u' ', Qt::SkipEmptyParts))
        z.insert(u'<' + s + u'>');
    return z;
}

// The depth of the document's groups after each line; -1 when a "}" closes more than was opened.
int glebokosc(const QStringList& dokument, bool* zamknietyPrzedKoncem)
{
    int g = 0;
    *zamknietyPrzedKoncem = false;
    for (int i = 0; i < dokument.size(); ++i) {
        const QString& l = dokument[i];
        for (qsizetype j = 0; j < l.size(); ++j) {
            if (l[j] == u'\\') {
                ++j;  // an escaped character or the first letter of a control word
                continue;
            }
            if (l[j] == u'{')
                ++g;
            else if (l[j] == u'}' && --g == 0 && (i + 1 < dokument.size() || j + 1 < l.size()))
                *zamknietyPrzedKoncem = true;
            if (g < 0)
                return -1;
        }
    }
    return g;
}

}  // namespace

TEST(DeliveredFragments, EveryFragmentTheExportsCanAskForIsThere)
{
    const QStringList pliki = FragmentFiles();
    EXPECT_EQ(pliki.size(), 36);
    for (const QString& plik : pliki)
        EXPECT_TRUE(QFile::exists(katalog() + plik)) << plik.toStdString();
    // And nothing else: a stray file would be a family no export reads.
    const QStringList dostarczone = QDir(katalog()).entryList(QDir::Files);
    EXPECT_EQ(QSet<QString>(dostarczone.begin(), dostarczone.end()), QSet<QString>(pliki.begin(), pliki.end()));
}

TEST(DeliveredFragments, AreWindows1250TextWithCrLfAndAnEasternEuropeanF16)
{
    for (const QString& plik : FragmentFiles()) {
        const QByteArray b = bajty(plik);
        ASSERT_FALSE(b.isEmpty()) << plik.toStdString();
        EXPECT_TRUE(b.endsWith("\r\n")) << plik.toStdString();
        for (qsizetype i = 0; i < b.size(); ++i) {
            // Their Polish letters are written as \'xx, so the files are plain ASCII.
            EXPECT_LT(static_cast<unsigned char>(b[i]), 0x80) << plik.toStdString();
            if (b[i] == '\n') {
                EXPECT_TRUE(i > 0 && b[i - 1] == '\r') << plik.toStdString();
            }
            if (b[i] == '\r') {
                EXPECT_TRUE(i + 1 < b.size() && b[i + 1] == '\n') << plik.toStdString();
            }
        }
        if (plik.endsWith(QStringLiteral("A.rtf"))) {
            EXPECT_TRUE(b.startsWith("{\\rtf1\\ansi\\ansicpg1250")) << plik.toStdString();
            EXPECT_TRUE(b.contains("{\\f16\\fswiss\\fcharset238 Arial CE;}")) << plik.toStdString();
        }
    }
}

TEST(DeliveredFragments, HoldThePlaceholdersOfTheirExports)
{
    const char* naglowekWyposazenia = "NAZWA TYP NREWIDENCYJNY";
    const char* harmonogram = "LP NAZWA TYP NREWIDENCYJNY LOKALIZACJA";
    const char* probki = "LP NRPROBKI DATAPOB CZASPOB NRZLEC RODZAJBADAN RODZAJPROBKI ZWIOZEK";
    const std::map<QString, QSet<QString>> oczekiwane = {
        {"SpisWyposazeniaB.rtf",
         zbior("LP NAZWA TYP NRFABR NREWIDENCYJNY PW PSO PS LOKALIZACJA CZSPR CZWZO WZWYMAG WZZAKRES")},
        {"RejestrWzorcowaniaA.rtf", zbior(naglowekWyposazenia)},
        {"RejestrWzorcowaniaB.rtf", zbior("LP RODZAJKONTROLI DATAKONT LABKONT NRSWIADECTWA STAN DATANASTEPNEJ")},
        {"HarmonogramWziKoB.rtf", zbior(harmonogram) + zbior("PW CZWZO DATAWZO DATAWZN PK CZKO DATAKOO DATAKON")},
        {"HarmonogramWzB.rtf", zbior(harmonogram) + zbior("PW CZWZO DATAWZO DATAWZN")},
        {"HarmonogramKoB.rtf", zbior(harmonogram) + zbior("PK CZKO DATAKOO DATAKON")},
        {"PrzeglodZapytanA.rtf", zbior("KLIENTNAZWA KLIENTADRES SPOSOBZGLOSZENIA DATAPRZYJECIA PRZEDSTAWICIELKLIENTA "
                                       "DATAREALIZACJIPLAN NRZLECENIA UWAGIDOREALIZACJI")},
        {"PrzeglodZapytanB.rtf", zbior("METODABADAN NORMY AKREDYTOWANA")},
        {"PrzeglodZapytanD.rtf", zbior("PODWYKONASTWOM")},
        {"RejestrZlecenB.rtf", zbior("LP NRZLECENIA DATAZLEC TERMINREAL NRSPRAWOZDANIA DATASPRAWOZDANIA "
                                     "SPOSOBZGLOSZENIA NAZWA ADRES KONTAKT TELEFON")},
        {"RejestrZlecenD.rtf", zbior("DZIEDZINA ZWIOZEK")},
        {"RejestrProbekB.rtf", zbior(probki)},
        {"RejestrProbekChemB.rtf", zbior(probki)},
        // The dust register shows the first six columns.
        {"RejestrProbekPylB.rtf", zbior("LP NRPROBKI DATAPOB CZASPOB NRZLEC RODZAJBADAN")},
        {"RejestrPracyWypA.rtf", zbior(naglowekWyposazenia)},
        {"RejestrPracyWypB.rtf",
         zbior("LP DATABADAN NRZLECENIA DATAZLECENIA SPRAWDZENIEPRZED STANPRZED SPRAWDZENIEPO STANPO")},
    };
    for (const QString& plik : FragmentFiles()) {
        const auto it = oczekiwane.find(plik);
        // A fragment copied as it stands would leave a placeholder in the document.
        const QSet<QString> ma = it == oczekiwane.end() ? QSet<QString>() : it->second;
        EXPECT_EQ(znaczniki(plik), ma) << plik.toStdString();
    }
}

TEST(DeliveredFragments, AssembleDocumentsWhoseGroupsCloseAtTheEnd)
{
    // Each family in the order its export writes it, a repeated fragment twice.
    const std::map<QString, QString> kolejnosc = {{QueryReviewFamily, "ABBDC"},
                                                  {OrdersRegisterFamily, "ABCDDBCE"}};
    for (const auto& r : FragmentFamilies()) {
        const auto it = kolejnosc.find(r.Nazwa);
        const QString role = it == kolejnosc.end() ? QStringLiteral("ABBC") : it->second;
        QStringList dokument;
        for (const QChar rola : role)
            dokument += linie(r.Nazwa + rola + QStringLiteral(".rtf"));
        bool zaWczesnie = false;
        EXPECT_EQ(glebokosc(dokument, &zaWczesnie), 0) << r.Nazwa.toStdString();
        EXPECT_FALSE(zaWczesnie) << r.Nazwa.toStdString();
        // The header leaves the document open.
        bool nieuzywane = false;
        EXPECT_GT(glebokosc(linie(r.Nazwa + QStringLiteral("A.rtf")), &nieuzywane), 0) << r.Nazwa.toStdString();
    }
}
