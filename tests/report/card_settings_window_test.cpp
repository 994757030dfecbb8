// The result card settings window driven through its check boxes, and the result cards of noise
// and vibration made after it: each prints the description sections whose switch was saved.
#include "report/card_settings_window.h"

#include "core/action_registry.h"
#include "core/data_module.h"
#include "domains/physical/noise/noise_card.h"
#include "domains/physical/vibration/hand_arm_printouts.h"
#include "domains/physical/vibration/whole_body_printouts.h"
#include "kit/forms/db_controls.h"
#include "kit/forms/dialogs.h"
#include "shell/program_modules.h"
#include "support/fixture_lab.h"
#include "support/modal_driver.h"
#include "support/page_texts.h"

#include <QPushButton>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using kit::db::DatasetState;
using kit::forms::Answer;
using report::CardSettingsWindow;

namespace {

// Each name is used twice, as the control name handed to the window's Field and as the column name
// read from USTAWIENIA, so it has to match both exactly.
const QStringList kSwitches{"KartaProcesy", "KartaNarzedzia", "KartaOsobiste",
                            "KartaZbiorowe", "KartaSystem",   "KartaLiczebnosc"};
// The card's row caption of each switch, in the same order.
const QStringList kSections{"PROCESY PRACY",    "OBSŁUGIWANE NARZĘDZIA", "STOSOWANE OCHRONY OSOBISTE",
                            "OCHRONY ZBIOROWE", "SYSTEM PRACY",          "LICZEBNOŚĆ SKŁAD GRUPY "};

// Ties the window, the stored settings row and the printed cards together on one data module.
// Members are built in the order declared, so the data module exists before the scripted dialogs
// and outlives them.
class CardSettings : public ::testing::Test {
protected:
    // Runs act on the window while the action is still in progress, then checks that the window
    // object is gone and the settings table closed, so the next open starts from the stored row.
    // The cast is unchecked: act may only be used with the dialog that Panel38 shows.
    void open(const std::function<void(CardSettingsWindow&)>& act)
    {
        // The driver has to exist before the action runs, because it is what passes the dialog to
        // act.
        testsupport::ModalDriver driver([&](QDialog& d) { act(static_cast<CardSettingsWindow&>(d)); });
        InstallModules();
        ASSERT_TRUE(RunAction(QStringLiteral("Panel38")));
        EXPECT_EQ(report::Form116, nullptr);
        EXPECT_FALSE(f.dm().TUstawienia.isOpen());
    }
    bool stored(const QString& field)
    {
        // Reads the row by SQL and not through TUstawienia, so an edit that was not posted does
        // not count. The field name is pasted into the statement, so it must be a plain column
        // name; a null reads as false.
        return f.dm().Database1.scalar(QStringLiteral("SELECT %1 FROM USTAWIENIA").arg(field)).toBool();
    }
    // The sections each card of noise and vibration prints, on its scope line of the fixture order.
    QList<QStringList> cardSections()
    {
        DataModule& dm = f.dm();
        // Factories and not finished cards: each card is built in the loop below, after the tables
        // have been placed on its own scope line.
        const std::pair<const char*, std::function<std::unique_ptr<domains::printouts::Card>()>> cards[] = {
            {"HS", [] { return std::make_unique<noise::NoiseCard>(nullptr, noise::Exposure::Daily); }},
            {"HW", [] { return std::make_unique<noise::NoiseCard>(nullptr, noise::Exposure::Weekly); }},
            {"DO", [] { return std::make_unique<vibration::WholeBodyCard>(nullptr); }},
            {"DM", [] { return std::make_unique<vibration::HandArmCard>(nullptr); }},
        };
        QList<QStringList> printed;
        for (const auto& [code, make] : cards) {
            // The order is placed first, since the search for the scope line names only the
            // method.
            dm.TZlecenie.locate(QStringLiteral("NumerRec"), f.orderNo);
            EXPECT_TRUE(
                dm.TZakresZlecenia.locate(QStringLiteral("NrMetody"), f.methodByDomain.value(QLatin1String(code))));
            const auto card = make();
            const auto pages = card->report().prepare();
            EXPECT_FALSE(pages.empty()) << code;
            const QStringList t = testsupport::pageTexts(pages);
            // The list lookup compares whole texts, so a caption must match to the last character,
            // including the trailing space of the last one. Sections are gathered in the order of
            // kSections, so their order on the page is not checked.
            QStringList sections;
            for (const QString& s : kSections)
                if (t.contains(s))
                    sections << s;
            // An empty list is appended too, so the result has one entry for each of the four
            // cards and the loops of the tests still check a card that prints no section.
            printed << sections;
        }
        return printed;
    }

