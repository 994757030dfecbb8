/*
 * Runs the start-of-work checks against the single settings row. KontrolaStartowa first settles a
 * first run, then gives the backup reminder, and returns whether the equipment question is due.
 * EquipmentQuestion asks it separately; on "Yes" it stores today's date, which restarts the
 * interval that KontrolaStartowa measures, then sets ScheduleHorizon and runs the schedule action.
 */
#include "shell/start_of_work.h"

#include "core/action_registry.h"
#include "core/data_module.h"
#include "core/glob.h"
#include "kit/forms/dialogs.h"
#include "kit/os/user_registry.h"
#include "kit/text/numbers.h"

using kit::forms::Dialogs;

namespace {

// The settings row, opened for one use and closed again, also when an error is raised.
class SettingsRow {
public:
    SettingsRow() : d_(DataModule4->TUstawienia)
    {
        d_.open();
        d_.first();
    }
    ~SettingsRow() { d_.close(); }
    kit::db::Dataset& operator*() { return d_; }
    kit::db::Dataset* operator->() { return &d_; }

private:
    // A reference to the data module's own table, so the destructor closes it for other users too;
    // a nested SettingsRow would close it under the outer one.
    kit::db::Dataset& d_;
};

bool isTrue(kit::db::Dataset& d, const char* field)
{
    const QVariant v = d.fieldByName(QString::fromLatin1(field)).value();
    return !v.isNull() && v.toBool();
}

}  // namespace

bool KontrolaStartowa()
{
    bool question = false;
    SettingsRow u;
    const QDate today = TodaysDate();
    if (isTrue(*u, "FirstOpen")) {
        u->edit();
        u->setValue("FirstOpen", false);
        // Both dates are posted before the checks below read them, so a first run starts its
        // intervals today and a non-negative interval brings no reminder.
        u->setValue("ArchiwizujData", today);
        u->setValue("KontrolujWPBData", today);
        u->post();
        Dialogs::message(QStringLiteral(
            "Pierwsze uruchomienie programu. Dziękujemy za zakup naszego produktu !\n\n"
            "Przykładowych klientów i zlecenia możesz usunąć.\n\n"
            "Wprowadź dane laboratorium, personel, wyposażenie badawcze i metody badawcze.\n"
            "Jeśli korzystasz z wersji sieciowej, skonfiguruj połączenie sieciowe. W tym celu czytaj\n"
            "\"Instrukcję\" w menu Pomoc >> Do metod lub pomoc w menu Pomoc >> Do programu."));
        kit::os::UserRegistry::writeString(QStringLiteral("TeVeskarin"), QStringLiteral("Lokalizacja"),
                                           KatalogProgramu);
    }
    if (isTrue(*u, "Archiwizuj")) {
        const QDate last = u->fieldByName("ArchiwizujData").asDate();
        const int co = u->fieldByName("ArchiwizujCo").asInteger();
        // An empty date counts as never: the reminder comes, with an empty date.
        if (!last.isValid() || last.addDays(co) < today)
            Dialogs::message(QStringLiteral("Pamiętaj o archiwizacji danych.\n\nOstatnio archiwizację prowadzono w dniu ") +
                             kit::text::formatDate(last));
    }
    if (isTrue(*u, "KontrolujWPB")) {
        const QDate last = u->fieldByName("KontrolujWPBData").asDate();
        const int co = u->fieldByName("KontrolujWPBCo").asInteger();
        // Unlike the backup date, an empty date asks nothing. The comparison is strict: 1 January
        // plus 30 days is 31 January, so the question is due from 1 February.
        if (last.isValid() && last.addDays(co) < today)
            question = true;
    }
    return question;
}

void EquipmentQuestion()
{
    const bool yes = Dialogs::askWarningYesNo(QStringLiteral(
        "Pamiętaj o harmonogramie kontroli metrologicznej wyposażenia.\n\nCzy uruchomić sprawdzenie wyposażenia.?\n\n"
        "Wciśnij \u201EYes\" jeśli tak, \u201ENo\" jeśli nie."));
    if (yes) {
        QDate horizon;
        {
            // The block closes the shared settings table before the action runs; the horizon is
            // read while the row is still open.
            SettingsRow u;
            u->edit();
            u->setValue("KontrolujWPBData", TodaysDate());
            u->post();
            horizon = TodaysDate().addDays(u->fieldByName("KontrolujWPBNaOkres").asInteger());
        }
        // Set ahead of RunAction so that the action starts with the new horizon: 10 June with 14
        // days gives 24 June.
        ScheduleHorizon = horizon;
        RunAction(QStringLiteral("HarmonogramKontroli"));
    }
}

