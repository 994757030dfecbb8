/*
 * Describes the laboratory's database tables as data: names, fields with their checks and
 * captions, and indexes. Small functions build one table or a related group, and tables() joins
 * them into the list handed to the caller. Nothing here touches a database. The names matter
 * beyond this code, since the windows and the save rules find fields by the same strings. Helpers
 * cover the layouts that several tables share, so a change in one of them changes all the tables
 * built from it.
 */
#include "lab/lab_tables.h"

#include "core/table_builders.h"

namespace lab {

using namespace kit::db;
using namespace core::tabledef;

namespace {

// Gives exactly what integer() gives. The name alone adds no narrower range; where a range is
// needed, ranged() is put around it.
FieldDef smallint(const QString& name) { return integer(name); }

// Field texts come in two sorts here. The text passed to notNull() is a caption naming the field,
// while the one passed to required(), used in other tables, is a whole message.
TableDef metodyBadLab()
{
    return {
        QStringLiteral("METODYBADLAB"),
        {
            key(),
            text(QStringLiteral("Dziedzina"), 2),
            text(QStringLiteral("Cecha"), 255),
            text(QStringLiteral("CechaKrotko"), 24),
            number(QStringLiteral("PrzelicznikPPMnaMG")),
            notNull(number(QStringLiteral("GranicaOznaczalnosci")), QStringLiteral("Granica oznaczalności")),
            notNull(logical(QStringLiteral("Wlasna")), QStringLiteral("Metoda własna/Metoda podzlecana ")),
            text(QStringLiteral("Podwykonawca"), 255),
            text(QStringLiteral("NrCertyfikatuPodwykonawcy"), 7),
            number(QStringLiteral("NiepewnoscBwProc")),
            number(QStringLiteral("NiepewnoscBwJedn")),
            number(QStringLiteral("NiepewnoscAwProc")),
            number(QStringLiteral("NiepewnoscAwJedn")),
            number(QStringLiteral("NiepewnoscRozszeLAMAX")),
            number(QStringLiteral("NiepewnoscRozszeLCPIK")),
            notNull(integer(QStringLiteral("OblNiepRozsz")), QStringLiteral("Obliczaj niepewność")),
            number(QStringLiteral("Niep1DRoz")),
            number(QStringLiteral("Niep2DRoz")),
            notNull(smallint(QStringLiteral("KrotnoscMiejsc")), QStringLiteral("Krotność normy (miejsc po przecinku)")),
            notNull(smallint(QStringLiteral("WynikMiejsc")), QStringLiteral("Wskaźnik narażenia (miejsc po przecinku)")),
            number(QStringLiteral("NDS")),
            number(QStringLiteral("NDSCH")),
            number(QStringLiteral("NDSP")),
            text(QStringLiteral("MetodaPobProbekPow"), 48),
            logical(QStringLiteral("NiepWlasnaLab")),
            number(QStringLiteral("NiepWlasnaProc")),
            number(QStringLiteral("NiepWlasnaJedn")),
            // The caption of this field is the choice between its two texts.
            notNull(logical(QStringLiteral("Akredytowana")), QStringLiteral("Akredytowana/Nie akredytowana")),
            text(QStringLiteral("Opis"), 255),
            text(QStringLiteral("POLE1D"), 255),
            text(QStringLiteral("POLE2D"), 255),
            text(QStringLiteral("POLE3D"), 255),
            logical(QStringLiteral("POLE1L")),
            logical(QStringLiteral("POLE2")),
            number(QStringLiteral("POLE1N")),
            number(QStringLiteral("POLE2N")),
            number(QStringLiteral("POLE3N")),
        },
        {},
    };
}

// A detail list of a method: key, the method's link, its own fields, and the index Metoda.
TableDef methodDetail(const QString& name, QList<FieldDef> own)
{
    // Example: NORMYMETODY becomes the key, NrMetody and then NrNormy. The index on NrMetody
    // serves finding all the rows of one method, of which there may be several.
    QList<FieldDef> fields{key(), link(QStringLiteral("NrMetody"))};
    fields += own;
    return {name, fields, {index(QStringLiteral("Metoda"), {QStringLiteral("NrMetody")})}};
}

// The three budget tables share one layout and have no key of their own.
TableDef uncertaintyBudget(const QString& name)
{
    // The method's number is a plain required integer here, not a link() as in the detail lists,
    // and the index has another name, NumerMetody. The source's description is the one field that
    // may stay empty.
    return {
        name,
        {
            text(QStringLiteral("ZrodloNiepewnosci"), 64),
            required(number(QStringLiteral("NiepewnoscRoz"))),
            required(logical(QStringLiteral("WProcentach"))),
            required(number(QStringLiteral("Rozklad"))),
            shown(required(number(QStringLiteral("NiepewnoscStandartowa"))), QStringLiteral("#0.####")),
            required(integer(QStringLiteral("NrMetody"))),
        },
        {index(QStringLiteral("NumerMetody"), {QStringLiteral("NrMetody")})},
    };
}

// Two text fields are followed by nine generated ones, eleven in all. There is no key() field; the
// index covers Czynnik and Nazwa instead.
TableDef ndsNdn()
{
    QList<FieldDef> fields{text(QStringLiteral("Czynnik"), 1), text(QStringLiteral("Nazwa"), 255)};
    // Each loop makes one kind of field for the numbers 1 to 3, so the order is Okreslenie1T, 2T,
    // 3T, then the three values, then the three units, and not number by number.
    for (int i = 1; i <= 3; ++i)
        fields << text(QStringLiteral("Okreslenie%1T").arg(i), 64);
    for (int i = 1; i <= 3; ++i)
        fields << number(QStringLiteral("Wartosc%1L").arg(i));
    for (int i = 1; i <= 3; ++i)
        fields << text(QStringLiteral("Jednostka%1M").arg(i), 16);
    IndexDef factors = index(QStringLiteral("Czynniki"), {QStringLiteral("Czynnik"), QStringLiteral("Nazwa")});
    // Set on the finished definition because the index() call takes just the name and the fields.
    // Names that differ only in letter case then count as equal in this index.
    factors.caseInsensitive = true;
    return {QStringLiteral("O_NDSNDN"), fields, {factors}};
}

// NORMY and O_PODSTAWANDS have a key that other tables can refer to; the other three do not.
// NrNormy is a text of 32 characters here but an integer in NORMYMETODY, so the two fields of that
// name do not hold the same value.
QList<TableDef> dictionaries()
{
    return {
        ndsNdn(),
        {QStringLiteral("NORMY"), {key(), text(QStringLiteral("NrNormy"), 32), text(QStringLiteral("Tytul"), 220)}, {}},
        {QStringLiteral("O_PODSTAWANDS"), {key(), text(QStringLiteral("Numer"), 45), text(QStringLiteral("Tytul"), 215)}, {}},
        {QStringLiteral("PODWYKONAWCY"),
         {text(QStringLiteral("NazwaPodwykonawcy"), 255), text(QStringLiteral("NrCertyfikatu"), 32),
          text(QStringLiteral("UWAGI"), 255)},
         {}},
        {QStringLiteral("O_METODAPOBPR"), {text(QStringLiteral("Metoda"), 128)}, {}},
    };
}

// Of the required fields, only the laboratory's name brings its own message; the others leave the
// wording to required(). The three pictures are blobs, and each has a text field of the same name
// with a K at the end.
TableDef laboratory()
{
    return {
        QStringLiteral("LABORATORIUM"),
        {
            key(),
            text(QStringLiteral("NazwaOrganizacji"), 255),
            required(text(QStringLiteral("NazwaLaboratorium"), 255),
                     QStringLiteral("Pole nazwa laboratorium nie może pozostać niewypełnione.")),
            required(text(QStringLiteral("Adres"), 255)),
            required(text(QStringLiteral("NrCertyfikatu"), 7)),
            required(text(QStringLiteral("DataWydaniaCertyfikatu"), 10)),  // the date as typed
            required(text(QStringLiteral("Telefon"), 16)),
            text(QStringLiteral("Email"), 64),
            required(text(QStringLiteral("NIP"), 16)),
            text(QStringLiteral("Bank"), 255),
            text(QStringLiteral("NrKonta"), 64),
            blob(QStringLiteral("Logo")),
            blob(QStringLiteral("ZnakPCA")),
            blob(QStringLiteral("ZnakDodatkowy")),
            text(QStringLiteral("AutoryzacjaSprawozdan"), 32),
            text(QStringLiteral("LogoK"), 255),
            text(QStringLiteral("ZnakPCAK"), 255),
            text(QStringLiteral("ZnakDodatkowyK"), 255),
        },
        {},
    };
}

// Apart from the key, the fields carry no check here, so a person can be stored with any of them
// empty.
TableDef staff()
{
    return {
        QStringLiteral("PERSONEL"),
        {key(), text(QStringLiteral("ImieNazwisko"), 32), text(QStringLiteral("Stanowisko"), 32),
         text(QStringLiteral("Funkcja"), 64)},
        {},
    };
}

// Calibration, periodic check and maintenance each have a flag and an interval column, which the
// save hook of the histories reads to compute the next date. SprawdzenieBiez has a flag and
// requirements but no interval, and no history table belongs to it. Flags without notNull() may be
// null, so code that reads them has to allow for that.
TableDef equipmentTable()
{
    return {
        QStringLiteral("WYPOSAZENIE"),
        {
            key(),
            required(text(QStringLiteral("Nazwa"), 64), QStringLiteral("Pole nazwa nie może pozostać niewypełnione.")),
            text(QStringLiteral("TypModel"), 32),
            text(QStringLiteral("NrFabryczny"), 32),
            text(QStringLiteral("NrEwidencyjny"), 16),
            text(QStringLiteral("Etykieta"), 32),
            notNull(logical(QStringLiteral("Wzorzec")), QStringLiteral("Wzorzec / Przyrząd pomiarowy")),
            text(QStringLiteral("MiejsceUzytkowania"), 32),
            logical(QStringLiteral("Sprawny")),
            notNull(logical(QStringLiteral("WloczonyDoEksp")), QStringLiteral("Włączony do eksploatacji ")),
            logical(QStringLiteral("Wzorcowanie")),
            smallint(QStringLiteral("CzasookresWzorcowan")),
            text(QStringLiteral("ZakresWzorcow"), 128),
            text(QStringLiteral("WymaganiaWzorcow"), 128),
            logical(QStringLiteral("SprawdzenieOkr")),
            smallint(QStringLiteral("CzasookresSprawdzenOkr")),
            text(QStringLiteral("WymaganiaSprawdzenieOkr"), 128),
            logical(QStringLiteral("SprawdzenieBiez")),
            text(QStringLiteral("WymaganiaSprawdzenieBiez"), 128),
            logical(QStringLiteral("Konserwacja")),
            smallint(QStringLiteral("CzasookresKonserwacji")),
        },
        {},
    };
}

// A control history table: its own fields between the item's link and the next due date, and an
// index on the item and the control date that the history queries follow.
TableDef controlHistory(const QString& name, const QString& dateField, QList<FieldDef> middle, const QString& nextField)
{
    // Example: SPROKRESOWE gets the key, NumerWyp, DataSprOkr, Sprawny and DataNextSprOkr, in that
    // order. NumerWyp is filled by the save hook in InstallRules.
    QList<FieldDef> fields{key(), integer(QStringLiteral("NumerWyp"))};
    fields += middle;
    // The next date carries no check, because the save hook sets it only when a date can be
    // computed.
    fields << shownDate(nextField);
    // The date field must be one of those passed in `middle`, since the index refers to it by
    // name. With the item first and the date second, one item's records lie together in date
    // order.
    return {name, fields, {index(QStringLiteral("NumerWyp"), {QStringLiteral("NumerWyp"), dateField})}};
}

// The date from which the next due date is computed; all three histories give it the same check
// and the caption "Data".
FieldDef controlDate(const QString& name) { return notNull(shownDate(name, true), QStringLiteral("Data")); }
// The field has the same name in each history, which lets InstallRules attach its texts to the
// three queries in one loop.
FieldDef stateFound() { return notNull(logical(QStringLiteral("Sprawny")), QStringLiteral("Stan")); }

// The item table comes first, then its three histories. WZORCOWANIA has extra fields, and its
// certificate number must be given; the other two hold just the date and the state between the
// link and the next date.
QList<TableDef> equipment()
{
    return {
        equipmentTable(),
        controlHistory(QStringLiteral("WZORCOWANIA"), QStringLiteral("DataWzorcow"),
                       {
                           text(QStringLiteral("JednostkaWz"), 64),
                           notNull(text(QStringLiteral("NrSwiadectwa"), 64), QStringLiteral("Nr świadectwa")),
                           controlDate(QStringLiteral("DataWzorcow")),
                           stateFound(),
                           text(QStringLiteral("Sygnal"), 64),
                       },
                       QStringLiteral("DataNextW")),
        controlHistory(QStringLiteral("SPROKRESOWE"), QStringLiteral("DataSprOkr"),
                       {controlDate(QStringLiteral("DataSprOkr")), stateFound()}, QStringLiteral("DataNextSprOkr")),
        controlHistory(QStringLiteral("KONSERWACJA"), QStringLiteral("DataKonserwacji"),
                       {controlDate(QStringLiteral("DataKonserwacji")), stateFound()}, QStringLiteral("DataNextK")),
    };
}

// Lays out a label as a grid of up to three rows with up to three columns each. All nine cells
// have their fields whatever the counts say, giving 5 + 3 * (1 + 3 * 6) = 62 fields.
TableDef labelSettings()
{
    const QString sizeMessage =
        QStringLiteral("Szerokość i wysokość etykiety powinna mieścić się w przedziale od 1,00cm do 19,00 cm");
    const QString countMessage = QStringLiteral("Dla liczby wierszy i kolumn dozwolona wartość z zakresu od 1 do 3");
    const QString widthMessage = QStringLiteral("Szerokość kolumny powinna mieścić się w przedziale od 1% do 100%");
    const QString hash = QStringLiteral("#");
    // Number of rows or columns, 1 to 3. The limits match the bounds of the loops below and the
    // text of the message, so the three have to change together.
    auto count = [&](const QString& name) { return shown(ranged(smallint(name), 1, 3, countMessage), hash); };

    QList<FieldDef> fields{
        key(),
        shown(ranged(number(QStringLiteral("EtSzerokosc")), 1, 19, sizeMessage), QStringLiteral("#.0")),
        shown(ranged(number(QStringLiteral("EtWysokosc")), 1, 19, sizeMessage), QStringLiteral("#.0")),
        count(QStringLiteral("EtWierszy")),
        logical(QStringLiteral("EtObramowanie")),
    };
    for (int row = 1; row <= 3; ++row) {
        fields << count(QStringLiteral("EtW%1Kolumn").arg(row));
        for (int column = 1; column <= 3; ++column) {
            // Builds the cell's prefix: row 2, column 3 gives "EtW2K3", and its fields are then
            // EtW2K3Szerokosc, EtW2K3Czcionka and so on. Code that reads the settings has to build
            // the names in the same way.
            const QString cell = QStringLiteral("EtW%1K%2").arg(row).arg(column);
            // The width is a percentage, unlike the label's own size, which is in centimetres. Of
            // the six fields of a cell, Bold alone has a default, false.
            fields << shown(ranged(number(cell + QStringLiteral("Szerokosc")), 1, 100, widthMessage), hash)
                   << text(cell + QStringLiteral("Czcionka"), 32)
                   << shown(smallint(cell + QStringLiteral("Rozmiar")), hash)
                   << withDefault(logical(cell + QStringLiteral("Bold")), false)
                   << logical(cell + QStringLiteral("CzarnaSzara"))
                   << text(cell + QStringLiteral("Wartosc"), 32);
        }
    }
    return {QStringLiteral("USTAWIENIAEtykieta"), fields, {}};
}

}  // namespace

// Collects 21 tables: nine for the methods, five dictionaries, the laboratory and staff, four for
// the equipment and the label settings. A table defined above but not added here would not reach
// the caller.
QList<TableDef> tables()
{
    QList<TableDef> all{
        metodyBadLab(),
        methodDetail(QStringLiteral("NORMYMETODY"), {integer(QStringLiteral("NrNormy"))}),
        methodDetail(QStringLiteral("PERSONELMETODY"), {required(integer(QStringLiteral("NrPersonelu")))}),
        methodDetail(QStringLiteral("PODSTNDSMETODY"), {integer(QStringLiteral("NrPodstawy"))}),
        methodDetail(QStringLiteral("WYPDLAMETODY"), {required(integer(QStringLiteral("NrWyposazenia")))}),
        methodDetail(QStringLiteral("ZAKRMETODY"),
                     {required(text(QStringLiteral("CechaBadana"), 64)), text(QStringLiteral("ZakresOd"), 32),
                      text(QStringLiteral("ZakresDo"), 32)}),
        uncertaintyBudget(QStringLiteral("NIEPEWNOSCI_A")),
        uncertaintyBudget(QStringLiteral("NIEPEWNOSCI_B")),
        uncertaintyBudget(QStringLiteral("NIEPEWNOSCI_C")),
    };
    // Groups are appended with += and single tables with <<; the list keeps the order in which
    // they are added.
    all += dictionaries();
    all << laboratory() << staff();
    all += equipment();
    all << labelSettings();
    return all;
}

}  // namespace lab
