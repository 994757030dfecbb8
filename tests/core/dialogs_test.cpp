/*
 * Works the program's modal dialogs with clicks and keys, then checks what the calling function
 * returns and what it leaves in the globals. A modal call blocks until its window closes, so a
 * ModalDriver is set up first; its callback receives the open dialog, checks it and closes it.
 * Checks in the callback run only if a window appears, which is why several tests also set a flag
 * there. Tests of size and layout build the window directly, and message boxes can also be
 * answered by a script without a window. Small display helpers are checked by plain calls.
 */
#include "shell/about_window.h"
#include "core/calendar_window.h"
#include "shell/exit_box.h"
#include "core/glob.h"
#include "core/message_box.h"
#include "shell/password_prompt.h"
#include "kit/forms/dialogs.h"
#include "kit/forms/opener.h"
#include "kit/forms/striped_rows.h"
#include "support/modal_driver.h"

#include <QCalendarWidget>
#include <QCoreApplication>
#include <QFileInfo>
#include "kit/text/numbers.h"
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStyleOptionButton>
#include <QTest>
#include <gtest/gtest.h>
#include <functional>

namespace {

using testsupport::ModalDriver;

// One way of leaving the message box. The result is 1 for the first button, 2 for Nie, 3 for
// Anuluj and 4 when the window is closed without a button.
struct BoxCase {
    quint8 mode;
    const char* first;
    bool anulujVisible, nieVisible;
    const char* press;  // "Anuluj", "first", "Nie" or "close"
    quint8 result;
};

class MessageBoxModes : public ::testing::TestWithParam<BoxCase> {};

}  // namespace

TEST_P(MessageBoxModes, ShowTheModesButtonsAndReturnThePressedOne)
{
    const auto& c = GetParam();
    // Set at the end of the callback, so the test cannot pass without the window having been
    // shown.
    bool checked = false;
    // Makes the call open a real window for the driver, where ScriptedDialogs would answer it
    // without one.
    kit::forms::RealDialogs real;
    ModalDriver driver([&](QDialog& d) {
        // The cast is unchecked and relies on the message box being the only dialog this call
        // opens.
        auto& box = static_cast<MessageWindow&>(d);
        EXPECT_EQ(box.windowTitle(), "Komunikat");
        EXPECT_EQ(box.Tekst()->text(), "Treść\ndruga linia");
        EXPECT_EQ(box.Pierwszy()->text(), c.first);
        EXPECT_TRUE(box.Pierwszy()->isVisible());
        EXPECT_EQ(box.Anuluj()->isVisible(), c.anulujVisible);
        EXPECT_EQ(box.Nie()->isVisible(), c.nieVisible);
        for (auto* b : {box.Anuluj(), box.Pierwszy(), box.Nie()}) {
            EXPECT_FALSE(b->isFlat());
            EXPECT_TRUE(b->focusPolicy() & Qt::TabFocus);
            // With no default button, Enter pressed on the box itself has nothing to trigger.
            EXPECT_FALSE(b->isDefault());
        }
        // As it opens, Enter and Escape press nothing.
        QTest::keyClick(&box, Qt::Key_Return);
        QTest::keyClick(&box, Qt::Key_Escape);
        EXPECT_TRUE(box.isVisible());
        // Held as a QString so that the comparisons below look at the text and not at pointers.
        const QString press = c.press;
        if (press == "close")
            box.close();
        else
            QTest::mouseClick(press == "Anuluj" ? box.Anuluj() : press == "Nie" ? box.Nie() : box.Pierwszy(),
                              Qt::LeftButton);
        checked = true;
    });
    // Zero is none of the expected results, so a value left by an earlier case cannot satisfy the
    // check.
    WynikKomunikatu = 0;
    EXPECT_EQ(PokazKomunikat("Treść\ndruga linia", c.mode, c.first), c.result);
    EXPECT_EQ(WynikKomunikatu, c.result);
    EXPECT_TRUE(checked);
    // The global pointer to the box must not outlast the box.
    EXPECT_EQ(Komunikat, nullptr);
}

