/*
 * Fills a database with a small sample laboratory by appending rows through the data module's
 * datasets. The order of steps matters: a detail row belongs to whatever master row is current, so
 * each client, order and scope line is posted before the rows below it. append() writes given
 * values and lets FillRequired() complete the record, while AddTree() builds whole branches from
 * generated values alone. Staff, equipment and methods come first because the orders refer to
 * their numbers.
 */
#include "shell/sample_data.h"

#include "core/data_module.h"
#include "core/domain_list.h"

#include <algorithm>

namespace {

// Picks a number from the field's limits, starting from 1. A minimum of 5 gives 5, a minimum of
// -10 gives 1, and no minimum with a maximum of 0.5 gives 0.5. Dates and times are constants, so
// the sample does not depend on the day it is made. A type not listed gives an invalid QVariant.
QVariant valueFor(const kit::db::Field& f)
{
    const auto& def = f.def();
    const double low = def.minValue.value_or(1.0);
    const double value = def.maxValue && *def.maxValue < low ? *def.maxValue : std::max(low, 1.0);
    switch (f.type()) {
    case kit::db::FieldType::Text:
    case kit::db::FieldType::Memo: {
        // A sample text that fits its field: "Przykład" cut to a certificate's 7 characters
        // would print as the word "Przykła".
        const QString sample = QStringLiteral("Przykład");
        // "Przykład" has 8 characters, so a field of 8 or more takes it whole. A size of 7 gives
        // "AB 1234" and a size of 4 gives "AB 1". Size 0 counts as no limit.
        return def.size > 0 && def.size < sample.size() ? QStringLiteral("AB 1234").left(def.size) : sample;
    }
    case kit::db::FieldType::Integer:
        return int(value);
    case kit::db::FieldType::Float:
        return value;
    case kit::db::FieldType::Logical:
        return true;
    case kit::db::FieldType::Date:
        return QDate(2024, 3, 15);
    case kit::db::FieldType::Time:
        return QTime(8, 0);
    case kit::db::FieldType::DateTime:
        return QDateTime(QDate(2024, 3, 15), QTime(8, 0));
    default:
        return {};
    }
}

// The given values are set before FillRequired(), which then touches just the required fields
// still null. The dataset is opened if needed and left open on the new row, which key() and the
// detail datasets rely on.
void append(kit::db::Dataset& d, const QList<std::pair<QString, QVariant>>& values)
{
    if (!d.isOpen())
        d.open();
    d.append();
    for (const auto& [name, value] : values)
        d.setValue(name, value);
    FillRequired(d);
    d.post();
}

// Number of the current row, so it has to be called right after the append and before the dataset
// moves.
int key(kit::db::Dataset& d)
{
    return d.fieldByName(QStringLiteral("NumerRec")).asInteger();
}

}  // namespace

// The record must already be in append or edit state. Values set earlier are kept, and read-only
// and lookup fields are passed over even when required and empty.
void FillRequired(kit::db::Dataset& d)
{
    for (kit::db::Field* f : d.fields())
        if (f->isRequired() && f->isNull() && !f->isReadOnly() && !f->isLookup())
            f->setValue(valueFor(*f));
}

// Goes depth first: each child is appended while the new row of `d` is still current, which gives
// the child its link. The recursion ends at datasets without children, so the links must not form
// a circle.
void AddTree(DataModule& dm, kit::db::Dataset& d)
{
    if (!d.isOpen())
        d.open();
    d.append();
    FillRequired(d);
    d.post();
    for (kit::db::Dataset* child : dm.Children(d))
        AddTree(dm, *child);
}

