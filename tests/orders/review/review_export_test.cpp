/*
 * Checks the review exported as RTF by reading the finished document backwards. Export143 starts
 * from the review's fixture order, and its document() takes the lines of a ReviewExport window and
 * hands them to DocumentFragments, which cuts them along the delivered fragments. val() then
 * recovers what stood in place of a placeholder by matching a document line against its fragment
 * line. The first test goes through the main menu instead and checks the bytes of the written
 * file. TrybWordFont and FrazaWordFont are shared by the tests, so a test sets the mode before it
 * builds a document and TearDown puts both back.
 */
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

QString fragmentPath(const char* role)
{
    return QStringLiteral("PrzeglodZapytan%1.rtf").arg(QLatin1String(role));
}

// The value a placeholder took in a document line made from that fragment line: the fragment
// line read as a pattern with a group in place of each placeholder.
QString val(const QString& liniaFragmentu, const QString& placeholder, const QString& liniaDokumentu)
{
    // Capital letters between angle brackets only, so RTF control words and other text of a
    // fragment line stay literal.
    static const QRegularExpression placeholders(QStringLiteral("<[A-Z]+>"));
    QString pattern = QStringLiteral("^");
    int group = 0, szukana = 0;
    qsizetype from = 0;
    // The fixed text between placeholders is escaped and each placeholder becomes a group. A line
    // "Nr <A> z <B>" gives a pattern with two groups, and asking for <B> leaves szukana at 2. The
    // groups are greedy, so placeholders are told apart only by the fixed text between them.
    for (const auto& m : placeholders.globalMatch(liniaFragmentu)) {
        pattern +=
            QRegularExpression::escape(liniaFragmentu.mid(from, m.capturedStart() - from)) + QStringLiteral("(.*)");
        ++group;
        // Groups count from 1, so szukana still at 0 after the loop means that the fragment line
        // lacks the placeholder. With a repeated placeholder the last one counts.
        if (m.captured() == placeholder)
            szukana = group;
        from = m.capturedEnd();
    }
    pattern += QRegularExpression::escape(liniaFragmentu.mid(from)) + QStringLiteral("$");
    const auto m = QRegularExpression(pattern).match(liniaDokumentu);
    // A failed match returns the document line inside a marker text, so the comparison in the test
    // fails and shows the line that did not fit.
    if (!szukana || !m.hasMatch())
        return QStringLiteral("<inna linia: %1>").arg(liniaDokumentu);
    return m.captured(szukana);
}

// The document cut back into its fragments: header, the scope blocks, subcontracting, closing.
struct DocumentFragments {
    QStringList a, c, d;
    QList<QStringList> blocks;
    QStringList fragA, fragB, fragD;

    // Header lines are counted from the front and closing lines from the back. Between them come
    // the scope blocks, and what is left over is the subcontracting part. The counts are those of
    // the fragments, so the header and the closing must keep their number of lines in the
    // document.
    explicit DocumentFragments(const QStringList& lines)
    {
        fragA = LoadFragment(fragmentPath("A"));
        fragB = LoadFragment(fragmentPath("B"));
        fragD = LoadFragment(fragmentPath("D"));
        const int nc = int(LoadFragment(fragmentPath("C")).size());
        a = lines.mid(0, fragA.size());
        c = lines.mid(lines.size() - nc);
        qsizetype i = fragA.size();
        // Scope blocks are short lines and are never cut: each has the fragment's line count.
        while (i + fragB.size() <= lines.size() - nc && lines[i] == fragB[0]) {
            blocks.append(lines.mid(i, fragB.size()));
            i += fragB.size();
        }
        // May hold more lines than its fragment, since a long subcontracting value is cut over
        // several.
        d = lines.mid(i, lines.size() - nc - i);
    }
    // The header's value of a placeholder.
    QString header(const QString& placeholder) const
    {
        for (qsizetype k = 0; k < fragA.size(); ++k)
            if (fragA[k].contains(placeholder))
                return val(fragA[k], placeholder, a[k]);
        // A marker rather than empty text: several tests expect an empty value and would otherwise
        // pass on a placeholder that the fragment does not have.
        return QStringLiteral("<brak znacznika>");
    }
    // Blocks count from 0 in document order. The index n is not checked, so a test first asserts
    // how many blocks there are.
    QString block(int n, const QString& placeholder) const
    {
        for (qsizetype k = 0; k < fragB.size(); ++k)
            if (fragB[k].contains(placeholder))
                return val(fragB[k], placeholder, blocks[n][k]);
        return QStringLiteral("<brak znacznika>");
    }
    // The subcontracting value, its line joined again where the cut parted it.
    QString subcontractors() const
    {
        // Finds the index of the first fragment line with the placeholder.
        const qsizetype k = fragD.indexOf(fragD.filter(QStringLiteral("<PODWYKONASTWOM>")).value(0));
        // The number of fragment lines after the value, used to find where the value ends in the
        // longer document part. With 5 fragment lines and k = 2 there are 2 after it. If d has 8
        // lines, the value takes 8 - 2 - 2 = 4 of them, from index 2 to 5.
        const qsizetype poNim = fragD.size() - k - 1;
        const QString line = d.mid(k, d.size() - k - poNim).join(QString());
        return val(fragD[k], QStringLiteral("<PODWYKONASTWOM>"), line);
    }
};

