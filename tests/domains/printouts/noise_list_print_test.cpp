// The noise printouts as the list windows print them: the menu items of `TForm30` and `TForm76`
// show the protocol and the card in the preview.
#include "core/action_registry.h"
#include "core/print_preview.h"
#include "domains/domain_descriptor.h"
#include "domains/physical/noise/noise_card.h"
#include "domains/physical/noise/noise_domain.h"
#include "domains/physical/noise/noise_protocol.h"
#include "domains/workplace_list_window.h"
#include "kit/forms/dialogs.h"
#include "kit/print/printing.h"
#include "support/fixture_noise.h"
#include "support/modal_driver.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class NoiseListPrint : public ::testing::Test {
protected:
    void SetUp() override
    {
        n = testsupport::addNoiseWorkplaces(f);
        noise::InstallWindows();
        noise::InstallPrintouts();
    }
    void TearDown() override
    {
        EXPECT_EQ(Wydruk, nullptr);
        EXPECT_EQ(noise::Raport1, nullptr);
        EXPECT_EQ(noise::Raport2, nullptr);
        EXPECT_EQ(noise::Raport19, nullptr);
        EXPECT_EQ(noise::Raport20, nullptr);
    }
    // Opens the list of `code` on its scope line and triggers the print item; the preview's title
    // and the printout's name, as the preview showed them.
    std::pair<QString, QString> printFromList(const QString& code, bool card)
    {
        QString title, printout;
        testsupport::ModalDriver driver([&](QDialog& d) {
            if (auto* list = dynamic_cast<domains::WorkplaceListWindow*>(&d)) {
                (card ? list->MenuCard() : list->MenuProtocol())->trigger();
                list->close();
            } else if (auto* preview = dynamic_cast<PrintPreview*>(&d)) {
                title = preview->Label7->text();
                for (QObject* child : preview->children())
                    if (child->objectName().startsWith(QLatin1String("TRaport")))
                        printout = child->objectName();
                preview->Drukuj()->click();
                preview->Zamknij()->click();
            }
        });
        EXPECT_TRUE(RunDomainWindow(code));
        return {title, printout};
    }

    testsupport::DataModuleFixture f;
    testsupport::NoiseWorkplaces n;
    kit::forms::ScriptedDialogs dialogs;
};

TEST_F(NoiseListPrint, TheListsMenuItemsShowTheirPrintoutsInThePreview)
{
    const struct {
        const char* code;
        bool card;
        const char* title;
        const char* printout;
    } cases[] = {
        {"HS", false, "Protokół z badań hałasu", "TRaport1"},
        {"HS", true, "Karta badań hałasu", "TRaport19"},
        {"HW", false, "Protokół z badań hałasu ekspozycja tygodniowa", "TRaport2"},
        {"HW", true, "Karta badań hałasu", "TRaport20"},
    };
    QTemporaryDir folder;
    kit::print::ScriptedPrintDialog printer;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.printout);
        testsupport::selectScopeLine(f.dm(), n.orderNo, QString::fromLatin1(c.code) == "HS" ? n.zakresHS : n.zakresHW);
        const QString pdf = folder.filePath(QString::fromLatin1(c.printout) + ".pdf");
        printer.push({true, 0, 0, 1, pdf});
        const auto [title, printout] = printFromList(QString::fromLatin1(c.code), c.card);
        EXPECT_EQ(title, QString::fromUtf8(c.title));
        EXPECT_EQ(printout, QString::fromLatin1(c.printout));
        EXPECT_TRUE(QFile::exists(pdf));
    }
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(" | ").toStdString();
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    QProcess p;
    p.start(QStandardPaths::findExecutable(QStringLiteral("pdftotext")),
            {"-enc", "UTF-8", folder.filePath("TRaport1.pdf"), "-"});
    ASSERT_TRUE(p.waitForFinished(60000));
    const QString t = QString::fromUtf8(p.readAllStandardOutput());
    // The list set the display formats from the method (1 decimal, multiples with 2).
    for (const char* s : {"ZAKŁAD ŚLĄSKI ŻUBR", "STANOWISKO - 3", "87,4 (±1,2)", "1,73", "Obróbka zgrubna 1"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s << "\n" << t.toStdString();
}

}  // namespace
