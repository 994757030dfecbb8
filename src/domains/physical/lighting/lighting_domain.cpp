/*
 * Describes the two lighting domains as data for the shared list, description, results and copy
 * windows, and registers them. The builders in the unnamed namespace each fill one descriptor or
 * copy specification; the public accessors build it at the first call, keep it in a static and
 * hand out references to that single object. The module functions then pair a domain code with its
 * descriptor, the action that opens its list and the tables it exchanges. Form and report pointers
 * are read inside lambdas, so their value counts at the moment of the click and not while the
 * descriptor is being built.
 */
#include "domains/physical/lighting/lighting_domain.h"

#include "core/action_registry.h"
#include "domains/physical/lighting/emergency_results_window.h"
#include "domains/physical/lighting/lighting_printouts.h"
#include "domains/physical/lighting/lighting_requirements_window.h"
#include "domains/physical/lighting/lighting_results_window.h"
#include "domains/physical/lighting/room_copy_window.h"
#include "domains/results_copy_window.h"
#include "domains/workplace_description_window.h"
#include "domains/workplace_list_window.h"
#include "kit/forms/opener.h"

namespace lighting {

namespace {

using domains::DescriptionBox;
using domains::MaskedFields;
using kit::forms::GridColumn;

// Captions and headings carry Polish letters and are decoded as UTF-8, while field names are plain
// ASCII. Without a heading the box keeps what textBox gave it.
DescriptionBox box(const char* caption, const char* field, const char* heading = nullptr)
{
    DescriptionBox b = domains::textBox(QString::fromUtf8(caption), QString::fromLatin1(field));
    if (heading)
        b.heading = QString::fromUtf8(heading);
    return b;
}

// Both lighting lists show the same columns of their rooms.
QList<GridColumn> roomColumns()
{
    return {GridColumn("MiejscePomiarow", "Badane pomieszczenie", 160), GridColumn("DataBadan", "Data badań", 80),
            GridColumn("DataObliczen", "Data obliczeń", 80), GridColumn("OpisPomieszczenia", "Opis pomieszczenia", 200),
            GridColumn("ProcesyPracy", "Prowadzone procesy pracy", 180), GridColumn("SystemPracy", "System pracy", 120)};
}

// How both lighting lists speak of their rooms.
void roomWording(domains::DomainDescriptor& d)
{
    // The four members set here are overwritten whatever they held, so a domain that needs its own
    // wording has to assign it after this call.
    d.deleteQuestion =
        QStringLiteral("Czy na pewno chcesz usunąć pomieszczenie i wszystkie związane z nim dane jak wyniki badań.");
    d.noRecordsText = QStringLiteral("Wprowadź opis pomieszczenie, a następnie dodaj wyniki.");
    d.printMenu = false;
    d.listColumns = roomColumns();
}

// Dataset names given here are the ones the protocol descriptor and the copy specification also
// spell out; a renamed dataset has to be changed in all of them.
domains::DomainDescriptor workplaceLightingDescriptor()
{
    domains::DomainDescriptor d;
    d.code = QStringLiteral("OS");
    d.workplaces = QStringLiteral("TOswZlecenie");
    d.results = QStringLiteral("TOswWyniki");
    // Uses d.results as the key of the mask and therefore has to follow its assignment; placed
    // earlier it would bind the mask to an empty name.
    d.masks = {{d.results, MaskedFields::Decimals::Result, {"NormaE", "SrednieE", "USrednie"}}};
    d.listName = QStringLiteral("TForm44");
    d.listCaption = QStringLiteral("Oświetlenie miejsc pracy - lista pomieszczeń");
    roomWording(d);
    d.descriptionName = QStringLiteral("TForm45");
    d.descriptionCaption = QStringLiteral("Oświetlenie miejsc pracy - opis pomieszczenia");
    // The list gives the boxes in their order. A heading is passed for the first box of a group,
    // and the boxes after it go without one.
    d.descriptionBoxes = {
        domains::requiredDateBox(QStringLiteral("Data badań"), QStringLiteral("DataBadan"), false),
        domains::requiredDateBox(QStringLiteral("Data obliczeń"), QStringLiteral("DataObliczen"), true),
        domains::requiredBox(QStringLiteral("Badane pomieszczenie, obszar"), QStringLiteral("MiejscePomiarow"),
                             DescriptionBox::Kind::Text, false, true),
        box("Opis", "OpisPomieszczenia", "Opis pomieszczenia, obszaru i sposobu użytkowania:"),
        box("Procesy pracy", "ProcesyPracy"),
        box("System pracy", "SystemPracy"),
        box("Oświetlenie ogólne", "OswietlenieOg", "Opis zainstalowanego oświetlenia:"),
        box("Oświetlenie miejscowe", "OswietlenieMi"),
        box("Wskaźnik Ra", "WskaznikRa"),
        box("Warunki metrologiczne", "WarunkiBadan"),
    };
    // workplaceLighting() is called when the window opens, not here: this builder runs while that
    // function's static is being initialised, and a direct call would enter the same
    // initialisation again.
    d.openDescription = [] { kit::forms::openModal(Form45, workplaceLighting()); };
    d.openResults = [] { kit::forms::openModal(Form48); };
    // Both domains share this function, as their descriptions have common fields such as
    // MiejscePomiarow and OpisPomieszczenia.
    d.copyDescription = copyRoomDescription;
    d.printProtocol = [] { domains::printouts::ShowPrintout(Raport11); };
    return d;
}

// The members are filled by position, so their order must follow the declaration of
// ResultsCopySpec. SrednieE and Rownomiernosc are among the grid columns but not in the list of
// fields before them: the calculated values help to recognise a row, while the inputs and the
// requirement are what that list names.
domains::ResultsCopySpec workplaceLightingCopySpec()
{
    domains::ResultsCopySpec s{QStringLiteral("TForm50"),
                               QStringLiteral("Kopiuj wyniki dla oświetlenia miejsc pracy."),
                               {{"OS", QStringLiteral("Oświetlenie miejsc pracy"), "OSWZLEC", "OSWWYNIKI", "OswZlecenie"}},
                               QStringLiteral("TOswWyniki"),
                               {"Strefa", "RodzajOsw", "Natezenie", "NormaTyt", "Okreslenie", "NormaE", "NormaU"},
                               {GridColumn("Strefa", "Opis strefy, zadania, czynności", 200),
                                GridColumn("RodzajOsw", "Rodzaj oświetlenia", 90), GridColumn("NormaTyt", "Norma", 150),
                                GridColumn("Okreslenie", "Punkt normy", 150), GridColumn("NormaE", "Norma Em [lx]", 80),
                                GridColumn("NormaU", "Norma Uo", 60), GridColumn("SrednieE", "Wynik Eśr [lx]", 80),
                                GridColumn("Rownomiernosc", "Wynik Uo", 60)}};
    s.listing = domains::ResultsCopySpec::Listing::EveryClientsRooms;
    return s;
}

// Differs from workplace lighting in its datasets, in the luminaires listed under the description
// and in switching listChecksEditing off; the wording and columns of the list are the same.
domains::DomainDescriptor emergencyLightingDescriptor()
{
    domains::DomainDescriptor d;
    d.code = QStringLiteral("OE");
    d.workplaces = QStringLiteral("TOswEwZlecenie");
    d.results = QStringLiteral("TOswEwWyniki");
    d.masks = {{d.results, MaskedFields::Decimals::Result, {"SrednieE", "MaxE", "MinE", "UEsr", "UEmin"}}};
    d.listName = QStringLiteral("TForm85");
    d.listCaption = QStringLiteral("Oświetlenie ewakuacyjne - lista pomieszczeń");
    roomWording(d);
    // Set for this domain alone; workplace lighting keeps the default of the descriptor.
    d.listChecksEditing = false;
    d.descriptionName = QStringLiteral("TForm86");
    d.descriptionCaption = QStringLiteral("Oświetlenie ewakuacyjne - opis pomieszczenia");
    d.descriptionBoxes = {
        domains::requiredDateBox(QStringLiteral("Data badań"), QStringLiteral("DataBadan"), false),
        domains::requiredDateBox(QStringLiteral("Data obliczeń"), QStringLiteral("DataObliczen"), true),
        domains::requiredBox(QStringLiteral("Badane pomieszczenie"), QStringLiteral("MiejscePomiarow"),
                             DescriptionBox::Kind::Text, false, true),
        box("Opis pomieszczenia", "OpisPomieszczenia", "Opis pomieszczenia i sposobu użytkowania:"),
        box("Procesy pracy", "ProcesyPracy"),
        box("System pracy", "SystemPracy"),
        box("Czas wytworzenia oświetlenia ", "CzasZadzialania",
            "Opis zainstalowanego w pomieszczeniu oświetlenia ewakuacyjnego:"),
        box("Czas działania oświetlenia", "CzasDzialania"),
        box("Warunki metrologiczne", "WarunkiBadan"),
    };
    // CzasDzialania is also the field of a box above, so the two names have to change together.
    // The last two texts are the messages for luminaires entered before the room itself is saved.
    // The pick list offers three ways of suspension for RodzajZawieszenia.
    d.descriptionRows = {{QStringLiteral("TOswEwOprawy"),
                          QStringLiteral("CzasDzialania"),
                          {GridColumn("TypRodzaj", "Typ rodzaj opraw", 180),
                           GridColumn("RodzajZawieszenia", "Sposób zawieszenia", 110)
                               .setPickList({"na ścienne", "na sufitowe", "latarnie"}),
                           GridColumn("WysokoscZaw", "Wysokość zawieszenia", 110), GridColumn("IloscOpraw", "Ilość opraw", 70),
                           GridColumn("IloscNieczynnych", "Ilość nieczynnych", 90), GridColumn("WskaznikR", "Wskaźnik Ra", 70),
                           GridColumn("Uwagi", "Uwagi", 160)},
                          QStringLiteral("Wprowadź opis pomieszczenia i zatwierdź rekord, a następnie wprowadź oprawy."),
                          QStringLiteral("Błąd zapisu opisu pomieszczenia. Zakończ opis pomieszczenia, wypełnij pola "
                                         "wymagane i zatwierdź wprowadzone dane, a następnie wprowadź oprawy.")}};
    // Deferred for the same reason as in the workplace descriptor: emergencyLighting() must not be
    // called while its static is still being built.
    d.openDescription = [] { kit::forms::openModal(Form86, emergencyLighting()); };
    d.openResults = [] { kit::forms::openModal(Form87); };
    d.copyDescription = copyRoomDescription;
    d.printProtocol = [] { domains::printouts::ShowPrintout(Raport12); };
    return d;
}

// The list of fields stays empty here, because copyRow below writes the target itself: a plain
// copy of fields could not run the preset between them.
domains::ResultsCopySpec emergencyLightingCopySpec()
{
    domains::ResultsCopySpec s{QStringLiteral("TForm88"),
                               QStringLiteral("Kopiuj wyniki dla oświetlenia ewakuacyjnego."),
                               {{"OE", QStringLiteral("Oświetlenie ewakuacyjne"), "OSWEWZLEC", "OSWEWWYNIKI", "OswEwZlecenie"}},
                               QStringLiteral("TOswEwWyniki"),
                               {},
                               {GridColumn("RodzajStrefy", "Opis strefy", 250), GridColumn("Norma", "Norma", 300)}};
    s.listing = domains::ResultsCopySpec::Listing::EveryClientsRooms;
    // "Norma" as if chosen, so that its preset applies; then the source's own required values.
    s.copyRow = [](const domains::CopiedRow& source, kit::db::Dataset& target) {
        target.setValue(QStringLiteral("RodzajStrefy"), source.value(QStringLiteral("RodzajStrefy")));
        target.setValue(QStringLiteral("Norma"), source.value(QStringLiteral("Norma")));
        // Has to stand between the norm and the loop: before the norm is set there is nothing for
        // the preset to go by, and after the loop it could replace the values taken from the
        // source.
        applyPreset(target);
        // A null in the source leaves the preset standing. If the source holds NormaEsr = 5 and a
        // null NormaEmin, the target takes 5 and keeps the NormaEmin it has after applyPreset.
        for (const char* f : {"NormaEsr", "NormaEmin", "NormaEmaxDoEmin"})
            if (!source.isNull(QString::fromLatin1(f)))
                target.setValue(QString::fromLatin1(f), source.value(QString::fromLatin1(f)));
    };
    return s;
}

}  // namespace

// The static is built at the first call and lives until the program ends, so references and
// pointers to it may be kept. It is not const: a change made through one reference is seen by all
// users of the descriptor.
domains::DomainDescriptor& workplaceLighting()
{
    static domains::DomainDescriptor d = workplaceLightingDescriptor();
    return d;
}

// One shared specification, kept like the descriptor, so the window may refer to it for as long as
// it is open.
domains::ResultsCopySpec& workplaceLightingCopy()
{
    static domains::ResultsCopySpec s = workplaceLightingCopySpec();
    return s;
}

void openWorkplaceLightingCopy()
{
    kit::forms::openModal(Form50, workplaceLightingCopy());
}

domains::DomainDescriptor& emergencyLighting()
{
    static domains::DomainDescriptor d = emergencyLightingDescriptor();
    return d;
}

// Its copyRow captures nothing, so the stored function depends on no object that could go away
// before it.
domains::ResultsCopySpec& emergencyLightingCopy()
{
    static domains::ResultsCopySpec s = emergencyLightingCopySpec();
    return s;
}

void openEmergencyLightingCopy()
{
    kit::forms::openModal(Form88, emergencyLightingCopy());
}

// Returned by value, yet each copy points at the same descriptor, whose static outlives it.
// Calling this also builds the descriptor if no one has asked for it yet.
domains::DomainModule workplaceLightingModule()
{
    domains::DomainModule m{
        QStringLiteral("OS"), &workplaceLighting(), [] { kit::forms::openModal(Form44, workplaceLighting()); }, {}};
    using K = exchange::Kind;
    // Parents are listed before the rows that belong to them. The table names are those of the
    // copy specification above.
    m.exchange = {{{K::Workplace, QStringLiteral("OSWZLEC")}, {K::Result, QStringLiteral("OSWWYNIKI")}}};
    m.equipmentWorkPlace = 4;
    return m;
}

domains::DomainModule emergencyLightingModule()
{
    domains::DomainModule m{
        QStringLiteral("OE"), &emergencyLighting(), [] { kit::forms::openModal(Form85, emergencyLighting()); }, {}};
    using K = exchange::Kind;
    // Four levels instead of two: the luminaires hang on the room as details, and the measuring
    // points hang on the zones as sub-results. As above, a parent comes before what belongs to it.
    m.exchange = {{{K::Workplace, QStringLiteral("OSWEWZLEC")},
                   {K::Detail, QStringLiteral("OPREWAK")},
                   {K::Result, QStringLiteral("OSWEWWYNIKI")},
                   {K::SubResult, QStringLiteral("OSWEWPUNKT")}}};
    m.equipmentWorkPlace = 12;
    return m;
}

// The key has to match the name of the main window's entry exactly; the function is only stored
// here and runs when that entry is used.
void installRequirementsEditor()
{
    RegisterAction(QStringLiteral("Panel36"), editRequirements);
}

}  // namespace lighting