// Mode 1 shows the first button alone, mode 2 adds Nie, and mode 0 shows all three. Mode 7 has no
// layout of its own and is expected to look like mode 0.
INSTANTIATE_TEST_SUITE_P(Modes, MessageBoxModes, ::testing::Values(
    BoxCase{1, "O.K.", false, false, "first", 1}, BoxCase{1, "O.K.", false, false, "close", 4},
    BoxCase{2, "Tak", false, true, "Nie", 2}, BoxCase{2, "Tak", false, true, "first", 1},
    BoxCase{0, "Tak", true, true, "Anuluj", 3}, BoxCase{7, "Zamknij", true, true, "close", 4}));

// The buttons are the style's push buttons: Tab reaches them in their order, the focused one
// shows it and is pressed by Space or Enter.
TEST(MessageBox, ButtonsAreReachedAndPressedByKeyboard)
{
    // Tab goes through Anuluj, the first button and Nie, so in mode 0 one, two and three steps
    // give 3, 1 and 2. In mode 2 Anuluj is hidden and skipped, so one step already reaches the
    // first button.
    const struct {
        quint8 mode;
        int tabs;
        Qt::Key press;
        quint8 result;
    } cases[] = {{0, 1, Qt::Key_Space, 3}, {0, 2, Qt::Key_Space, 1}, {0, 3, Qt::Key_Return, 2},
                 {2, 1, Qt::Key_Return, 1}, {2, 2, Qt::Key_Space, 2}, {1, 1, Qt::Key_Enter, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.mode) << " " << c.tabs << " " << c.press);
        kit::forms::RealDialogs real;
        bool focused = false;
        ModalDriver driver([&](QDialog& d) {
            auto& box = static_cast<MessageWindow&>(d);
            // Lets the window finish opening, so that the focus is settled before it is inspected.
            QCoreApplication::processEvents();
            // The count of Tab steps starts from outside the buttons; if one held the focus at
            // opening, the numbers in the cases would be off by one.
            EXPECT_FALSE(qobject_cast<QPushButton*>(QApplication::focusWidget()));
            for (int i = 0; i < c.tabs; ++i)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            auto* button = qobject_cast<QPushButton*>(QApplication::focusWidget());
            ASSERT_NE(button, nullptr);
            focused = button->hasFocus();
            QStyleOptionButton look;
            look.initFrom(button);
            EXPECT_TRUE(look.state & QStyle::State_HasFocus);
            QTest::keyClick(button, c.press);
            // If the key did nothing, closing the box ends the modal call with 4 and the case
            // fails instead of hanging.
            if (box.isVisible())
                box.close();
        });
        EXPECT_EQ(PokazKomunikat("Pytanie?", c.mode, "Tak"), c.result);
        EXPECT_TRUE(focused);
    }
}

TEST(MessageBox, ModeOneCentresItsOnlyButton)
{
    MessageWindow box;
    box.Przygotuj("x", 1, "O.K.");
    box.show();
    QApplication::processEvents();
    const int centre = box.Pierwszy()->geometry().center().x();
    // A few pixels are allowed because both centres are rounded to whole pixels.
    EXPECT_NEAR(centre, box.width() / 2, 3);
}

TEST(MessageBox, ALongTextIsShownWholeAndAShortOneKeepsTheBoxItsSize)
{
    const QString lengthy = QStringLiteral(
        "Wykaz wymagań oświetleniowych jest pusty: laboratorium nie wprowadziło jeszcze żadnej normy ani punktu "
        "normy. Wymagania wprowadza się w oknie głównym, w grupie PODSTAWY PRAWNE, pozycja \"Wymagania "
        "oświetleniowe\".");
    for (const QString& text : {QStringLiteral("x"), lengthy}) {
        MessageWindow box;
        box.Przygotuj(text, 1, "O.K.");
        box.show();
        QApplication::processEvents();
        QLabel* label = box.Tekst();
        // heightForWidth gives the height the wrapped text needs at the label's present width, so
        // a smaller label would cut lines off.
        EXPECT_GE(label->height(), label->heightForWidth(label->width())) << text.size();
        EXPECT_GE(box.Pierwszy()->geometry().top(), label->geometry().bottom()) << "the buttons stay below the text";
        EXPECT_EQ(box.width(), 397);
        // Only the one-letter text fixes the height; a long one may make the box taller, though
        // not wider.
        if (text.size() == 1) {
            EXPECT_EQ(box.height(), 105);
        }
    }
}

