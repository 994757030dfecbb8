/*
 * Builds the noise emission report by running RTF fragments, one after another, through a table of
 * placeholders, with the base class gathering the output. The constructor registers the
 * placeholders as functions, so a value is looked up while a fragment is processed, from the
 * record its dataset then stands on. Control therefore works by positioning: Create and the table
 * methods move a cursor, load the readings where needed, and then call description, which sets the
 * line number and reading index and processes the fragment. Day and night share one matrix of
 * readings, which holds the list loaded last.
 */
#include "report/emission_report.h"

#include "core/data_module.h"
#include "core/progress_hook.h"
#include "core/rtf_export.h"
#include "report/fragment_fill.h"


namespace report {

namespace {

QString firstChars(QString t, int length) { return t.size() > length ? t.left(length) : t; }

}  // namespace

// The dataset references are bound before the body runs, because emissionPlaceholders takes the
// addresses of day_ and night_. The functions it registers capture this, so they are usable only
// while the object stays alive at the same address.
EmissionReport::EmissionReport(DataModule& dm)
    : FragmentReport(dm.Database1),
      dm_(dm),
      description_(dm.DatasetNamed(QStringLiteral("THalSrZlecenie"))),
      sources_(dm.DatasetNamed(QStringLiteral("THalSrZrodlo"))),
      points_(dm.DatasetNamed(QStringLiteral("THalSrPunkt"))),
      day_(dm.DatasetNamed(QStringLiteral("THalSrDzWyniki"))),
      night_(dm.DatasetNamed(QStringLiteral("THalSrNoWyniki")))
{
    emissionPlaceholders();
    // By now the base and the members are built, so a virtual call made from here reaches this
    // class's overrides, which need dm_.
    pagePlaceholders_ = firstPagePlaceholders();
}

EmissionReport::~EmissionReport() = default;

// Overrides like this one let the shared code of the base work on this report's data. They hand
// out the data module's own dataset, not a copy, so moving its cursor is seen by everyone who uses
// the module.
kit::db::Dataset& EmissionReport::laboratory()
{
    return dm_.TLaboratorium;
}
kit::db::Dataset& EmissionReport::client()
{
    return dm_.TKlient;
}
kit::db::Dataset& EmissionReport::order()
{
    return dm_.TZlecenie;
}
QString EmissionReport::staff()
{
    return staffNames(dm_.TPersonelZlec);
}

QString EmissionReport::data(const char* field)
{
    return description_.isOpen() && !description_.isEmpty()
               ? RtfDateText(description_.fieldByName(QLatin1String(field)).value())
               : QString();
}

// One date, the description's own, never a range of the order's.
QString EmissionReport::testDates()
{
    return data("DataBadan");
}
QString EmissionReport::reportDate()
{
    return data("DataObliczen");
}

// Read afresh on every call, so the table may be opened after construction. The fallback 0 reaches
// numberText as its number of decimals, and WSPROZH answers it with an empty footnote.
int EmissionReport::method(const char* field) const
{
    kit::db::Table& m = dm_.TMetodaWybrana;
    return m.isOpen() && !m.isEmpty() ? m.fieldByName(QLatin1String(field)).asInteger() : 0;
}

// A closed or empty dataset and a null field all print "--", while a stored zero is not null and
// is formatted as a number.
QString EmissionReport::numberText(kit::db::Dataset& d, const char* field) const
{
    if (!d.isOpen() || d.isEmpty())
        return QStringLiteral("--");
    const QVariant v = d.fieldByName(QLatin1String(field)).value();
    if (v.isNull())
        return QStringLiteral("--");
    return FixedText(v, method("WynikMiejsc"));
}

// A missing value gives an empty text here, not the "--" of numberText. The decimals come from the
// same setting as the level's, so the two figures stay consistent.
QString EmissionReport::uncertainty(const char* field) const
{
    if (!points_.isOpen() || points_.isEmpty())
        return {};
    const QVariant v = points_.fieldByName(QLatin1String(field)).value();
    if (v.isNull())
        return {};
    return UncertaintyText(v, method("WynikMiejsc"), method("OblNiepRozsz"));
}

void EmissionReport::emissionPlaceholders()
{
    Placeholders& z = placeholders_;
    descriptionHeaderPlaceholders(z);
    // The staff and the report date as the first page gives them, so that the closing fragment
    // of the last page, which the test report shares, reads whole here too.
    commonPlaceholders(z);
    // This helper and the ones below are locals that end with the method, so the registered
    // functions copy them through [=]; a capture by reference would dangle.
    const auto descriptionMemo = [this](const char* p) { return text(memo(description_, QString::fromUtf8(p))); };
    const auto descriptionField = [this](const char* p) { return text(Tekst(field(description_, p))); };
    const std::pair<const char*, const char*> descriptionMemos[] = {
        {"CHARAKTERDZIALALNOSCI", "CharDzialalnosci"}, {"SYSTEMPRACY", "SystemPracyZakladu"},
        {"OPISZRODEL", "ZrudlaHalOpis"},               {"OPISTERENU", "OpisTerenu"},
        {"RODZAJPLAN", "OkreslenieWgPlanu"},           {"RODZAJZABUDOWY", "RodzajZabudowy"},
        {"ODLEGLOSCZABUDOWY", "OdlegloscZabudowy"},    {"WYSOKOSCZABUDOWY", "WysokocsZabudowy"},
        {"OBIEKTYODBIJAJOCE", "InneObiektyOdb"},       {"OPISLOKALIZACJI", "LokPPom(opis)"},
        {"WARUNKIMETEOOPIS", "WarunkiMetrologiczne"},  {"UWAGIDOTLA", "UwagiTlo"},
        {"ORGAN", "DopOrgan"},                         {"RODZAJDECYZJI", "DopRodzajDecyzji"}};
    // The capture p = p is needed because p is a structured binding, which a C++17 lambda cannot
    // capture by name. It points to a string literal, so it stays valid after the local array is
    // gone.
    for (const auto& [placeholder, p] : descriptionMemos)
        z.insert(QLatin1String(placeholder), [=, p = p] { return descriptionMemo(p); });
    const std::pair<const char*, const char*> descriptionFields[] = {{"DATACZASBADAN", "DataiCzasPomiarow"},
                                                             {"OPISKALIBRACJI", "WynikiKalibracji"},
                                                             {"DATADECYZJI", "DopData"}};
    for (const auto& [placeholder, p] : descriptionFields)
        z.insert(QLatin1String(placeholder), [=, p = p] { return descriptionField(p); });
    // The permitted levels are typed texts, which a user may end with the unit that the
    // document prints after them: "55 dB" would read "55 dB dB".
    const auto level = [this](const char* p) {
        // The first trim keeps a trailing blank from hiding the unit, the second removes the blank
        // before it: "55 dB " becomes "55 dB", then "55". A text that ends otherwise, such as "55
        // dB(A)", is kept whole.
        QString v = field(description_, p).trimmed();
        if (v.endsWith(QLatin1String("dB"), Qt::CaseInsensitive))
            v = v.chopped(2).trimmed();
        return text(Tekst(v));
    };
    z.insert(QStringLiteral("DOPLAD"), [=] { return level("DopLD"); });
    z.insert(QStringLiteral("DOPLAN"), [=] { return level("DopLN"); });
    z.insert(QStringLiteral("ZRUDLOHALASU"), [this] { return text(Tekst(field(sources_, "ZrudloHalasu"))); });
    z.insert(QStringLiteral("CZASPRACYZRODLA"), [this] { return text(Tekst(field(sources_, "CzasPracy"))); });
    const std::pair<const char*, const char*> pointFields[] = {
        {"NRPKT", "NumPunktuPom"}, {"OPISPKT", "OpisPunktu"},      {"WYSOKOSCPKT", "WysokoscPunktu"},
        {"WSPN", "WspN"},          {"WSPE", "WspE"},               {"UWAGIPKT", "UwagiObserwacje"},
        {"TD", "Temp"},            {"RHD", "Wilgotnosc"},          {"PD", "Cisnienie"},
        {"WAD", "Predkosc"},       {"KWD", "Kierunek"},            {"TN", "TempNoc"},
        {"RHN", "WilgotnoscNoc"},  {"PN", "CisnienieNoc"},         {"WAN", "PrednoscNoc"},
        {"KWN", "KierunekNoc"}};
    // These read the point on which points_ stands, so a fragment that uses them belongs inside a
    // loop over the points.
    for (const auto& [placeholder, p] : pointFields)
        z.insert(QLatin1String(placeholder), [this, p = p] { return text(Tekst(field(points_, p))); });
    z.insert(QStringLiteral("DATABADAN"), [this] { return text(data("DataBadan")); });
    z.insert(QStringLiteral("DATAOBLICZEN"), [this] { return text(data("DataObliczen")); });

    // The rows of the results table: the day placeholders read the current day record, the night
    // ones the current night record; the list placeholders the table of readings read last.
    const struct {
        kit::db::Table* results;
        const char* suffix;
    } periods[] = {{&day_, "D"}, {&night_, "N"}};
    // Each pass registers one set of names: "LSR" becomes "LSRD" for day_ and "LSRN" for night_.
    // The functions copy the pointer w, since the periods array does not outlive this method.
    for (const auto& period : periods) {
        kit::db::Table* w = period.results;
        const QString k = QLatin1String(period.suffix);
        // The working time and the background are typed as text: escaped like every text value,
        // so that a stray "{" or "\" cannot break the document.
        z.insert(QStringLiteral("ZRODLO") + k, [this, w] { return text(Tekst(field(*w, "ZrodloHalasu"))); });
        z.insert(QStringLiteral("TP") + k, [this, w] { return text(Tekst(field(*w, "CzasTp"))); });
        z.insert(QStringLiteral("TLOI") + k, [this, w] { return text(Tekst(field(*w, "LATlo"))); });
        z.insert(QStringLiteral("LSR") + k, [this, w] { return text(numberText(*w, "LAsr")); });
        z.insert(QStringLiteral("LT") + k, [this, w] { return text(numberText(*w, "LAsrTlo")); });
        z.insert(QStringLiteral("LE") + k, [this, w] { return text(numberText(*w, "LAek")); });
        // No reading there (a list without numbers, or none read yet) prints nothing: the
        // placeholder itself must not reach the client's document.
        const std::pair<const char*, int> lists[] = {{"LAK", 0}, {"TO", 1}};
        // LAKD and LAKN read the same matrix_, as do TOD and TON, so block has to load the list of
        // the right period first. QStringList::value returns an empty string for an index past the
        // end.
        for (const auto& [name, row] : lists)
            z.insert(QLatin1String(name) + k, [this, row = row] { return text(matrix_[row].value(index_)); });
    }
    z.insert(QStringLiteral("NR"), [this] { return text(QString::number(number_)); });
    z.insert(QStringLiteral("LHD"), [this] { return text(numberText(points_, "LAeqD")); });
    z.insert(QStringLiteral("LHN"), [this] { return text(numberText(points_, "LAeqN")); });
    z.insert(QStringLiteral("ULHD"), [this] { return text(uncertainty("ULAeqD")); });
    z.insert(QStringLiteral("ULHN"), [this] { return text(uncertainty("ULAeqN")); });
    // The footnote explains the figures that uncertainty formats from the same setting, so a mode
    // added here must be known to UncertaintyText too.
    z.insert(QStringLiteral("WSPROZH"), [this] {
        switch (method("OblNiepRozsz")) {
        case 3:
            return text(
                Tekst(QStringLiteral("liczba po znaku + jest niepewnością rozszerzoną dla jednostronnego "
                                     "poziomu ufności 95 % i współczynnika rozszerzenia k= 1,65.")));
        case 2:
            return text(
                Tekst(QStringLiteral("liczba po znaku ± jest wartością niepewności rozszerzonej dla "
                                     "poziomu ufności 95% i współczynnika rozszerzenia k=2.")));
        case 1: return text(Tekst(QStringLiteral("liczba po znaku ± jest wartością niepewności standardową.")));
        default:  // a method without its mode: no footnote rather than the placeholder
            return text(QString());
        }
    });
    z.insert(QStringLiteral("UPRAWNIENIATEXT"),
             [this] { return text(memo(Table2, QStringLiteral("UprawnieniaLabText"))); });
    z.insert(QStringLiteral("TABEL"), [] { return text(QStringLiteral("1")); });
    z.insert(QStringLiteral("OSTATNIAINFOTXT"),
             [this] { return text(memo(Table1, QStringLiteral("OstatniaInfoText"))); });
    z.insert(QStringLiteral("OSTATNIAOSWIADCZENIE"),
             [this] { return text(memo(Table1, QStringLiteral("OstatniaOswiadczenieText"))); });
}

void EmissionReport::PrzetworzOpis(int sectionNo, int index)
{
    // Both members are set before process, because NR and the list placeholders read them while
    // the fragment is worked through.
    number_ = sectionNo;
    index_ = index;
    process(placeholders_);
}

void EmissionReport::PrzetworzPierwszaStrone() { process(pagePlaceholders_); }

QStringList EmissionReport::RozbijListeLiczb(const QString& text)
{
    QStringList list;
    QString item;
    // "55,3/10; 60/5" gives "55,3/10" and "60/5": the ";" closes the first item, and the blank
    // after it finds nothing to add.
    for (const QChar c : text) {
        // isDigit also accepts digits of other scripts; the limit of 128 keeps the ASCII ones
        // alone.
        if (c.isDigit() && c.unicode() < 128)
            item += c;
        else if (c == QLatin1Char(',') || c == QLatin1Char('/'))
            item += c;
        else if (c == QLatin1Char(' ') || c == QLatin1Char(';')) {
            if (!item.isEmpty())
                list << item;
            item.clear();
        }
    }
    // The last item usually has no separator after it, so it is added here.
    if (!item.isEmpty())
        list << item;
    return list;
}

void EmissionReport::WczytajTabliceLiczb(const QString& text)
{
    numbers_ = RozbijListeLiczb(text);
    matrix_ = {};
    for (const QString& item : numbers_) {
        const qsizetype p = item.indexOf(QLatin1Char('/')) + 1;  // counted from 1, 0: none
        // For "55,3/10" the slash is at index 4, so p is 5, the level is left(4) = "55,3" and the
        // duration mid(5) = "10". "/10" gives an empty level and "55/" an empty duration. Empty
        // parts are still appended, so column k of both rows belongs to item k.
        matrix_[0] << (p > 1 ? firstChars(item.left(p - 1), 32) : QString());
        matrix_[1] << (item.size() > p ? firstChars(item.mid(p), 32) : QString());
    }
}

void EmissionReport::description(const QString& fragment, int sectionNo, int index)
{
    // Cleared first, so that lines of the previous fragment are not processed again.
    input_.clear();
    for (const QString& l : Fragment(fragment))
        input_.append({l, false});
    PrzetworzOpis(sectionNo, index);
}

void EmissionReport::eachRecord(kit::db::Dataset& d, const QString& fragment)
{
    if (!d.isOpen())
        return;
    d.first();
    // The count is taken once, before the loop, and an empty dataset gives no pass. The fragment
    // comes before next(), because its placeholders read the current record.
    for (int n = d.recordCount(); n > 0; --n) {
        description(fragment);
        d.next();
    }
}

void EmissionReport::TabelaAparatury()
{
    equipmentTable(dm_.QWypZlecenia, dm_.QNrSwiadectwa, QStringLiteral("HSROWYPNAG.rtf"),
                   QStringLiteral("HSROWYPWIERSZE.rtf"), QStringLiteral("HSROWYPEND.rtf"));
}

// The record must be current in results when this is called. The opening fragment carries the
// first reading and is printed even when the list is empty. With three readings it gets number 1
// and index 0, and the rows get 2 and 1, then 3 and 2; with one reading there are no rows.
void EmissionReport::block(kit::db::Dataset& results, const QString& opening, const QString& row)
{
    WczytajTabliceLiczb(results.fieldByName(QStringLiteral("LAK")).asString());
    description(opening, 1, 0);
    for (int k = 1; k < numbers_.size(); ++k)
        description(row, k + 1, k);
}

void EmissionReport::TabelaWynikow()
{
    description(QStringLiteral("HSRTABA.rtf"));
    description(QStringLiteral("HSRTABNAG.rtf"));
    if (points_.isOpen()) {
        points_.first();
        for (int n = points_.recordCount(); n > 0; --n) {
            // Tested again for each point, and kept because the night part below depends on it. A
            // point with neither day nor night records prints nothing.
            const bool hasDay = day_.isOpen() && !day_.isEmpty();
            if (hasDay) {
                day_.first();
                block(day_, QStringLiteral("HSRTABWPUNKT.rtf"), QStringLiteral("HSRTABWWYNIK.rtf"));
                for (day_.next(); !day_.eof(); day_.next())
                    block(day_, QStringLiteral("HSRTABWZRUDLO.rtf"), QStringLiteral("HSRTABWWYNIK.rtf"));
            }
            if (night_.isOpen() && !night_.isEmpty()) {
                night_.first();
                // The night's first fragment depends on whether day blocks of the same point
                // precede it or it has to open the point itself.
                block(night_, hasDay ? QStringLiteral("HSRTABWNC.rtf") : QStringLiteral("HSRTABWNC_P.rtf"),
                      QStringLiteral("HSRTABWWYNIKNOC.rtf"));
                for (night_.next(); !night_.eof(); night_.next())
                    block(night_, QStringLiteral("HSRTABWZRUDLONOC.rtf"), QStringLiteral("HSRTABWWYNIKNOC.rtf"));
            }
            // Advanced only after both periods, since LHD, LHN and the uncertainties read the
            // current point while the blocks are processed.
            points_.next();
        }
    }
    description(QStringLiteral("HSRTABEND.rtf"));
    description(QStringLiteral("HSRTABOBJ.rtf"));
}

QStringList EmissionReport::Create()
{
    PokazPasekPostepu();
    // The destructor releases the progress bar on every way out, including an exception from a
    // fragment.
    struct Guard {
        ~Guard() { ReleaseProgressBar(); }
    } guard;
    runStart();
    // Readings left from an earlier run would otherwise show in fragments processed before the
    // first block.
    numbers_.clear();
    matrix_ = {};
    SetProgressBar(5);
    // The run reads these; the description window keeps its own open under it.
    const OpenedWhileNeeded opened{&dm_.TLaboratorium, &dm_.TMetodaWybrana, &day_, &night_};

    if (isSet(Table1, QStringLiteral("Drukuj1Strone"))) {
        firstPage(QStringLiteral("TYTULSPRAWOZDANIAHE.rtf"), 4, 1);
        SetProgressBar(10);
    } else {
        descriptionStart();
    }

    // The order of these calls is the order of the document. The fragments before and after a loop
    // are processed even when it yields no rows, so they stay paired.
    description(QStringLiteral("HSROWSTEPA.rtf"));
    description(QStringLiteral("HSROWSTEPAZRODLANAG.rtf"));
    eachRecord(sources_, QStringLiteral("HSROWSTEPAZRODLA.rtf"));
    description(QStringLiteral("HSROWSTEPAZRODLAEND.rtf"));
    description(QStringLiteral("HSROWSTEPB.rtf"));
    description(QStringLiteral("HSROWSTEPPUNKTYNAG.rtf"));
    eachRecord(points_, QStringLiteral("HSROWSTEPPUNKTY.rtf"));
    description(QStringLiteral("HSROWSTEPPUNKTYEND.rtf"));
    description(QStringLiteral("HSROWSTEPC.rtf"));
    TabelaAparatury();
    description(QStringLiteral("HSROWSTEPD.rtf"));
    description(QStringLiteral("HSROWARMETNAG.rtf"));
    eachRecord(points_, QStringLiteral("HSROWARMETPKT.rtf"));
    description(QStringLiteral("HSROWARMETEND.rtf"));
    description(QStringLiteral("HSROWSTEPE.rtf"));
    KoniecStronyPoziomej();
    TabelaWynikow();
    KoniecStronyPionowej();
    description(QStringLiteral("HSROWSTEPF.rtf"));
    SetProgressBar(95);

    // The base supplies the section number, and the callback runs the closing fragments through
    // this report's own placeholders.
    if (isSet(Table1, QStringLiteral("OstatniaStrona")))
        lastPage([this](int sectionNo) { PrzetworzOpis(sectionNo, 0); });
    return finish();
}

}  // namespace report
