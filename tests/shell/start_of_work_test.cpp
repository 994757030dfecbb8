/*
 * Checks what the main window does at start against a fixture database: the first-run message, the
 * backup reminder and the equipment question. Settings and today's date must be in place before
 * the window is built, because its constructor and show() act on them. ScriptedDialogs records the
 * messages and supplies the answers. The fixed date and the registered action outlive a test, so
 * they are put back at the end.
 */
#include "core/data_module.h"
#include "core/glob.h"
#include "core/action_registry.h"
#include "kit/forms/dialogs.h"
#include "kit/os/user_registry.h"
#include "shell/main_window.h"
#include "support/fixture_lab.h"

#include <gtest/gtest.h>

using kit::forms::Answer;
using kit::forms::ScriptedDialogs;
using testsupport::DataModuleFixture;

namespace {

// Writes all pairs in one UPDATE without a WHERE, so every row of the table changes. Each name is
// spliced into the SQL as column and placeholder, while its value is bound: {"ArchiwizujCo", 7}
// gives ArchiwizujCo = :ArchiwizujCo. The list needs at least one pair, or the statement has no
// assignment.
void setSettings(DataModule& dm, const QList<std::pair<QString, QVariant>>& values)
{
    QString sql = "UPDATE USTAWIENIA SET ";
    kit::db::Params params;
    for (const auto& [name, value] : values) {
        if (!params.isEmpty())
            sql += ", ";
        sql += name + " = :" + name;
        params.append({name, value});
    }
    dm.Database1.execute(sql, params);
}

}  // namespace

TEST(StartOfWork, FirstRunRecordsItsDatesAndTheRegistryValue)
{
    DataModuleFixture f(false);
    SetTodaysDateForTests(QDate(2024, 6, 10));
    setSettings(f.dm(), {{"Archiwizuj", true}, {"ArchiwizujCo", 7}, {"KontrolujWPB", true}, {"KontrolujWPBCo", 30}});
    ScriptedDialogs script;
    {
        MainWindow window;
        window.show();
    }
    ASSERT_EQ(script.texts().size(), 1);  // neither reminder nor question: both dates are today
    EXPECT_TRUE(script.texts()[0].startsWith("Pierwsze uruchomienie programu. Dziękujemy za zakup naszego produktu !"));
    EXPECT_TRUE(script.texts()[0].endsWith(
        "\"Instrukcję\" w menu Pomoc >> Do metod lub pomoc w menu Pomoc >> Do programu."));
    const auto row = f.dm().Database1.select("SELECT FirstOpen, ArchiwizujData, KontrolujWPBData FROM USTAWIENIA");
    EXPECT_FALSE(row.rows[0][0].toBool());
    EXPECT_EQ(row.rows[0][1].toString(), "2024-06-10");
    EXPECT_EQ(row.rows[0][2].toString(), "2024-06-10");
    EXPECT_EQ(kit::os::UserRegistry::readString("TeVeskarin", "Lokalizacja"), KatalogProgramu);
    SetTodaysDateForTests({});
}

TEST(StartOfWork, TheBackupReminderComesFromTheDayAfterTheInterval)
{
    DataModuleFixture f(false);
    setSettings(f.dm(), {{"FirstOpen", false}, {"Archiwizuj", true}, {"ArchiwizujCo", 7},
                         {"ArchiwizujData", QDate(2024, 3, 1)}});
    // With the last backup on 1 March and an interval of 7, 8 March is exactly seven days later
    // and stays silent; 9 March, the eighth day, brings the reminder.
    for (const auto& [day, shown] : {std::pair{QDate(2024, 3, 8), false}, std::pair{QDate(2024, 3, 9), true}}) {
        SetTodaysDateForTests(day);
        ScriptedDialogs script;
        MainWindow window;
        // The window is not shown in this test, so the reminder has to come from the constructor.
        EXPECT_EQ(script.texts().size(), shown ? 1 : 0) << day.toString().toStdString();
        if (shown) {
            EXPECT_EQ(script.texts()[0],
                      "Pamiętaj o archiwizacji danych.\n\nOstatnio archiwizację prowadzono w dniu 01.03.2024");
        }
    }
    SetTodaysDateForTests({});
}

TEST(StartOfWork, TheEquipmentQuestionRecordsTheDayOnlyOnYes)
{
    DataModuleFixture f(false);
    setSettings(f.dm(), {{"FirstOpen", false}, {"KontrolujWPB", true}, {"KontrolujWPBCo", 30},
                         {"KontrolujWPBNaOkres", 14}, {"KontrolujWPBData", QDate(2024, 1, 1)}});
    SetTodaysDateForTests(QDate(2024, 6, 10));
    bool scheduleOpened = false;
    RegisterAction("HarmonogramKontroli", [&] { scheduleOpened = true; });
    // No goes first: it leaves 1 January stored, so the question is still due for the Yes pass.
    for (const bool yes : {false, true}) {
        ScriptedDialogs script;
        script.push(yes ? Answer::yes() : Answer::no());
        MainWindow window;
        EXPECT_TRUE(window.EquipmentQuestionAbout());
        window.show();
        ASSERT_EQ(script.prompts().size(), 1u);
        EXPECT_EQ(script.prompts()[0].kind, kit::forms::PromptKind::WarningYesNo);
        EXPECT_TRUE(script.prompts()[0].text.startsWith("Pamiętaj o harmonogramie kontroli metrologicznej wyposażenia."));
        const QString stored =
            f.dm().Database1.scalar("SELECT KontrolujWPBData FROM USTAWIENIA").toString();
        EXPECT_EQ(stored, yes ? "2024-06-10" : "2024-01-01");
        EXPECT_EQ(scheduleOpened, yes);
    }
    // 10 June plus the 14 of KontrolujWPBNaOkres gives 24 June.
    EXPECT_EQ(ScheduleHorizon, QDate(2024, 6, 24));
    // The lambda refers to the local scheduleOpened, so it is replaced before that variable goes
    // out of scope.
    RegisterAction("HarmonogramKontroli", {});
    SetTodaysDateForTests({});
}