// Keeps the paths that the program asks to open instead of opening them, and checks after each
// test that no export window is left.
class Export143 : public reviewtest::Review {
protected:
    void SetUp() override
    {
        reviewtest::Review::SetUp();
        // The function holds this, so TearDown has to take it out again before the test object is
        // gone.
        kit::os::Documents::setOpenerForTests([this](const QString& p) {
            opened.append(p);
            return true;
        });
    }
    void TearDown() override
    {
        kit::os::Documents::setOpenerForTests({});
        // These values outlive the test. Left at mode 1, they would change the text that the next
        // test expects.
        TrybWordFont = 0;
        FrazaWordFont.clear();
        EXPECT_EQ(Form143, nullptr);
    }
    DocumentFragments document()
    {
        // The window lives only until the return. The fragments keep their own copies of the
        // lines, so they can be read after it is gone.
        ReviewExport window;
        return DocumentFragments(window.ReviewDocument().Lines());
    }
    QStringList opened;
};

}  // namespace

TEST_F(Export143, TheMenuOpensTheWindowThatWritesTheReviewInWindows1250WithCrLf)
{
    f.dm().Database1.execute("UPDATE USTAWIENIA SET FirstOpen = :f", {{"f", false}});
    RegisterReview();
    MainWindow mainWindow;
    Form1 = &mainWindow;
    mainWindow.show();
    // Forgets the prompts up to here, so the single prompt counted below comes from the export.
    dialogs.clear();
    const QString path = QDir::toNativeSeparators(f.folder.file("TEMP/Przeglod_ZAKŁAD ŚLĄSKI ŻUBR.rtf"));
    bool pokazane = false;
    {
        // The function runs on the dialog that the menu entry opens, while trigger() further down
        // is still waiting for that dialog to close. The answer is pushed before the click because
        // the question comes up during the click.
        ModalDriver driver([&](QDialog& d) {
            auto& window = static_cast<RtfExportWindow&>(d);
            pokazane = true;
            EXPECT_EQ(&window, Form143);
            EXPECT_EQ(window.windowTitle(), "Eksportuj \"Przegląd zapytań, ofert i umów\".");
            EXPECT_EQ(window.Path()->text(), path);
            dialogs.push(Answer::yes());
            window.ExportButton()->click();
            window.Zamknij()->click();
        });
        // value() gives null instead of failing on a menu that is too short, which the next line
        // catches.
        QAction* exportAction = mainWindow.ReviewMenu()->actions().value(1);
        ASSERT_NE(exportAction, nullptr);
        EXPECT_EQ(exportAction->text(), "Eksportuj do pliku");
        exportAction->trigger();
    }
    Form1 = nullptr;
    EXPECT_TRUE(pokazane);
    ASSERT_EQ(dialogs.prompts().size(), 1u);
    EXPECT_EQ(dialogs.prompts()[0].kind, kit::forms::PromptKind::WarningYesNo);
    EXPECT_EQ(dialogs.prompts()[0].text,
              "Przygotowano przegląd zapytań, ofert i umów: " + path + "\nCzy chcesz otworzyć przegląd.");
    EXPECT_EQ(opened, QStringList{path});

    QFile fileHandle(path);
    ASSERT_TRUE(fileHandle.open(QIODevice::ReadOnly));
    // Compared as bytes, because the code page is what is tested: in Windows-1250 the letter ł is
    // the single byte b3. The literal below is split after it, since a hex escape in C++ takes in
    // the hex digits that follow, here the a and d.
    const QByteArray bytes = fileHandle.readAll();
    EXPECT_TRUE(bytes.endsWith("}\r\n"));
    // Each CR LF pair holds one LF, so equal counts mean that no LF stands without its CR.
    EXPECT_EQ(bytes.count("\n"), bytes.count("\r\n")) << "every line ends in CR LF";
    // Mode 0 leaves the letters as they are, in the code page of the document.
    EXPECT_TRUE(bytes.contains("Zak\xb3" "ad \x8cl\xb9ski \x84\xafubr\x94 Sp\xf3\xb3ka z o.o."));
    QStringDecoder cp1250("windows-1250");
    const QString str = cp1250(bytes);
    EXPECT_FALSE(str.contains(QRegularExpression("<[A-Z]+>"))) << "every placeholder is replaced";
}