TEST(MessageBox, ScriptedAnswersReachTheCallerAndAreRecorded)
{
    kit::forms::ScriptedDialogs script;
    script.push(kit::forms::Answer::button(2));
    EXPECT_EQ(PokazKomunikat("Pytanie?", 2, "Tak"), 2);
    EXPECT_EQ(WynikKomunikatu, 2);
    ASSERT_EQ(script.prompts().size(), 1u);
    EXPECT_EQ(script.prompts()[0].buttons, (QStringList{"Tak", "Nie"}));
    // The single scripted answer was used up by the first call, so this one counts as unexpected.
    EXPECT_EQ(PokazKomunikat("Bez odpowiedzi", 0, "Tak"), 4);  // unanswered: as if closed
    EXPECT_EQ(script.unexpected(), 1);
}

TEST(ExitBox, YesEndsNoAndCloseDoNot)
{
    for (const QString press : {"tak", "nie", "close"}) {
        ModalDriver driver([&](QDialog& d) {
            auto& box = static_cast<ExitBox&>(d);
            EXPECT_EQ(box.windowTitle(), "Zakończ pracę z programem");
            // The global points at the box while it is open and is null again after the call.
            EXPECT_EQ(Form2, &box);
            if (press == "tak")
                box.Tak()->click();
            else if (press == "nie")
                box.Nie()->click();
            else
                box.close();
        });
        // Only Tak ends the program; the other two ways out count as a refusal.
        EXPECT_EQ(AskToFinish(), press == "tak") << press.toStdString();
        EXPECT_EQ(Form2, nullptr);
    }
    EXPECT_EQ(ExitBox().Tak()->text(), "&Tak !");
}

// The title bar has room for the whole caption in a bold face, beside the icon and the buttons.
TEST(ExitBox, IsWideEnoughForItsCaption)
{
    ExitBox box;
    // Measured with a bold copy of the font; the box's own font is not changed.
    QFont bold = box.font();
    bold.setBold(true);
    EXPECT_GT(box.width(), QFontMetrics(bold).horizontalAdvance(box.windowTitle()) + 100);
}

TEST(Calendar, YearButtonsMove365DaysAndEnterChoosesTheDate)
{
    ModalDriver driver([](QDialog& d) {
        auto& cal = static_cast<CalendarWindow&>(d);
        EXPECT_EQ(cal.Kalendarz()->selectedDate(), QDate::currentDate());
        EXPECT_EQ(cal.Kalendarz()->firstDayOfWeek(), Qt::Monday);
        cal.Kalendarz()->setSelectedDate(QDate(2024, 3, 1));
        // The button steps by days, not by calendar years. 29 February 2024 lies in between, so
        // 365 days back from 1 March 2024 is 2 March 2023, and two steps forward end on 1 March
        // 2025.
        cal.YearBack()->click();
        EXPECT_EQ(cal.Kalendarz()->selectedDate(), QDate(2023, 3, 2));
        cal.YearForward()->click();
        cal.YearForward()->click();
        EXPECT_EQ(cal.Kalendarz()->selectedDate(), QDate(2025, 3, 1));
        EXPECT_EQ(cal.Kalendarz()->yearShown(), 2025);
        cal.Wprowadz()->click();
    });
    // The calendar opens on today's date, as checked above, and not on the date already in the
    // field.
    QDate field(2000, 1, 1);
    EXPECT_TRUE(PickDate(&field));
    EXPECT_EQ(field, QDate(2025, 3, 1));
    EXPECT_EQ(WynikKalendarza.Wybrana, 1);
    EXPECT_EQ(Form181, nullptr);
}

