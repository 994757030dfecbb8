#include "core/settings_file.h"
#include "kit/os/documents.h"
#include "review_fixture.h"
#include "support/modal_driver.h"

#include <QAction>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStringDecoder>

using kit::forms::Answer;
using testsupport::ModalDriver;

namespace {

QString fragmentPath(const char* rola)
{
    return QStringLiteral("PrzeglodZapytan%1.rtf").arg(QLatin1String(rola));
}

// The value a placeholder took in a document line made from that fragment line: the fragment
// line read as a pattern with a group in place of each placeholder.
QString wartosc(const QString& liniaFragmentu, const QString& znacznik, const QString& liniaDokumentu)
{
    static const QRegularExpression znaczniki(QStringLiteral("<[A-Z]+>"));
    QString wzor = QStringLiteral("^");
    int grupa = 0, szukana = 0;
    qsizetype od = 0;
    for (const auto& m : znaczniki.globalMatch(liniaFragmentu)) {
        wzor += QRegularExpression::escape(liniaFragmentu.mid(od, m.capturedStart() - od)) + QStringLiteral("(.*)");
        ++grupa;
        if (m.captured() == znacznik)
            szukana = grupa;
        od = m.capturedEnd();
    }
    wzor += QRegularExpression::escape(liniaFragmentu.mid(od)) + QStringLiteral("$");
    const auto m = QRegularExpression(wzor).match(liniaDokumentu);
    if (!szukana || !m.hasMatch())
        return QStringLiteral("<inna linia: %1>").arg(liniaDokumentu);
    return m.captured(szukana);
}

// The document cut back into its fragments: header, the scope blocks, subcontracting, closing.
struct Parts {
    QStringList a, c, d;
    QList<QStringList> bloki;
    QStringList fragA, fragB, fragD;

    explicit Parts(const QStringList& linie)
    {
        fragA = LoadFragment(fragmentPath("A"));
        fragB = LoadFragment(fragmentPath("B"));
        fragD = LoadFragment(fragmentPath("D"));
        const int nc = int(LoadFragment(fragmentPath("C")).size());
        a = linie.mid(0, fragA.size());
        c = linie.mid(linie.size() - nc);
        qsizetype i = fragA.size();
        // Scope blocks are short lines and are never cut: each has the fragment's line count.
        while (i + fragB.size() <= linie.size() - nc && linie[i] == fragB[0]) {
            bloki.append(linie.mid(i, fragB.size()));
            i += fragB.size();
        }
        d = linie.mid(i, linie.size() - nc - i);
    }
    // The header's value of a placeholder.
    QString naglowek(const QString& znacznik) const
    {
        for (qsizetype k = 0; k < fragA.size(); ++k)
            if (fragA[k].contains(znacznik))
                return wartosc(fragA[k], znacznik, a[k]);
        return QStringLiteral("<brak znacznika>");
    }
    QString blok(int n, const QString& znacznik) const
    {
        for (qsizetype k = 0; k < fragB.size(); ++k)
            if (fragB[k].contains(znacznik))
                return wartosc(fragB[k], znacznik, bloki[n][k]);
        return QStringLiteral("<brak znacznika>");
    }
    // The subcontracting value, its line joined again where the cut parted it.
    QString podwykonawcy() const
    {
        const qsizetype k = fragD.indexOf(fragD.filter(QStringLiteral("<PODWYKONASTWOM>")).value(0));
        const qsizetype poNim = fragD.size() - k - 1;
        const QString linia = d.mid(k, d.size() - k - poNim).join(QString());
        return wartosc(fragD[k], QStringLiteral("<PODWYKONASTWOM>"), linia);
    }
};

class Export143 : public reviewtest::Review {
protected:
    void SetUp() override
    {
        reviewtest::Review::SetUp();
        kit::os::Documents::setOpenerForTests([this](const QString& p) {
            otwarte.append(p);
            return true;
        });
    }
    void TearDown() override
    {
        kit::os::Documents::setOpenerForTests({});
        TrybWordFont = 0;
        FrazaWordFont.clear();
        EXPECT_EQ(Form143, nullptr);
    }
    Parts dokument()
    {
        ReviewExport okno;
        return Parts(okno.ReviewDocument().Lines());
    }
    QStringList otwarte;
};

}  // namespace