TEST_F(Export143, WritesTheHeaderOfTheOrderAndABlockPerScopeLine)
{
    const DocumentFragments d = document();
    EXPECT_EQ(d.header("<KLIENTNAZWA>"), "Zakład Śląski „Żubr” Spółka z o.o.");
    EXPECT_EQ(d.header("<KLIENTADRES>"), "ul. Źródlana 5, 40-001 Katowice");
    EXPECT_EQ(d.header("<SPOSOBZGLOSZENIA>"), "telefon");
    EXPECT_EQ(d.header("<DATAPRZYJECIA>"), "01.03.2024");
    EXPECT_EQ(d.header("<PRZEDSTAWICIELKLIENTA>"), "Łucja Gęś");
    EXPECT_EQ(d.header("<DATAREALIZACJIPLAN>"), "29.03.2024");
    EXPECT_EQ(d.header("<NRZLECENIA>"), "1/2024");
    EXPECT_EQ(d.header("<UWAGIDOREALIZACJI>"), "Pomiary w drugiej zmianie");

    // Unlike the printout, the two noise methods of one short name give two blocks.
    ASSERT_EQ(d.blocks.size(), 20);
    QStringList methodByDomain;
    for (int i = 0; i < 20; ++i)
        methodByDomain.append(d.block(i, "<METODABADAN>"));
    // The domain's text followed by the short name, which the fixture sets to Leq for both noise
    // methods.
    const QString noise = QStringLiteral("Akustyka. Wyznaczanie ekspozycji zawodowej na hałas.Leq");
    ASSERT_EQ(methodByDomain.count(noise), 2);
    // With exactly two matches, the first and last index are the two different blocks.
    const int first = int(methodByDomain.indexOf(noise));
    const int druga = int(methodByDomain.lastIndexOf(noise));
    EXPECT_EQ(d.block(first, "<NORMY>"), "PN-EN ISO 9612:2011, PN-N-01307:1994, PN-EN 61672-1")
        << "all three norms, in the order of the links";
    EXPECT_EQ(d.block(first, "<AKREDYTOWANA>"), "A");
    // The second noise method is inserted as not accredited and without norms, which gives N and
    // an empty value.
    EXPECT_EQ(d.block(druga, "<NORMY>"), "");
    EXPECT_EQ(d.block(druga, "<AKREDYTOWANA>"), "N");
    EXPECT_EQ(druga, 19) << "the scope lines in the order of their index";
    EXPECT_TRUE(methodByDomain.contains("Substancje chemiczne. Benzen"));
    EXPECT_TRUE(methodByDomain.contains("Mikroklimat gorący. "));
    EXPECT_EQ(d.block(int(methodByDomain.indexOf("Oświetlenie miejsc pracy.")), "<NORMY>"), "PN-EN 12464-1:2022");
    EXPECT_EQ(d.subcontractors(), "");
}