TEST(Calendar, CancelAndCloseLeaveTheFieldAsItWas)
{
    // Leftovers of an earlier choice, to show that a cancelled calendar clears the mark.
    WynikKalendarza.Wybrana = 1;
    WynikKalendarza.Data = QDate(2022, 5, 5).startOfDay();  // an earlier calendar's date
    for (const bool viaClose : {false, true}) {
        ModalDriver driver([&](QDialog& d) {
            auto& cal = static_cast<CalendarWindow&>(d);
            cal.YearBack()->click();
            if (viaClose)
                cal.close();
            else
                cal.Anuluj()->click();
        });
        QDate field(2000, 1, 1);
        EXPECT_FALSE(PickDate(&field));
        EXPECT_EQ(field, QDate(2000, 1, 1));
        EXPECT_EQ(WynikKalendarza.Wybrana, 0);
        // The old date remains in the result, so a caller has to look at Wybrana before using
        // Data.
        EXPECT_EQ(WynikKalendarza.Data.date(), QDate(2022, 5, 5));
    }
}

TEST(PasswordPrompt, TakesSixCharactersAndReturnsThemExactly)
{
    struct Case {
        QString typed;
        bool ok;
        QString result;
    };
    // Spaces and capitals are kept, the seventh character is dropped and an empty password is
    // accepted. Closing also returns an empty text, so the caller cannot tell it from an empty
    // password.
    const Case cases[] = {{" AbC1 ", true, " AbC1 "}, {"1234567", true, "123456"}, {"", true, ""},
                          {"tajne", false, ""}};
    for (const auto& c : cases) {
        ModalDriver driver([&](QDialog& d) {
            auto& p = static_cast<PasswordPrompt&>(d);
            EXPECT_EQ(p.windowTitle(), "Hasło.");
            EXPECT_EQ(p.Haslo()->echoMode(), QLineEdit::Password);
            EXPECT_FALSE(p.windowFlags() & Qt::WindowCloseButtonHint);
            QTest::keyClicks(p.Haslo(), c.typed);
            QTest::keyClick(&p, Qt::Key_Escape);  // no cancel: nothing happens
            EXPECT_TRUE(p.isVisible());
            if (c.ok)
                QTest::mouseClick(p.OK(), Qt::LeftButton);
            else
                p.close();
        });
        EXPECT_EQ(PobierzHaslo(), c.result) << c.typed.toStdString();
    }
}

TEST(Helpers, DecimalMask)
{
    EXPECT_EQ(MaskaMiejscDziesietnych(0), "0");
    // A negative number of places is treated as zero.
    EXPECT_EQ(MaskaMiejscDziesietnych(-2), "0");
    EXPECT_EQ(MaskaMiejscDziesietnych(1), "0.0");
    EXPECT_EQ(MaskaMiejscDziesietnych(3), "0.000");
}

// Records are counted from one, so model rows 0 and 2 are the odd records that get the colour.
TEST(Helpers, OddRecordsOfUnselectedRowsAreStriped)
{
    QStandardItemModel model(4, 1);
    kit::forms::StripedRowsDelegate stripes(KolorWierszaSiatki);
    EXPECT_EQ(KolorWierszaSiatki, QColor(208, 211, 238));
    // An invalid colour means no stripe, which leaves a selected row to the view's own
    // highlighting.
    EXPECT_FALSE(stripes.backgroundFor(model.index(0, 0), true).isValid());  // selected first row
    EXPECT_EQ(stripes.backgroundFor(model.index(0, 0), false), KolorWierszaSiatki);
    EXPECT_FALSE(stripes.backgroundFor(model.index(1, 0), false).isValid());
    EXPECT_EQ(stripes.backgroundFor(model.index(2, 0), false), KolorWierszaSiatki);  // third row
}

TEST(AboutWindow, ShowsTheVersionAndTheProgramFilesDate)
{
    bool shown = false;
    ModalDriver driver([&](QDialog& d) {
        auto& about = static_cast<AboutWindow&>(d);
        EXPECT_EQ(about.windowTitle(), "O programie.");
        EXPECT_EQ(about.Version()->text(), "v 3.5");
        // The date expected is that of the running executable, here the test program itself, so it
        // is worked out at run time.
        EXPECT_EQ(about.BuildDate()->text(),
                  kit::text::formatDate(QFileInfo(QCoreApplication::applicationFilePath()).lastModified().date()));
        EXPECT_EQ(about.size(), QSize(408, 560));
        about.Zamknij()->click();
        shown = true;
    });
    ShowAbout();
    EXPECT_TRUE(shown);
    EXPECT_EQ(Form182, nullptr);
}