TEST_F(Export143, TheMenuOpensTheWindowThatWritesTheReviewInWindows1250WithCrLf)
{
    f.dm().Database1.execute("UPDATE USTAWIENIA SET FirstOpen = :f", {{"f", false}});
    RegisterReview();
    MainWindow glowne;
    Form1 = &glowne;
    glowne.show();
    dialogs.clear();
    const QString sciezka = QDir::toNativeSeparators(f.folder.file("TEMP/Przeglod_ZAKŁAD ŚLĄSKI ŻUBR.rtf"));
    bool pokazane = false;
    {
        ModalDriver driver([&](QDialog& d) {
            auto& okno = static_cast<RtfExportWindow&>(d);
            pokazane = true;
            EXPECT_EQ(&okno, Form143);
            EXPECT_EQ(okno.windowTitle(), "Eksportuj \"Przegląd zapytań, ofert i umów\".");
            EXPECT_EQ(okno.Path()->text(), sciezka);
            dialogs.push(Answer::yes());
            okno.ExportButton()->click();
            okno.Zamknij()->click();
        });
        QAction* eksport = glowne.ReviewMenu()->actions().value(1);
        ASSERT_NE(eksport, nullptr);
        EXPECT_EQ(eksport->text(), "Eksportuj do pliku");
        eksport->trigger();
    }
    Form1 = nullptr;
    EXPECT_TRUE(pokazane);
    ASSERT_EQ(dialogs.prompts().size(), 1u);
    EXPECT_EQ(dialogs.prompts()[0].kind, kit::forms::PromptKind::WarningYesNo);
    EXPECT_EQ(dialogs.prompts()[0].text,
              "Przygotowano przegląd zapytań, ofert i umów: " + sciezka + "\nCzy chcesz otworzyć przegląd.");
    EXPECT_EQ(otwarte, QStringList{sciezka});

    QFile plik(sciezka);
    ASSERT_TRUE(plik.open(QIODevice::ReadOnly));
    const QByteArray bajty = plik.readAll();
    EXPECT_TRUE(bajty.endsWith("}\r\n"));
    EXPECT_EQ(bajty.count("\n"), bajty.count("\r\n")) << "every line ends in CR LF";
    // Mode 0 leaves the letters as they are, in the code page of the document.
    EXPECT_TRUE(bajty.contains("Zak\xb3" "ad \x8cl\xb9ski \x84\xafubr\x94 Sp\xf3\xb3ka z o.o."));
    QStringDecoder cp1250("windows-1250");
    const QString tekst = cp1250(bajty);
    EXPECT_FALSE(tekst.contains(QRegularExpression("<[A-Z]+>"))) << "every placeholder is replaced";
}

TEST_F(Export143, WritesTheHeaderOfTheOrderAndABlockPerScopeLine)
{
    const Parts d = dokument();
    EXPECT_EQ(d.naglowek("<KLIENTNAZWA>"), "Zakład Śląski „Żubr” Spółka z o.o.");
    EXPECT_EQ(d.naglowek("<KLIENTADRES>"), "ul. Źródlana 5, 40-001 Katowice");
    EXPECT_EQ(d.naglowek("<SPOSOBZGLOSZENIA>"), "telefon");
    EXPECT_EQ(d.naglowek("<DATAPRZYJECIA>"), "01.03.2024");
    EXPECT_EQ(d.naglowek("<PRZEDSTAWICIELKLIENTA>"), "Łucja Gęś");
    EXPECT_EQ(d.naglowek("<DATAREALIZACJIPLAN>"), "29.03.2024");
    EXPECT_EQ(d.naglowek("<NRZLECENIA>"), "1/2024");
    EXPECT_EQ(d.naglowek("<UWAGIDOREALIZACJI>"), "Pomiary w drugiej zmianie");

    // Unlike the printout, the two noise methods of one short name give two blocks.
    ASSERT_EQ(d.bloki.size(), 20);
    QStringList metody;
    for (int i = 0; i < 20; ++i)
        metody.append(d.blok(i, "<METODABADAN>"));
    const QString halas = QStringLiteral("Akustyka. Wyznaczanie ekspozycji zawodowej na hałas.Leq");
    ASSERT_EQ(metody.count(halas), 2);
    const int pierwsza = int(metody.indexOf(halas));
    const int druga = int(metody.lastIndexOf(halas));
    EXPECT_EQ(d.blok(pierwsza, "<NORMY>"), "PN-EN ISO 9612:2011, PN-N-01307:1994, PN-EN 61672-1")
        << "all three norms, in the order of the links";
    EXPECT_EQ(d.blok(pierwsza, "<AKREDYTOWANA>"), "A");
    EXPECT_EQ(d.blok(druga, "<NORMY>"), "");
    EXPECT_EQ(d.blok(druga, "<AKREDYTOWANA>"), "N");
    EXPECT_EQ(druga, 19) << "the scope lines in the order of their index";
    EXPECT_TRUE(metody.contains("Substancje chemiczne. Benzen"));
    EXPECT_TRUE(metody.contains("Mikroklimat gorący. "));
    EXPECT_EQ(d.blok(int(metody.indexOf("Oświetlenie miejsc pracy.")), "<NORMY>"), "PN-EN 12464-1:2022");
    EXPECT_EQ(d.podwykonawcy(), "");
}

