/*
 * Builds three chemical orders in the fixture's database: one with three agents and cold
 * workplaces, one of direct readings and one of samples with their activities. The records name
 * their method but no parent order, scope line or workplace, so what belongs to what rests on the
 * sequence of the adds: client, order, scope line, workplace, activity, sample. Detail tables
 * found closed are closed again at the end, and TZlecenie is left on the new order. Moving one add
 * changes the parent of those after it.
 */
#include "report/chemical_order.h"

#include <QDate>

namespace testsupport {

namespace {

using Values = QList<std::pair<QString, QVariant>>;

// Lets the calls below pass braced lists, which convert to Values; the number returned by
// addRecord is what the callers store as a reference, for example in NrMetody.
int add(kit::db::Dataset& d, const Values& values) { return addRecord(d, values); }

// Adds a further CD method whose full and short names are both the agent, so the agents of one
// order differ by method and not by domain.
int method(DataModule& dm, const QString& agent)
{
    return add(dm.TMetody, {{"Dziedzina", QStringLiteral("CD")},
                            {"Cecha", agent},
                            {"CechaKrotko", agent},
                            {"MetodaPobProbekPow", QStringLiteral("Sorpcja na węglu")},
                            {"Opis", QStringLiteral("Oznaczanie ") + agent},
                            {"WynikMiejsc", 2},
                            {"OblNiepRozsz", 2}});
}

}  // namespace

// Returns the numbers of the records that callers look up again; the scope line of toluene gets no
// workplace, so it stands for an agent without results.
ChemicalOrder addChemicalOrder(DataModuleFixture& f)
{
    DataModule& dm = f.dm();
    ChemicalOrder c;
    // The methods come before the order because the scope lines need their numbers.
    const int aceton = method(dm, QStringLiteral("Aceton"));
    const int toluen = method(dm, QStringLiteral("Toluen"));
    // The order's values name no client, so the client table has to stand on the wanted record
    // first.
    dm.TKlient.locate(QStringLiteral("NumerRec"), f.clientNo);
    c.orderNo = add(dm.TZlecenie, {{"SposobZgloszenia", QStringLiteral("telefon")},
                                   {"NumerEwidencyjnyZlecania", QStringLiteral("5/2024")},
                                   {"DataPrzyjecia", QDate(2024, 7, 1)}});
    kit::db::Table& chemical = dm.DatasetNamed(QStringLiteral("TChemDiZlecenie"));
    // Takes no scope line: the workplace goes under the one added last, so each call must follow
    // its own scope line directly.
    const auto workplace = [&](const char* workplaceName, const char* place) {
        return add(chemical, {{"Stanowisko", QString::fromUtf8(workplaceName)},
                              {"MiejscePomiarow", QString::fromUtf8(place)},
                              {"DataBadan", QDate(2024, 7, 2)}});
    };
    // Benzene uses the CD method the fixture already has; only acetone and toluene are new.
    c.benzen = add(dm.TZakresZlecenia, {{"NrMetody", f.methodByDomain.value(QStringLiteral("CD"))}});
    c.tokarzBenzen = workplace("Tokarz", "Hala A");
    c.slusarzBenzen = workplace("Ślusarz", "Hala B");
    c.aceton = add(dm.TZakresZlecenia, {{"NrMetody", aceton}});
    // The same name and place as under benzene, so one workplace has two agents.
    c.tokarzAceton = workplace("Tokarz", "Hala A");
    // The same name as under benzene but in Hala A instead of Hala B, so name and place together,
    // not the name alone, tell the workplaces apart.
    c.slusarzAceton = workplace("Ślusarz", "Hala A");
    c.toluen = add(dm.TZakresZlecenia, {{"NrMetody", toluen}});

    c.coldRows = add(dm.TZakresZlecenia, {{"NrMetody", f.methodByDomain.value(QStringLiteral("MZ"))}});
    kit::db::Table& zimne = dm.DatasetNamed(QStringLiteral("TMikZiZlecenie"));
    kit::db::Table& activities = dm.DatasetNamed(QStringLiteral("TMikZiWyniki"));
    // Read before the first activity is added, so that the state found on entry can be restored at
    // the end.
    const bool opened = activities.isOpen();
    // Two activities at the first workplace and one at the second, so a mix-up of parents would
    // show in the counts.
    const struct {
        const char* workplaceName;
        const char* place;
        QList<const char*> activities;
    } descriptions[] = {{"Magazynier chłodni", "Komora 1", {"Załadunek", "Rozładunek"}},
                        {"Kierowca", "Rampa", {"Kontrola"}}};
    for (const auto& o : descriptions) {
        // The workplace must be added before its activities, which carry no reference to it.
        add(zimne,
            {{"Stanowisko", QString::fromUtf8(o.workplaceName)}, {"MiejscePomiarow", QString::fromUtf8(o.place)}});
        for (const char* description : o.activities)
            add(activities,
                {{"OpisCzynnosci", QString::fromUtf8(description)}, {"Tdop", QStringLiteral("Ekspozycja ciągła")}});
    }
    if (!opened)
        activities.close();
    // Leaves the order table on the new record, so a caller can go on without searching for it.
    dm.TZlecenie.locate(QStringLiteral("NumerRec"), c.orderNo);
    return c;
}

// Covers a benzene line with two workplaces and a toluene line with one. The first workplace has
// activities and short-term measurements, the second only a result.
DirectReadingOrder addDirectReadingOrder(DataModuleFixture& f)
{
    DataModule& dm = f.dm();
    DirectReadingOrder o;
    const int benzen = f.methodByDomain.value(QStringLiteral("GT"));
    // Changes the fixture's own GT method, so other orders that use it see these decimals and
    // limits as well. The short-term limit is set to null, not to 0.
    dm.Database1.execute(QStringLiteral("UPDATE METODYBADLAB SET WynikMiejsc = 3, KrotnoscMiejsc = 2, NDS = 0.5, "
                                        "NDSCH = NULL WHERE NumerRec = :k"),
                         {{QStringLiteral("k"), benzen}});
    const int toluen = add(dm.TMetody, {{"Dziedzina", QStringLiteral("GT")},
                                        {"Cecha", QStringLiteral("Toluen")},
                                        {"CechaKrotko", QStringLiteral("Toluen")},
                                        {"MetodaPobProbekPow", QStringLiteral("Pomiar bezpośredni")},
                                        {"Opis", QStringLiteral("Oznaczanie toluenu")},
                                        {"NDS", 100},
                                        {"NDSCH", 200},
                                        {"WynikMiejsc", 1},
                                        {"KrotnoscMiejsc", 2},
                                        {"OblNiepRozsz", 2}});
    // Sets the column to null explicitly, whatever value the new record got for it, since the list
    // above does not give one.
    dm.Database1.execute(QStringLiteral("UPDATE METODYBADLAB SET GranicaOznaczalnosci = NULL WHERE NumerRec = :k"),
                         {{QStringLiteral("k"), toluen}});
    dm.TKlient.locate(QStringLiteral("NumerRec"), f.clientNo);
    o.orderNo = add(dm.TZlecenie, {{"SposobZgloszenia", QStringLiteral("telefon")},
                                   {"NumerEwidencyjnyZlecania", QStringLiteral("7/2024")},
                                   {"DataPrzyjecia", QDate(2024, 9, 1)}});
    kit::db::Table& workplaces = dm.DatasetNamed(QStringLiteral("TChemToZlecenie"));
    kit::db::Table& rows = dm.DatasetNamed(QStringLiteral("TChemToWyniki"));
    kit::db::Table& shortTermKind = dm.DatasetNamed(QStringLiteral("TChemToChWyniki"));
    // Remembers which of the two detail tables were open on entry; only the others are closed at
    // the end.
    QList<kit::db::Table*> opened;
    for (kit::db::Table* t : {&rows, &shortTermKind})
        if (t->isOpen())
            opened << t;
    // Appends the results to the fields all workplaces share, so a call lists only what its
    // workplace has and the other result columns are not given.
    const auto workplaceName = [&](const char* label, const Values& results) {
        add(workplaces, Values{{"Stanowisko", QString::fromUtf8(label)},
                               {"MiejscePomiarow", QStringLiteral("Lakiernia")},
                               {"DataBadan", QDate(2024, 9, 2)},
                               {"CzasTrwaniaDniaRob", 480}} +
                            results);
    };
    // The concentration is a QVariant so that an activity can be added with a null one; the time
    // is a double because one activity lasts 60.5.
    const auto row = [&](const char* description, double time, const QVariant& xg) {
        add(rows, {{"OpisCzynnosci", QString::fromUtf8(description)},
                      {"CzasNarazenia", time},
                      {"Stezenie", QStringLiteral("0,1;0,2")},
                      {"Xg", xg},
                      {"GG", 0.12345},
                      {"DG", 0.1}});
    };

    o.benzen = add(dm.TZakresZlecenia, {{"NrMetody", benzen}});
    // The figures agree with the rest of the data: 0.412 divided by the limit 0.5 is the multiple
    // 0.824, and TeX 420.5 is the sum of the activities below, 300 + 60 + 60.5.
    workplaceName("Lakiernik", {{"Xg", QStringLiteral("0,412")}, {"UXg", 0.05}, {"KXg", 0.824}, {"GG", 0.12345},
                             {"DG", 0.1}, {"TeX", 420.5}, {"X1Ch", QStringLiteral("1,200")}, {"UX1Ch", 0.1},
                             {"KX1Ch", 0.6}});
    row("Malowanie", 300, 0.4567);
    // An activity with time but a null concentration; its 60 still counts in the 420.5 above.
    row("Mieszanie farb", 60, QVariant());
    row("Mycie pistoletu", 60.5, 0.2);
    // Matches the workplace's X1Ch of 1,200 and its uncertainty of 0.1.
    add(shortTermKind, {{"OpisCzynnosci", QStringLiteral("Napełnianie zbiornika")},
                  {"CzasNarazenia", 15},
                  {"Stezenie", QStringLiteral("1,5")},
                  {"Xg", 1.2},
                  {"UXg", 0.1}});
    // Has no uncertainty, and the workplace above carries no second short-term result for it.
    add(shortTermKind, {{"OpisCzynnosci", QStringLiteral("Czyszczenie dyszy")},
                  {"CzasNarazenia", 15},
                  {"Stezenie", QStringLiteral("0,9")},
                  {"Xg", 0.8}});
    // A result in words, with no uncertainty, multiple or activities; its TeX equals the working
    // day of 480.
    workplaceName("Pomocnik", {{"Xg", QStringLiteral("poniżej 0,010")}, {"TeX", 480}});
    o.toluen = add(dm.TZakresZlecenia, {{"NrMetody", toluen}});
    // The same name and place as under benzene, now under the second agent; 12.5 divided by the
    // limit 100 gives the multiple 0.125.
    workplaceName("Lakiernik", {{"Xg", QStringLiteral("12,5")}, {"UXg", 1.5}, {"KXg", 0.125}, {"TeX", 120}});
    row("Malowanie natryskowe", 120, 12.5);
    for (kit::db::Table* t : {&rows, &shortTermKind})
        if (!opened.contains(t))
            t->close();
    dm.TZlecenie.locate(QStringLiteral("NumerRec"), o.orderNo);
    return o;
}

// Builds a CS part, where samples sit in a table of their own below the activities, and a CD part,
// where each sample row also carries its activity.
int addSamplingOrder(DataModuleFixture& f)
{
    DataModule& dm = f.dm();
    // Gives both methods of the fixture the same decimals and limits; the change stays in the
    // method records and reaches other orders that use them.
    for (const char* code : {"CS", "CD"})
        dm.Database1.execute(QStringLiteral("UPDATE METODYBADLAB SET WynikMiejsc = 2, NDS = 1, NDSCH = 3 WHERE "
                                            "NumerRec = :k"),
                             {{QStringLiteral("k"), f.methodByDomain.value(QLatin1String(code))}});
    dm.TKlient.locate(QStringLiteral("NumerRec"), f.clientNo);
    const int orderNo = add(dm.TZlecenie, {{"SposobZgloszenia", QStringLiteral("telefon")},
                                           {"NumerEwidencyjnyZlecania", QStringLiteral("8/2024")},
                                           {"DataPrzyjecia", QDate(2024, 10, 1)}});
    QList<kit::db::Table*> opened;
    QList<kit::db::Table*> details;
    // The open state is noted for all six detail tables before the first add, so the closing loop
    // can tell which to leave open. The two workplace tables are not among them.
    for (const char* label :
         {"TChemStWyniki", "TChemStChWyniki", "TChStMas", "TChStChMas", "TChemDiWyniki", "TChemDiChWyniki"}) {
        details << &dm.DatasetNamed(QLatin1String(label));
        if (details.last()->isOpen())
            opened << details.last();
    }
    // The return type is written out because a deduced one would drop the reference and return a
    // table by value.
    const auto dataset = [&](const char* label) -> kit::db::Table& { return dm.DatasetNamed(QLatin1String(label)); };
    const auto workplaceName = [&](const char* table, const char* label, const Values& results) {
        add(dataset(table), Values{{"Stanowisko", QString::fromUtf8(label)},
                                   {"MiejscePomiarow", QStringLiteral("Hala C")},
                                   {"DataBadan", QDate(2024, 10, 2)}} +
                                results);
    };
    // Goes under the activity added last in the parent table, so samples must follow their
    // activity at once.
    const auto sample = [&](const char* table, const char* num, double x) {
        add(dataset(table), {{"NrProbki", QLatin1String(num)}, {"CzasPob", 30}, {"Mo", 0.0125}, {"X", x}});
    };

    add(dm.TZakresZlecenia, {{"NrMetody", f.methodByDomain.value(QStringLiteral("CS"))}});
    workplaceName("TChemStZlecenie", "Operator",
                  {{"Xg", QStringLiteral("0,45")}, {"UXg", 0.06}, {"GG", 0.5}, {"DG", 0.4}, {"TeX", 400}});
    const auto activity = [&](const char* description, double xg) {
        add(dataset("TChemStWyniki"), {{"OpisCzynnosci", QString::fromUtf8(description)},
                                       {"CzasNarazenia", 120},
                                       {"Xg", xg},
                                       {"GG", 0.6},
                                       {"DG", 0.3}});
    };
    activity("Spawanie", 0.456);
    // The activities have three samples, one and none, so a printout meets each of these cases
    // within one workplace.
    sample("TChStMas", "S1", 0.41);
    sample("TChStMas", "S2", 0.5);
    sample("TChStMas", "S3", 0.47);
    activity("Cięcie", 0.3);
    sample("TChStMas", "C1", 0.3);
    activity("Szlifowanie", 0.2);
    // Short-term activities and their samples have their own pair of tables; the single sample
    // repeats the activity's 2.5.
    add(dataset("TChemStChWyniki"),
        {{"OpisCzynnosci", QStringLiteral("Czyszczenie")}, {"CzasNarazenia", 15}, {"Xg", 2.5}, {"UXg", 0.3}});
    sample("TChStChMas", "K1", 2.5);
    // A workplace without results and activities, the empty case of the CS part.
    workplaceName("TChemStZlecenie", "Magazynier", {});

    add(dm.TZakresZlecenia, {{"NrMetody", f.methodByDomain.value(QStringLiteral("CD"))}});
    workplaceName("TChemDiZlecenie", "Tokarz",
               {{"Cw", QStringLiteral("0,61")}, {"UCw", 0.07}, {"KCw", 0.61}, {"TeC", 450}, {"CwChP", QStringLiteral("2,10")},
                {"UCwChP", 0.2}, {"KCwChP", 0.7}});
    // The mass and concentration columns are parameters because the two tables name them
    // differently, MoC and XC against MoCh and XCh. A null description is stored as a null value,
    // not as a text.
    const auto osobista = [&](const char* table, const char* description, const char* num, const char* mass,
                              const char* concentration, double x) {
        add(dataset(table), {{"OpisCzynnosci", description ? QVariant(QString::fromUtf8(description)) : QVariant()},
                            {"NrProbki", QLatin1String(num)},
                            {"CzasPobierania", 60},
                            {QLatin1String(mass), 0.02},
                            {QLatin1String(concentration), x}});
    };
    osobista("TChemDiWyniki", "Toczenie", "A1", "MoC", "XC", 0.6);
    // A second sample with a null description directly after "Toczenie", so one activity spans two
    // rows; the two rows after it have one each.
    osobista("TChemDiWyniki", nullptr, "A2", "MoC", "XC", 0.62);
    osobista("TChemDiWyniki", "Frezowanie", "B1", "MoC", "XC", 0.5);
    osobista("TChemDiWyniki", "Wiercenie", "C1", "MoC", "XC", 0.7);
    osobista("TChemDiChWyniki", "Toczenie", "K1", "MoCh", "XCh", 2.1);
    workplaceName("TChemDiZlecenie", "Ślusarz", {{"Cw", QStringLiteral("poniżej 0,05")}, {"TeC", 480}});
    // Both samples, 0.04 and 0.03, lie under the 0,05 named in the workplace's result.
    osobista("TChemDiWyniki", "Piłowanie", "D1", "MoC", "XC", 0.04);
    osobista("TChemDiWyniki", nullptr, "D2", "MoC", "XC", 0.03);
    // Closes only what was closed on entry, so tables a caller had open stay open.
    for (kit::db::Table* t : details)
        if (!opened.contains(t))
            t->close();
    dm.TZlecenie.locate(QStringLiteral("NumerRec"), orderNo);
    return orderNo;
}

}  // namespace testsupport
