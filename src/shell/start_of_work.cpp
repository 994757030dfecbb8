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
    kit::db::Dataset& d_;
};

bool prawda(kit::db::Dataset& d, const char* pole)
{
    const QVariant v = d.fieldByName(QString::fromLatin1(pole)).value();
    return !v.isNull() && v.toBool();
}

}  // namespace

bool KontrolaStartowa()
{
    bool pytanie = false;
    SettingsRow u;
    const QDate dzis = TodaysDate();
    if (prawda(*u, "FirstOpen")) {
        u->edit();
        u->setValue("FirstOpen", false);
        u->setValue("ArchiwizujData", dzis);
        u->setValue("KontrolujWPBData", dzis);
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
    if (prawda(*u, "Archiwizuj")) {
        const QDate ostatnia = u->fieldByName("ArchiwizujData").asDate();
        const int co = u->fieldByName("ArchiwizujCo").asInteger();
        // An empty date counts as never: the reminder comes, with an empty date.
        if (!ostatnia.isValid() || ostatnia.addDays(co) < dzis)
            Dialogs::message(QStringLiteral("Pamiętaj o archiwizacji danych.\n\nOstatnio archiwizację prowadzono w dniu ") +
                             kit::text::formatDate(ostatnia));
    }
    if (prawda(*u, "KontrolujWPB")) {
        const QDate ostatnia = u->fieldByName("KontrolujWPBData").asDate();
        const int co = u->fieldByName("KontrolujWPBCo").asInteger();
        if (ostatnia.isValid() && ostatnia.addDays(co) < dzis)
            pytanie = true;
    }
    return pytanie;
}

void EquipmentQuestion()
{
    const bool tak = Dialogs::askWarningYesNo(QStringLiteral(
        "Pamiętaj o harmonogramie kontroli metrologicznej wyposażenia.\n\nCzy uruchomić sprawdzenie wyposażenia.?\n\n"
        "Wciśnij \u201EYes\" jeśli tak, \u201ENo\" jeśli nie."));
    if (tak) {
        QDate horyzont;
        {
            SettingsRow u;
            u->edit();
            u->setValue("KontrolujWPBData", TodaysDate());
            u->post();
            horyzont = TodaysDate().addDays(u->fieldByName("KontrolujWPBNaOkres").asInteger());
        }
        ScheduleHorizon = horyzont;
        RunAction(QStringLiteral("HarmonogramKontroli"));
    }
}