TEST_F(Export143, ListsARunOfOneSubcontractorOnceAndAReturningOneAgain)
{
    klientZZleceniem(QStringLiteral("Podwykonawcy"), QStringLiteral("Podwykonawcy"));
    const std::pair<const char*, const char*> linie[] = {
        {"HS", "Lab {A}"}, {"OS", ""}, {"DO", "Lab {A}"}, {"MU", "Lab B"}, {"PD", "Lab {A}"}};
    for (const auto& [dziedzina, podwykonawca] : linie)
        liniaZPodwykonawca(QString::fromLatin1(dziedzina), QString::fromLatin1(podwykonawca));
    TrybWordFont = 1;
    const Parts d = dokument();
    ASSERT_EQ(d.bloki.size(), 5);
    EXPECT_EQ(d.podwykonawcy(),
              "Akustyka. Wyznaczanie ekspozycji zawodowej na ha{\\f16 \\'b3}as. Podwykonawstwo oznacze{\\f16 \\'f1}: "
              "Lab \\{A\\}\\par "
              "Mikroklimat umiarkowany. Podwykonawstwo oznacze{\\f16 \\'f1}: Lab B\\par "
              "Badania zawarto{\\f16 \\'9c}ci py{\\f16 \\'b3}u. Podwykonawstwo oznacze{\\f16 \\'f1}: Lab \\{A\\}\\par ");
}

TEST_F(Export143, TheClientsNamesCanNeitherLeaveTheFolderNorBreakTheDocument)
{
    klientZZleceniem(QStringLiteral("../Zakład\\x/.."), QStringLiteral("Firma {\\b1} \\par Łódź"));
    {
        ReviewExport okno;
        const QFileInfo cel(okno.Path()->text());
        EXPECT_EQ(cel.absolutePath(), QFileInfo(f.folder.file("TEMP")).absoluteFilePath());
        EXPECT_EQ(cel.fileName(), "Przeglod_.._Zakład_x_...rtf");
    }
    TrybWordFont = 1;
    const Parts d = dokument();
    EXPECT_EQ(d.naglowek("<KLIENTNAZWA>"), "Firma \\{\\\\b1\\} \\\\par {\\f16 \\'a3}{\\f16 \\'f3}d{\\f16 \\'9f}");
    EXPECT_TRUE(d.bloki.isEmpty()) << "an order without scope lines";
    EXPECT_EQ(d.naglowek("<DATAREALIZACJIPLAN>"), "") << "no planned date gives empty text";
}

TEST_F(Export143, WithoutAnOrderWritesEmptyOrderValuesAndNoBlocks)
{
    DataModule& dm = f.dm();
    dm.Database1.execute("INSERT INTO KLIENT (NazwaSkrocona, Adres) VALUES ('Bez zleceń', 'Opole')");
    dm.TKlient.refresh();
    ASSERT_TRUE(dm.TKlient.locate("NazwaSkrocona", QStringLiteral("Bez zleceń")));
    const Parts d = dokument();
    EXPECT_EQ(d.naglowek("<KLIENTADRES>"), "Opole");
    for (const char* z : {"<SPOSOBZGLOSZENIA>", "<DATAPRZYJECIA>", "<NRZLECENIA>", "<UWAGIDOREALIZACJI>"})
        EXPECT_EQ(d.naglowek(z), "") << z;
    EXPECT_TRUE(d.bloki.isEmpty());
}