    testsupport::DataModuleFixture f;
    kit::forms::ScriptedDialogs dialogs;
};

}  // namespace

TEST_F(CardSettings, TheSwitchesSavedAreTheSectionsOfTheNextCards)
{
    // The starting state has to be proven first: without it, cards that print nothing after the
    // save would say nothing about the switches.
    for (const QStringList& s : cardSections())
        EXPECT_EQ(s, kSections) << "the delivered row prints every section";
    open([&](CardSettingsWindow& w) {
        EXPECT_EQ(w.windowTitle(), "Ustawienia - Karta wyników badań i pomiarów");
        EXPECT_EQ(w.BitBtn1()->toolTip(), "Zamknij formularz.");
        EXPECT_EQ(w.BitBtn2()->toolTip(), "Zatwierdź zmiany.");
        EXPECT_EQ(w.Field("KartaLiczebnosc")->text(), "Liczebność skład narażonej grupy.");
        for (const QString& s : kSwitches) {
            ASSERT_TRUE(w.Field(s)->isChecked()) << s.toStdString();
            w.Field(s)->click();
        }
        // Posts the edit but leaves the window open; the dataset is back in Browse, so the closing
        // click that follows has no change to ask about.
        w.BitBtn2()->click();
        EXPECT_EQ(f.dm().TUstawienia.state(), DatasetState::Browse);
        w.BitBtn1()->click();
        EXPECT_FALSE(w.isVisible());
    });
    EXPECT_TRUE(dialogs.texts().isEmpty()) << "saved: nothing to ask about";
    for (const QString& s : kSwitches)
        EXPECT_FALSE(stored(s)) << s.toStdString();
    for (const QStringList& s : cardSections())
        EXPECT_TRUE(s.isEmpty()) << s.join(", ").toStdString();
    // One switch back on, saved through the closing question.
    open([&](CardSettingsWindow& w) {
        // The box was saved unchecked above, so this click turns it on. The answer is queued
        // before the closing click because the question is asked inside that click.
        w.Field("KartaSystem")->click();
        dialogs.push(Answer::button(1));
        w.BitBtn1()->click();
    });
    for (const QStringList& s : cardSections())
        EXPECT_EQ(s, QStringList{"SYSTEM PRACY"});
}

// Every case starts from a checked box and unchecks it, so the stored value alone tells whether
// the change was kept.
TEST_F(CardSettings, TheClosingQuestionsAnswers)
{
    const struct {
        int answer;
        bool saved;
    } cases[] = {{1, true}, {2, false}, {3, false}, {4, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        // Puts the column back to true, as the case with answer 1 leaves it false; clearing the
        // dialogs keeps texts()[0] the first question of this case.
        f.dm().Database1.execute("UPDATE USTAWIENIA SET KartaNarzedzia = :t", {{"t", true}});
        dialogs.clear();
        open([&](CardSettingsWindow& w) {
            w.Field("KartaNarzedzia")->click();
            dialogs.push(Answer::button(c.answer));
            w.BitBtn1()->click();
            if (c.answer == 3) {
                // "Anuluj" keeps the window and its change.
                EXPECT_TRUE(w.isVisible());
                EXPECT_EQ(f.dm().TUstawienia.state(), DatasetState::Edit);
                EXPECT_FALSE(w.Field("KartaNarzedzia")->isChecked());
                // The window stayed open, so it needs a second close with its own answer; 2 drops
                // the change and lets it go.
                dialogs.push(Answer::button(2));
                w.BitBtn1()->click();
            }
            // A box closed unanswered closes the window and the change is lost.
            EXPECT_FALSE(w.isVisible());
        });
        ASSERT_FALSE(dialogs.texts().isEmpty());
        EXPECT_TRUE(dialogs.texts()[0].startsWith("W ustawieniach wprowadzono zmiany.\nWciśnij \"Tak\""));
        // The click turned true into false, hence the negation: answer 1 saves and false is
        // stored, answer 2 does not and true remains.
        EXPECT_EQ(stored("KartaNarzedzia"), !c.saved);
    }
}
