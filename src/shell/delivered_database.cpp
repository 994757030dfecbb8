/*
 * Creates a new database from the program's schema and fills it with the rows a fresh installation
 * starts from: settings, report texts, method sections and dust limits. The functions of the
 * unnamed namespace only build lists of field names and values in memory; deliveredRows joins
 * them, and createDeliveredDatabase writes them in one transaction. The overload taking a folder
 * guards against an existing database file and then hands over to the one taking a connection.
 * Tables and fields are named by text, so renaming one in the schema means renaming it here as
 * well.
 */
#include "shell/delivered_database.h"

#include "shell/schema.h"
#include "kit/db/dataset.h"
#include "kit/error.h"

#include <QDir>
#include <QFile>

namespace {

using Values = QList<std::pair<QString, QVariant>>;

// Makes a single row. A field not listed here is not set when the row is inserted, so a switch
// that must start with a definite value has to be listed, even when that value is false.
DeliveredRow ustawienia()
{
    // Reminders start switched off; the result cards print every description section.
    return {QStringLiteral("USTAWIENIA"),
            {
                {QStringLiteral("FirstOpen"), true},
                {QStringLiteral("Archiwizuj"), false},
                {QStringLiteral("KontrolujWPB"), false},
                {QStringLiteral("KartaProcesy"), true},
                {QStringLiteral("KartaNarzedzia"), true},
                {QStringLiteral("KartaOsobiste"), true},
                {QStringLiteral("KartaZbiorowe"), true},
                {QStringLiteral("KartaSystem"), true},
                {QStringLiteral("KartaLiczebnosc"), true},
            }};
}

// Makes the one row of general report settings. Most parts of the page have a switch, and many
// have a text field beside it; a text can be given while its switch is off, as with
// OpisStopkaNrSpr, so it is ready when the user turns the part on.
DeliveredRow raportOgolne()
{
    Values v{
        {QStringLiteral("Drukuj1Strone"), true},
        {QStringLiteral("OpisUstawien"), QStringLiteral("Ustawienia domyślne")},
    };
    // The field names are put together from the prefix, two orientations and four sides, which
    // gives eight margins of 2.0, from MarginesPionowaPrawy to MarginesPoziomaDol. Searching the
    // code for a full margin name will therefore not find this place.
    for (const auto& orientation : {QStringLiteral("Pionowa"), QStringLiteral("Pozioma")})
        for (const auto& side : {QStringLiteral("Prawy"), QStringLiteral("Lewy"), QStringLiteral("Gora"), QStringLiteral("Dol")})
            v.append({QStringLiteral("Margines") + orientation + side, 2.0});
    v += Values{
        {QStringLiteral("CzcionkaTyp"), QStringLiteral("Arial")},
        {QStringLiteral("Str1Naglowek"), true},
        {QStringLiteral("Str1Stopka"), true},
        {QStringLiteral("Str1Klient"), true},
        {QStringLiteral("Str1TytulSpr"), true},
        {QStringLiteral("Str1TytulSprText"), QStringLiteral("SPRAWOZDANIE Z BADAŃ")},
        {QStringLiteral("Str1NrSprawozdania"), true},
        {QStringLiteral("Str1NrSprText"), QStringLiteral("Nr")},
        {QStringLiteral("Str1NrZlecenia"), true},
        {QStringLiteral("Str1NrZleceniaText"), QStringLiteral("Nr zlecenia:")},
        {QStringLiteral("Str1Wykonawcy"), true},
        {QStringLiteral("Str1ZarzodzDok"), true},
        {QStringLiteral("Str1NagLogo"), QStringLiteral("Logo laboratorium")},
        {QStringLiteral("Str1NagDrugiZnak"), false},
        {QStringLiteral("Str1NagZnakPCA"), true},
        {QStringLiteral("Str1StopkaNazwa"), QStringLiteral("Nazwa laboratorium i adres")},
        {QStringLiteral("Str1StopkaMail"), QStringLiteral("Adres email i nr telefonu")},
        {QStringLiteral("OpisNaglowek"), true},
        {QStringLiteral("OpisNagLogo"), QStringLiteral("Nazwa laboratorium")},
        {QStringLiteral("OpisNagNrSpr"), true},
        {QStringLiteral("OpisNagNrSprText"), QStringLiteral("Sprawozdanie z badań nr")},
        {QStringLiteral("OpisNagStrony"), true},
        {QStringLiteral("OpisStopka"), true},
        {QStringLiteral("OpisStopkaNazwa"), QStringLiteral("Nazwa laboratorium i adres")},
        {QStringLiteral("OpisStopkaNrSpr"), false},
        {QStringLiteral("OpisStopkaNrSprText"), QStringLiteral("Sprawozdanie z badań nr")},
        {QStringLiteral("OpisStopkaStrony"), false},
        {QStringLiteral("OstatniaStrona"), true},
        {QStringLiteral("OstatniaZawartosc"), true},
        {QStringLiteral("OstatniaInfo"), true},
        {QStringLiteral("OstatniaInfoText"),
         QStringLiteral("Wyniki badań odnoszą się wyłącznie do badanych stanowisk i warunków panujących w czasie "
                        "pomiarów.\nSprawozdanie bez pisemnej zgody laboratorium nie może być powielane inaczej niż "
                        "w całości.")},
        {QStringLiteral("OstatniaOswiadczenia"), true},
        {QStringLiteral("OstatniaOswiadczenieText"),
         QStringLiteral("Laboratorium oświadcza, że badania wykonano zgodnie z wymaganiami metod badawczych "
                        "wymienionych w sprawozdaniu.")},
        {QStringLiteral("OststniaKoniec"), true},
        {QStringLiteral("Proste"), false},
    };
    return {QStringLiteral("RaportOgolne"), v};
}

// Makes the one row of report body settings, again as switches with texts. Some sections that are
// on, such as ZakresBadan, get no text here. The names reach setValue exactly as written, so a
// spelling may change only together with its schema column.
DeliveredRow raportCialo()
{
    return {QStringLiteral("RaportCialo"),
            {
                {QStringLiteral("Klient"), true},
                {QStringLiteral("KlientTextPrzed"), QStringLiteral("Nazwa i adres klienta:")},
                {QStringLiteral("PodstawaBadan"), false},
                {QStringLiteral("DataBadan"), true},
                {QStringLiteral("DataBadanTextPrzed"), QStringLiteral("Pomiary wykonano w dniach:")},
                {QStringLiteral("UprawnieniaLab"), true},
                {QStringLiteral("UprawnieniaLabText"),
                 QStringLiteral("Laboratorium posiada akredytację Polskiego Centrum Akredytacji.")},
                {QStringLiteral("CalBadan"), true},
                {QStringLiteral("CelBadanText"),
                 QStringLiteral("Celem badań było określenie narażenia pracowników na czynniki szkodliwe dla zdrowia "
                                "występujące w środowisku pracy.")},
                {QStringLiteral("ZakresBadan"), true},
                {QStringLiteral("MatodykaBadan"), true},
                {QStringLiteral("MetodykaBadanText"),
                 QStringLiteral("Badania wykonano metodami badawczymi opisanymi poniżej.")},
                {QStringLiteral("WarunkiMet"), true},
                {QStringLiteral("WarunkiMetText"),
                 QStringLiteral("Warunki metrologiczne podczas badań spełniały wymagania metod badawczych.")},
                {QStringLiteral("OcenaPodstawa"), true},
                {QStringLiteral("OcenaPodstawaText"),
                 QStringLiteral("Ocenę wyników badań przeprowadzono w odniesieniu do najwyższych dopuszczalnych "
                                "stężeń i natężeń czynników szkodliwych dla zdrowia w środowisku pracy.")},
                {QStringLiteral("WartosciDopuszczalne"), true},
                {QStringLiteral("WynikiBadan"), true},
                {QStringLiteral("WynikiBadanText"), QStringLiteral("Wyniki badań przedstawiono w tabelach.")},
                {QStringLiteral("OcenaWyników"), true},
                {QStringLiteral("OcenaWynikowText"), QStringLiteral("Ocenę wyników badań przedstawiono poniżej.")},
                {QStringLiteral("Dane1L"), false},
                {QStringLiteral("Dane2L"), false},
            }};
}

// This second body table has its own PodstawaBadan, switched on and with a text, while the switch
// of the same name in RaportCialo is off. The two are separate fields and must be changed
// separately.
DeliveredRow raportCialoB()
{
    return {QStringLiteral("RaportCialoB"),
            {
                {QStringLiteral("PodstawaBadan"), true},
                {QStringLiteral("PodstawaBadanText"), QStringLiteral("Pomiary wykonano na podstawie zlecenia klienta.")},
            }};
}

// One report domain: its code, the method description and whether samples go to a subcontractor,
// which also decides if the subcontracting text is filled in.
struct MethodSection {
    const char* code;
    QString description;
    bool subcontracting;
};

// The method sections of the report domains but PW, whose row the settings window creates.
QList<DeliveredRow> raportMetody()
{
    // The three texts named here are each used by two domains: personal by CD and PD, stationary
    // by CS and PS, noise by HS and HW. An edit changes both; to change one domain alone, give it
    // its own text in the list below.
    const QString personal = QStringLiteral(
        "Próbki powietrza do badań pobrano metodą dozymetrii indywidualnej w strefie oddychania pracowników zgodnie z "
        "normą PN-Z-04008-7 - Zasady pobierania próbek powietrza w środowisku pracy i interpretacji wyników.");
    const QString stationary = QStringLiteral(
        "Próbki powietrza do badań pobrano metodą stacjonarną w strefie oddychania pracowników zgodnie z normą "
        "PN-Z-04008-7 - Zasady pobierania próbek powietrza w środowisku pracy i interpretacji wyników.");
    const QString noise = QStringLiteral(
        "Pomiary hałasu wykonano zgodnie z normą PN-EN ISO 9612 - Akustyka - Wyznaczanie zawodowej ekspozycji na "
        "hałas - Metoda techniczna.");
    // Each entry becomes one RaportMetody row, sixteen in all, with its code stored in Dziedzina.
    // The codes are plain ASCII, which the fromLatin1 conversion below relies on.
    const QList<MethodSection> sections{
        {"CD", personal, true},
        {"CS", stationary, true},
        {"GT",
         QStringLiteral("Stężenia substancji chemicznych zmierzono przyrządami o bezpośrednim odczycie w strefie "
                        "oddychania pracowników."),
         false},
        {"PD", personal, false},
        {"PS", stationary, false},
        {"HS", noise, false},
        {"HW", noise, false},
        {"DO", QStringLiteral("Pomiary drgań o działaniu ogólnym wykonano zgodnie z normą PN-EN 14253."), false},
        {"DM",
         QStringLiteral("Pomiary drgań o działaniu miejscowym wykonano zgodnie z normami PN-EN ISO 5349-1 i "
                        "PN-EN ISO 5349-2."),
         false},
        {"MU",
         QStringLiteral("Ocenę środowiska umiarkowanego wykonano zgodnie z normą PN-EN ISO 7730 na podstawie "
                        "wskaźników PMV i PPD."),
         false},
        {"MG",
         QStringLiteral("Ocenę środowiska gorącego wykonano zgodnie z normą PN-EN ISO 7243 na podstawie wskaźnika "
                        "WBGT."),
         false},
        {"MZ",
         QStringLiteral("Ocenę środowiska zimnego wykonano zgodnie z normą PN-EN ISO 11079 na podstawie wskaźnika "
                        "IREQ i temperatury odczuwalnej."),
         false},
        {"OS", QStringLiteral("Pomiary natężenia oświetlenia wykonano zgodnie z normą PN-EN 12464-1."), false},
        {"OE",
         QStringLiteral("Pomiary natężenia oświetlenia awaryjnego wykonano zgodnie z normą PN-EN 1838."), false},
        {"WW",
         QStringLiteral("Wydatek energetyczny wyznaczono metodą wentylacji płuc zgodnie z normą PN-EN ISO 8996."),
         false},
        {"WL", QStringLiteral("Wydatek energetyczny wyznaczono metodą tablicową zgodnie z normą PN-EN ISO 8996."),
         false},
    };
    // This text and the one on working conditions go into all the method rows, while the
    // subcontracting text goes only to the domains marked for it.
    const QString equipment = QStringLiteral(
        "Pomiary wykonano przy użyciu aparatury wymienionej w tabeli. Aparaturę sprawdzono przed pomiarami i po "
        "pomiarach.");
    const QString subcontracting = QStringLiteral(
        "Pobrane próbki powietrza przekazano do oznaczeń do laboratorium akredytowanego XXX. Data przekazania "
        "próbek: XXX, nr sprawozdania XXX.");
    const QString conditions = QStringLiteral(
        "Podczas badań warunki pracy nie odbiegały od normalnych, pracownicy wykonywali typowe czynności zawodowe.");

    QList<DeliveredRow> rows;
    for (const auto& s : sections) {
        const QString code = QString::fromLatin1(s.code);
        // Chemical and subcontracted are separate traits: CD and CS are both, GT is chemical but
        // not subcontracted, and PD shares its description with CD yet is neither. This flag only
        // sets Dane1L.
        const bool chemical = code == QLatin1String("CD") || code == QLatin1String("CS") || code == QLatin1String("GT");
        // The subcontracting switch and its text follow the same flag: CD gets true and the text,
        // GT gets false and an empty QVariant, so no unused text is stored. Dane1A is the text
        // "1", whereas Dane1L is a boolean.
        rows.append({QStringLiteral("RaportMetody"),
                     {
                         {QStringLiteral("Dziedzina"), code},
                         {QStringLiteral("OpisMetody"), true},
                         {QStringLiteral("OpisMetodyText"), s.description},
                         {QStringLiteral("AparaturaPomiarowa"), true},
                         {QStringLiteral("AparaturaPomiarowaText"), equipment},
                         {QStringLiteral("Podwykonastwo"), s.subcontracting},
                         {QStringLiteral("PodwykonastwoText"), s.subcontracting ? QVariant(subcontracting) : QVariant()},
                         {QStringLiteral("Warunki"), true},
                         {QStringLiteral("WarunkiText"), conditions},
                         {QStringLiteral("StrPionowa"), false},
                         {QStringLiteral("Dane1A"), QStringLiteral("1")},
                         {QStringLiteral("Dane1L"), chemical},
                     }});
    }
    return rows;
}

// The dust agents of the regulation on the highest permissible concentrations and intensities
// at work (Dz.U. 2018 poz. 1286 with its amendments) whose values could be confirmed from the
// published text: the inhalable fraction's NDS first, the respirable's second, in mg/m3; a
// fraction the regulation gives no value for stays empty, so that it is not assessed.
QList<DeliveredRow> dustLimits()
{
    // The limits are QVariant and not double, because a missing limit must stay distinct from a
    // limit of 0.
    struct Dust {
        const char* name;
        QVariant inhalable;
        QVariant respirable;
    };
    // Each entry has a value for one fraction only. The position matters: a number moved to the
    // other column would be stored as the limit of the other fraction.
    const Dust dusts[] = {
        {"Krzemionka krystaliczna: kwarc, krystobalit - frakcja respirabilna", QVariant(), 0.1},
        {"Pyły drewna - frakcja wdychalna", 2.0, QVariant()},
    };
    QList<DeliveredRow> rows;
    // Both labels and both units are written whether or not the value exists. The quartz row gets
    // an empty Wartosc1L and 0.1 in Wartosc2L; the wood dust row gets 2.0 and an empty Wartosc2L.
    // The names hold Polish letters, so they are read as UTF-8, not Latin-1 like the method codes.
    for (const Dust& d : dusts)
        rows.append({QStringLiteral("O_NDSNDN"),
                     {{QStringLiteral("Czynnik"), QStringLiteral("P")},
                      {QStringLiteral("Nazwa"), QString::fromUtf8(d.name)},
                      {QStringLiteral("Okreslenie1T"), QStringLiteral("NDS (frakcja wdychalna)")},
                      {QStringLiteral("Wartosc1L"), d.inhalable},
                      {QStringLiteral("Jednostka1M"), QStringLiteral("mg/m3")},
                      {QStringLiteral("Okreslenie2T"), QStringLiteral("NDS (frakcja respirabilna)")},
                      {QStringLiteral("Wartosc2L"), d.respirable},
                      {QStringLiteral("Jednostka2M"), QStringLiteral("mg/m3")}}});
    return rows;
}

}  // namespace