SampleData FillSampleData(DataModule& m)
{
    SampleData p;
    // References into `p`, so each number assigned below lands directly in the returned structure.
    auto& clientNo = p.clientNo;
    auto& secondClientNo = p.secondClientNo;
    auto& orderNo = p.orderNo;
    auto& secondOrderNo = p.secondOrderNo;
    auto& otherOrderNo = p.otherOrderNo;
    auto& methodByDomain = p.methodByDomain;
    auto& personNo = p.personNo;
    auto& secondPersonNo = p.secondPersonNo;
    auto& equipmentNo = p.equipmentNo;
    auto& secondEquipmentNo = p.secondEquipmentNo;

    append(m.TLaboratorium, {{"NazwaLaboratorium", QStringLiteral("Laboratorium Badań Środowiska Pracy")}});
    // The submission methods the sample orders name, so that the order editor's picker offers them.
    m.TSpZgloszenia.open();
    for (const char* submission : {"telefon", "e-mail", "pismo"})
        append(m.TSpZgloszenia, {{"SposobZgloszenia", QString::fromLatin1(submission)}});
    m.TSpZgloszenia.close();
    append(m.TPersonel, {{"ImieNazwisko", QStringLiteral("Józef Łęcki")}, {"Stanowisko", QStringLiteral("Kierownik")}});
    personNo = key(m.TPersonel);
    append(m.TPersonel, {{"ImieNazwisko", QStringLiteral("Anna Źródłowska")}, {"Stanowisko", QStringLiteral("Technik")}});
    secondPersonNo = key(m.TPersonel);
    append(m.TWyposazenie, {{"Nazwa", QStringLiteral("Miernik poziomu dźwięku")}, {"NrFabryczny", "SN-1"},
                            {"NrEwidencyjny", "E-1"}, {"Wzorzec", false}, {"Sprawny", true}, {"WloczonyDoEksp", true},
                            {"Wzorcowanie", true}, {"CzasookresWzorcowan", 12}});
    equipmentNo = key(m.TWyposazenie);
    // The calibration rows name no equipment number; they are added while the first device is the
    // current row. Closing the dataset comes before the second device is appended, which therefore
    // gets no calibrations here.
    m.QWzorcowania.open();
    append(m.QWzorcowania, {{"NrSwiadectwa", "SW/1/2023"}, {"DataWzorcow", QDate(2023, 3, 1)}, {"Sprawny", true}});
    append(m.QWzorcowania, {{"NrSwiadectwa", "SW/7/2024"}, {"DataWzorcow", QDate(2024, 2, 10)}, {"Sprawny", true}});
    m.QWzorcowania.close();
    append(m.TWyposazenie, {{"Nazwa", QStringLiteral("Luksomierz")}, {"NrFabryczny", "SN-2"}, {"NrEwidencyjny", "E-2"},
                            {"Wzorzec", false}, {"Sprawny", true}, {"WloczonyDoEksp", true}});
    secondEquipmentNo = key(m.TWyposazenie);

    // The garment catalogue delivers no rows of its own: one garment of each body part and one
    // ensemble, so that each filter of the clothing window shows something to choose.
    kit::db::Table catalogue(m.Database1, QStringLiteral("O_CLOW"));
    const struct {
        const char* name;
        double clo;
        const char* part;
    } garments[] = {
        {"Czapka z dzianiny", 0.1, "G"},        {"Koszula flanelowa z długim rękawem", 0.3, "T"},
        {"Rękawice robocze", 0.05, "D"},        {"Spodnie robocze", 0.24, "N"},
        {"Buty robocze z cholewką", 0.1, "S"}, {"Ubranie robocze z bielizną", 0.9, "Z"},
    };
    for (const auto& g : garments)
        append(catalogue, {{"Okreslenie", QString::fromUtf8(g.name)}, {"CloW", g.clo},
                           {"CzescCiala", QString::fromLatin1(g.part)}});
    catalogue.close();

    kit::db::Table methodStaff(m.Database1, QStringLiteral("PERSONELMETODY"));
    kit::db::Table methodEquipment(m.Database1, QStringLiteral("WYPDLAMETODY"));
    for (const DomainEntry& d : AllDomains()) {
        const bool chemical = d.Compound;
        // For a domain without a compound the three compound fields are given a null value; if one
        // of them is required, FillRequired() still completes it.
        append(m.TMetody, {{"Dziedzina", d.Code},
                           {"Cecha", chemical ? QVariant(QStringLiteral("Benzen")) : QVariant()},
                           {"CechaKrotko", chemical ? QVariant(QStringLiteral("Benzen")) : QVariant()},
                           {"MetodaPobProbekPow", chemical ? QVariant(QStringLiteral("Sorpcja na węglu")) : QVariant()},
                           {"Opis", QStringLiteral("Metoda ") + d.Code},
                           {"GranicaOznaczalnosci", 0.01},
                           {"Wlasna", true},
                           {"OblNiepRozsz", 2},
                           {"KrotnoscMiejsc", 2},
                           {"WynikMiejsc", 1},
                           {"Akredytowana", true}});
        const int method = key(m.TMetody);
        // The orders below look their methods up by domain code, so this loop has to finish before
        // the first order is made.
        methodByDomain.insert(d.Code, method);
        append(methodStaff, {{"NrMetody", method}, {"NrPersonelu", personNo}});
        append(methodEquipment, {{"NrMetody", method}, {"NrWyposazenia", equipmentNo}});
    }

    // Adds one scope line to the current order, then staff and equipment to that line. The domain
    // is read back from the line, which was given just the method number, and selects the first
    // level of records. A null level means there is no tree to add.
    auto scope = [&](int method) {
        append(m.TZakresZlecenia, {{"NrMetody", method}});
        append(m.TPersonelZlec, {{"ImieNazwisko", QStringLiteral("Józef Łęcki")}});
        append(m.TWyposZlec, {{"NrWyposazenia", equipmentNo}, {"StanPrPom", true}, {"StanPoPom", true}});
        if (kit::db::Table* level = m.FirstLevel(m.TZakresZlecenia.fieldByName("Dziedzina").asString()))
            AddTree(m, *level);
    };
    append(m.TKlient, {{"NazwaSkrocona", QStringLiteral("ZAKŁAD ŚLĄSKI ŻUBR")},
                       {"NazwaPelna", QStringLiteral("Zakład Śląski „Żubr” Spółka z o.o.")},
                       {"Adres", QStringLiteral("ul. Źródlana 5, 40-001 Katowice")},
                       {"OsobaKontaktowa", QStringLiteral("Łucja Gęś")}});
    clientNo = key(m.TKlient);
    append(m.TZlecenie, {{"SposobZgloszenia", QStringLiteral("telefon")}, {"NumerEwidencyjnyZlecania", "1/2024"},
                         {"DataPrzyjecia", QDate(2024, 3, 1)}});
    orderNo = key(m.TZlecenie);
    for (const DomainEntry& d : AllDomains())
        scope(methodByDomain.value(d.Code));
    // The first client is still current, so this order becomes its second one.
    append(m.TZlecenie, {{"SposobZgloszenia", QStringLiteral("e-mail")}, {"NumerEwidencyjnyZlecania", "2/2024"},
                         {"DataPrzyjecia", QDate(2024, 4, 2)}});
    secondOrderNo = key(m.TZlecenie);
    scope(methodByDomain.value("HS"));
    scope(methodByDomain.value("CS"));
    // From here the new client is the master row, and the order that follows belongs to it.
    append(m.TKlient, {{"NazwaSkrocona", QStringLiteral("Huta Łabędy")}, {"Adres", QStringLiteral("Gliwice")}});
    secondClientNo = key(m.TKlient);
    append(m.TZlecenie, {{"SposobZgloszenia", QStringLiteral("pismo")}, {"NumerEwidencyjnyZlecania", "3/2024"},
                         {"DataPrzyjecia", QDate(2024, 5, 6)}});
    otherOrderNo = key(m.TZlecenie);
    scope(methodByDomain.value("HS"));
    // The second client was appended last, so the dataset has to be moved back to the first.
    m.TKlient.locate(QStringLiteral("NumerRec"), clientNo);
    return p;
}
