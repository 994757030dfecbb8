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

QString folder()
{
    // VESKARIN_SOURCE_DIR has to be a string literal, because the compiler joins it with the
    // literal that follows.
    return QStringLiteral(VESKARIN_SOURCE_DIR "/resources/SZABLONY/DOKUMENTY/");
}

// A missing file gives an empty array, so a caller that loops over the bytes has to rule that out
// first.
QByteArray bytes(const QString& file)
{
    QFile f(folder() + file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList lines(const QString& file)
{
    // Latin-1 turns each byte into one character, so no byte is lost or merged. The closing CR LF
    // leaves an empty last piece, which is dropped: "a\r\nb\r\n" gives two lines, not three.
    QStringList l = QString::fromLatin1(bytes(file)).split(QStringLiteral("\r\n"));
    if (!l.isEmpty() && l.last().isEmpty())
        l.removeLast();
    return l;
}

QSet<QString> placeholders(const QString& file)
{
    QSet<QString> z;
    static const QRegularExpression pattern(QStringLiteral("<[A-Z]+>"));
    // The lines are joined with a newline, which the pattern cannot match, so a name broken across
    // two lines is not taken for a placeholder. The set counts a repeated placeholder once.
    for (const auto& m : pattern.globalMatch(lines(file).join(u'\n')))
        z.insert(m.captured());
    return z;
}

QSet<QString> dataset(const char* list)
{
    QSet<QString> z;
    // Adds the angle brackets, so "LP NAZWA" becomes the set of <LP> and <NAZWA>.
    for (const QString& s : QString::fromLatin1(list).split(u' ', Qt::SkipEmptyParts))
        z.insert(u'<' + s + u'>');
    return z;
}

// The depth of the document's groups after each line; -1 when a "}" closes more than was opened.
int glebokosc(const QStringList& document, bool* zamknietyPrzedKoncem)
{
    // The count carries on from line to line, because a group may open in one fragment and close
    // in another.
    int g = 0;
    *zamknietyPrzedKoncem = false;
    for (int i = 0; i < document.size(); ++i) {
        const QString& l = document[i];
        for (qsizetype j = 0; j < l.size(); ++j) {
            // The character after a backslash is skipped so that an escaped brace does not count.
            // In "{a\}}" the depth goes to 1, the "\}" is passed over, and the last brace brings
            // it back to 0.
            if (l[j] == u'\\') {
                ++j;  // an escaped character or the first letter of a control word
                continue;
            }
            // The depth is lowered inside the condition, so the test for "}" has to come before
            // it. The flag is set when the depth returns to 0 with text or another line still to
            // come: "{a}{b}" ends at 0 but sets it at the first "}".
            if (l[j] == u'{')
                ++g;
            else if (l[j] == u'}' && --g == 0 && (i + 1 < document.size() || j + 1 < l.size()))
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
    const QStringList files = FragmentFiles();
    // The number is fixed here on purpose of comparison with FragmentFiles(), so a new family or
    // fragment needs this line changed as well.
    EXPECT_EQ(files.size(), 36);
    for (const QString& file : files)
        EXPECT_TRUE(QFile::exists(folder() + file)) << file.toStdString();
    // And nothing else: a stray file would be a family no export reads.
    const QStringList dostarczone = QDir(folder()).entryList(QDir::Files);
    // Compared as sets, because the order of a directory listing need not match the order of the
    // list.
    EXPECT_EQ(QSet<QString>(dostarczone.begin(), dostarczone.end()), QSet<QString>(files.begin(), files.end()));
}

TEST(DeliveredFragments, AreWindows1250TextWithCrLfAndAnEasternEuropeanF16)
{
    for (const QString& file : FragmentFiles()) {
        const QByteArray b = bytes(file);
        // Stops the test for a missing file, since the byte loop below would pass without checking
        // anything.
        ASSERT_FALSE(b.isEmpty()) << file.toStdString();
        EXPECT_TRUE(b.endsWith("\r\n")) << file.toStdString();
        // The cast to unsigned matters where char is signed: a byte such as 0xB3 would be negative
        // there and pass as less than 0x80.
        for (qsizetype i = 0; i < b.size(); ++i) {
            // Their Polish letters are written as \'xx, so the files are plain ASCII.
            EXPECT_LT(static_cast<unsigned char>(b[i]), 0x80) << file.toStdString();
            if (b[i] == '\n') {
                EXPECT_TRUE(i > 0 && b[i - 1] == '\r') << file.toStdString();
            }
            // The opposite direction of the check above. Together they rule out a lone LF as well
            // as a lone CR.
            if (b[i] == '\r') {
                EXPECT_TRUE(i + 1 < b.size() && b[i + 1] == '\n') << file.toStdString();
            }
        }
        // Only the "A" fragments are checked for this, as they open the document and carry its
        // font table. Character set 238 is the Eastern European one.
        if (file.endsWith(QStringLiteral("A.rtf"))) {
            EXPECT_TRUE(b.startsWith("{\\rtf1\\ansi\\ansicpg1250")) << file.toStdString();
            EXPECT_TRUE(b.contains("{\\f16\\fswiss\\fcharset238 Arial CE;}")) << file.toStdString();
        }
    }
}

TEST(DeliveredFragments, HoldThePlaceholdersOfTheirExports)
{
    const char* naglowekWyposazenia = "NAZWA TYP NREWIDENCYJNY";
    const char* schedule = "LP NAZWA TYP NREWIDENCYJNY LOKALIZACJA";
    const char* samples = "LP NRPROBKI DATAPOB CZASPOB NRZLEC RODZAJBADAN RODZAJPROBKI ZWIOZEK";
    // A file that is not listed here is expected to hold no placeholders at all. The "+" between
    // two sets is their union, so the schedules share their common columns.
    const std::map<QString, QSet<QString>> oczekiwane = {
        {"SpisWyposazeniaB.rtf",
         dataset("LP NAZWA TYP NRFABR NREWIDENCYJNY PW PSO PS LOKALIZACJA CZSPR CZWZO WZWYMAG WZZAKRES")},
        {"RejestrWzorcowaniaA.rtf", dataset(naglowekWyposazenia)},
        {"RejestrWzorcowaniaB.rtf", dataset("LP RODZAJKONTROLI DATAKONT LABKONT NRSWIADECTWA STAN DATANASTEPNEJ")},
        {"HarmonogramWziKoB.rtf", dataset(schedule) + dataset("PW CZWZO DATAWZO DATAWZN PK CZKO DATAKOO DATAKON")},
        {"HarmonogramWzB.rtf", dataset(schedule) + dataset("PW CZWZO DATAWZO DATAWZN")},
        {"HarmonogramKoB.rtf", dataset(schedule) + dataset("PK CZKO DATAKOO DATAKON")},
        {"PrzeglodZapytanA.rtf", dataset("KLIENTNAZWA KLIENTADRES SPOSOBZGLOSZENIA DATAPRZYJECIA PRZEDSTAWICIELKLIENTA "
                                         "DATAREALIZACJIPLAN NRZLECENIA UWAGIDOREALIZACJI")},
        {"PrzeglodZapytanB.rtf", dataset("METODABADAN NORMY AKREDYTOWANA")},
        {"PrzeglodZapytanD.rtf", dataset("PODWYKONASTWOM")},
        {"RejestrZlecenB.rtf", dataset("LP NRZLECENIA DATAZLEC TERMINREAL NRSPRAWOZDANIA DATASPRAWOZDANIA "
                                       "SPOSOBZGLOSZENIA NAZWA ADRES KONTAKT TELEFON")},
        {"RejestrZlecenD.rtf", dataset("DZIEDZINA ZWIOZEK")},
        {"RejestrProbekB.rtf", dataset(samples)},
        {"RejestrProbekChemB.rtf", dataset(samples)},
        // The dust register shows the first six columns.
        {"RejestrProbekPylB.rtf", dataset("LP NRPROBKI DATAPOB CZASPOB NRZLEC RODZAJBADAN")},
        {"RejestrPracyWypA.rtf", dataset(naglowekWyposazenia)},
        {"RejestrPracyWypB.rtf",
         dataset("LP DATABADAN NRZLECENIA DATAZLECENIA SPRAWDZENIEPRZED STANPRZED SPRAWDZENIEPO STANPO")},
    };
    for (const QString& file : FragmentFiles()) {
        const auto it = oczekiwane.find(file);
        // A fragment copied as it stands would leave a placeholder in the document.
        const QSet<QString> ma = it == oczekiwane.end() ? QSet<QString>() : it->second;
        // The sets must be equal, so a placeholder missing from a file fails the test just like
        // one its export does not know.
        EXPECT_EQ(placeholders(file), ma) << file.toStdString();
    }
}

TEST(DeliveredFragments, AssembleDocumentsWhoseGroupsCloseAtTheEnd)
{
    // Each family in the order its export writes it, a repeated fragment twice.
    const std::map<QString, QString> kolejnosc = {{QueryReviewFamily, "ABBDC"},
                                                  {OrdersRegisterFamily, "ABCDDBCE"}};
    for (const auto& r : FragmentFamilies()) {
        const auto it = kolejnosc.find(r.Nazwa);
        // Families without an entry of their own follow header, record, record, footer. Writing B
        // twice shows that a repeated record leaves the groups balanced.
        const QString role = it == kolejnosc.end() ? QStringLiteral("ABBC") : it->second;
        QStringList document;
        for (const QChar roleChar : role)
            document += lines(r.Nazwa + roleChar + QStringLiteral(".rtf"));
        bool zaWczesnie = false;
        // A final depth of 0 is not enough: a document closed halfway and opened again would also
        // end at 0, which is why the flag is checked too.
        EXPECT_EQ(glebokosc(document, &zaWczesnie), 0) << r.Nazwa.toStdString();
        EXPECT_FALSE(zaWczesnie) << r.Nazwa.toStdString();
        // The header leaves the document open.
        bool nieuzywane = false;
        EXPECT_GT(glebokosc(lines(r.Nazwa + QStringLiteral("A.rtf")), &nieuzywane), 0) << r.Nazwa.toStdString();
    }
}