TEST_F(Export143, ListsARunOfOneSubcontractorOnceAndAReturningOneAgain)
{
    klientZZleceniem(QStringLiteral("Podwykonawcy"), QStringLiteral("Podwykonawcy"));
    // The line without a subcontractor does not end a run: HS names Lab {A}, OS nobody, and DO the
    // same Lab {A} again, so DO is not listed. MU brings Lab B, and PD is listed because Lab {A}
    // returns after another name. Five scope lines thus give three entries.
    const std::pair<const char*, const char*> lines[] = {
        {"HS", "Lab {A}"}, {"OS", ""}, {"DO", "Lab {A}"}, {"MU", "Lab B"}, {"PD", "Lab {A}"}};
    for (const auto& [domain, subcontractor] : lines)
        liniaZPodwykonawca(QString::fromLatin1(domain), QString::fromLatin1(subcontractor));
    // Mode 1 writes the Polish letters as font groups with a hex code, as the expected text shows,
    // so it must be set before the document is built.
    TrybWordFont = 1;
    const DocumentFragments d = document();
    ASSERT_EQ(d.blocks.size(), 5);
    EXPECT_EQ(d.subcontractors(),
              "Akustyka. Wyznaczanie ekspozycji zawodowej na ha{\\f16 \\'b3}as. Podwykonawstwo oznacze{\\f16 \\'f1}: "
              "Lab \\{A\\}\\par "
              "Mikroklimat umiarkowany. Podwykonawstwo oznacze{\\f16 \\'f1}: Lab B\\par "
              "Badania zawarto{\\f16 \\'9c}ci py{\\f16 \\'b3}u. Podwykonawstwo oznacze{\\f16 \\'f1}: Lab \\{A\\}\\par ");
}

TEST_F(Export143, TheClientsNamesCanNeitherLeaveTheFolderNorBreakTheDocument)
{
    // The short name goes into the file name and the full name into the document, so each carries
    // the characters that matter in its place. Slashes and backslashes become underscores, and the
    // dots stay, harmless without a separator.
    klientZZleceniem(QStringLiteral("../Zakład\\x/.."), QStringLiteral("Firma {\\b1} \\par Łódź"));
    {
        ReviewExport window;
        const QFileInfo target(window.Path()->text());
        EXPECT_EQ(target.absolutePath(), QFileInfo(f.folder.file("TEMP")).absoluteFilePath());
        EXPECT_EQ(target.fileName(), "Przeglod_.._Zakład_x_...rtf");
    }
    TrybWordFont = 1;
    const DocumentFragments d = document();
    // Braces get a backslash and a backslash is doubled, so the \b1 and \par of the name come out
    // as text and not as RTF commands.
    EXPECT_EQ(d.header("<KLIENTNAZWA>"), "Firma \\{\\\\b1\\} \\\\par {\\f16 \\'a3}{\\f16 \\'f3}d{\\f16 \\'9f}");
    EXPECT_TRUE(d.blocks.isEmpty()) << "an order without scope lines";
    EXPECT_EQ(d.header("<DATAREALIZACJIPLAN>"), "") << "no planned date gives empty text";
}

TEST_F(Export143, WithoutAnOrderWritesEmptyOrderValuesAndNoBlocks)
{
    DataModule& dm = f.dm();
    dm.Database1.execute("INSERT INTO KLIENT (NazwaSkrocona, Adres) VALUES ('Bez zleceń', 'Opole')");
    // The client was inserted by SQL past the dataset, so it must be read again before locate()
    // can find it.
    dm.TKlient.refresh();
    ASSERT_TRUE(dm.TKlient.locate("NazwaSkrocona", QStringLiteral("Bez zleceń")));
    const DocumentFragments d = document();
    EXPECT_EQ(d.header("<KLIENTADRES>"), "Opole");
    for (const char* z : {"<SPOSOBZGLOSZENIA>", "<DATAPRZYJECIA>", "<NRZLECENIA>", "<UWAGIDOREALIZACJI>"})
        EXPECT_EQ(d.header(z), "") << z;
    EXPECT_TRUE(d.blocks.isEmpty());
}