// Returns the rows in the order they are inserted: four single rows, sixteen method sections and
// two dust limits, 22 in all. It touches no database and builds the list anew on each call, so it
// can be used without a connection.
QList<DeliveredRow> deliveredRows()
{
    QList<DeliveredRow> rows{ustawienia(), raportOgolne(), raportCialo(), raportCialoB()};
    rows += raportMetody();
    rows += dustLimits();
    return rows;
}

// Creates the tables and inserts the delivered rows, or throws. This overload does not check for
// an existing database; the folder overload does that before calling it.
void createDeliveredDatabase(const kit::db::Connection& connection)
{
    using namespace kit::db;
    const kit::db::Schema schema = programSchema();
    // Creation stands outside the try block on purpose of order: if it throws, the handler below
    // does not run and no file is removed. The cleanup covers only a database that this call has
    // already created.
    Database::create(connection, schema);
    try {
        Database db(schema, QStringLiteral("VeskarinDelivery"));
        db.open(connection);
        // One transaction spans all the rows, and commit is reached only after the last post, so
        // an error in any row keeps the whole set from being committed.
        Transaction transaction(db);
        for (const auto& row : deliveredRows()) {
            // A table object is made for each row, even when successive rows share a table, as the
            // method sections do. The order is fixed: open, append to start a new record, set the
            // values, then post to write it.
            Table table(db, row.table);
            table.open();
            table.append();
            for (const auto& [field, value] : row.values)
                table.setValue(field, value);
            table.post();
        }
        transaction.commit();
        db.close();
    } catch (...) {
        // The transaction and the database object are local to the try block, so they are
        // destroyed before this point; that matters because Windows refuses to delete a file that
        // is still open. If the half-filled file stayed, the next attempt through the folder
        // overload would be refused as a folder that already has a database. With another engine
        // nothing is removed here.
        if (connection.engine == Engine::SQLite)
            QFile::remove(Database::databaseFile(connection.folder));
        // The cleanup does not hide the failure: the caller receives the original exception.
        throw;
    }
}

void createDeliveredDatabase(const QString& dataFolder)
{
    using kit::db::Database;
    // The check comes before the folder is made, so a refusal changes nothing on the disk. Native
    // separators are used only in the messages.
    if (QFile::exists(Database::databaseFile(dataFolder)))
        throw kit::Error(QStringLiteral("Folder \"%1\" zawiera już bazę danych; nie zostanie ona zastąpiona.")
                             .arg(QDir::toNativeSeparators(dataFolder)));
    // mkpath also creates missing parent folders and succeeds when the folder already exists, so
    // an existing folder without a database file is accepted.
    if (!QDir().mkpath(dataFolder))
        throw kit::Error(QStringLiteral("Nie można utworzyć folderu \"%1\".").arg(QDir::toNativeSeparators(dataFolder)));
    // If this fails after the file was created, the file is removed but the folder made above
    // remains, which does not hinder another attempt.
    createDeliveredDatabase(kit::db::Connection::sqlite(dataFolder));
}
