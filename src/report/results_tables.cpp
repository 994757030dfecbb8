// The results tables of the test report: the dispatcher over the domains the families registered,
// the loops every family shares and the placeholders common to all tables.
#include "report/results_tables.h"

#include "core/progress_hook.h"
#include "core/rtf_export.h"
#include "kit/error.h"
#include "report/report_builder.h"
#include "report/report_data.h"
#include "report/report_rows.h"

#include <QSet>
#include <optional>

namespace report {

// The codes come in the order of rowsByResults(), which is also the order in which TabeleWynikow()
// writes the domains' tables.
QStringList reportTableCodes()
{
    QStringList codes;
    for (const DomainReportRows* r : rowsByResults())
        codes << QString::fromLatin1(r->code);
    return codes;
}

namespace {

// While a chemical-agent domain's builder runs ordered by workplace, its workplace table hangs
// below the rows by workplace, holding the record whose key is the row's; the link to the method
// rows comes back however the domain ends.
class TableByWorkplace {
public:
    // The initialisers save the table's master source and index name before the body replaces
    // them. They read table_, so it has to stay declared above master_ and index_.
    TableByWorkplace(ReportData& reportData, const ReportData::ByWorkplace& p)
        : rows_(*p.rowSet), table_(reportData.DatasetNamed(QLatin1String(p.workplaces))),
          master_(table_.masterSource()), index_(table_.indexName())
    {
        table_.setMasterSource(p.source);
        // Ordering by the key makes it the field that the new master link matches, which is how
        // the table comes to hold the one record of the current workplace row.
        table_.setIndexFieldNames(QStringLiteral("NumerRec"));
    }
    ~TableByWorkplace()
    {
        // An error while an earlier one unwinds must not end the program in its place.
        try {
            RestoreState();
        } catch (...) {
        }
    }
    TableByWorkplace(const TableByWorkplace&) = delete;
    TableByWorkplace& operator=(const TableByWorkplace&) = delete;

    // Called openly at the end of a domain, so that an error in it is reported; the destructor
    // calls it again for the paths left by an exception and swallows what it throws. After a first
    // call the second does nothing.
    void RestoreState()
    {
        if (restored_)
            return;
        // Set before the work, so an attempt that fails halfway is not repeated by the destructor.
        restored_ = true;
        table_.setIndexName(index_);
        table_.setMasterSource(master_);
        // The rows are closed last, when the table no longer hangs below them.
        rows_.close();
    }

private:
    kit::db::Query& rows_;
    kit::db::Table& table_;
    kit::db::DataSource* master_;
    QString index_;
    bool restored_ = false;
};

// The mode is the method's OblNiepRozsz, the same number that is handed to UncertaintyText() for
// the values, so footnote and values have to agree on its meaning. Other modes, 0 included, give
// an empty text.
QString uncertaintyFootnote(int mode)
{
    switch (mode) {
    case 3:
        return QStringLiteral("liczba po znaku + jest niepewnością rozszerzoną dla jednostronnego poziomu ufności 95 % i "
                              "współczynnika rozszerzenia k= 1,65.");
    case 2:
        return QStringLiteral("liczba po znaku ± jest wartością niepewności rozszerzonej dla poziomu ufności 95% i "
                              "współczynnika rozszerzenia k=2.");
    case 1:
        return QStringLiteral("liczba po znaku ± jest wartością niepewności standardową.");
    default:
        return {};
    }
}

}  // namespace

// Null and the empty string count as missing. A zero does not, nor does a string of blanks.
bool Missing(const QVariant& v)
{
    return v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty());
}

// Reads the orientation that TabeleWynikow() took from the settings of the current domain, so it
// must not be called before that is set.
void TablePageEnd(ReportBuilder& builder)
{
    if (builder.StronyPionowe)
        builder.KoniecStronyPionowej();
    else
        builder.KoniecStronyPoziomej();
}

// The list is built on the first call and shared by the families, each of which copies the entries
// it fills. Names are given without the angle brackets that surround them in a fragment. TEH has
// no field here because the field differs by family: valueText() puts the family's timeField_ in
// its place.
const QList<Placeholder>& CommonPlaceholders()
{
    using Z = ValueSource;
    using F = Form;
    static const QList<Placeholder> z = {
        {"KLIENTNAZWAH", Z::Klient, "NazwaSkrocona", F::Tekst},
        {"MIEJSCEBADANH", Z::RecordRow, "MiejscePomiarow", F::Tekst},
        {"STANOWISKOH", Z::RecordRow, "Stanowisko", F::Tekst},
        {"DATABADANH", Z::RecordRow, "DataBadan", F::Data},
        {"DATAOBLICZENH", Z::RecordRow, "DataObliczen", F::Data},
        {"AKREDYTOWANA", Z::Metoda, "Akredytowana", F::Accreditation},
        {"PODWYKONASTWOH", Z::Metoda, "Podwykonawca", F::Podwykonawstwo},
        {"OPISPOMH", Z::RecordRow, "OpisPomieszczenia", F::Tekst},
        {"PROCESYPRACYH", Z::RecordRow, "ProcesyPracy", F::Tekst},
        {"SYSTEMPRACYH", Z::RecordRow, "SystemPracy", F::Tekst},
        {"TZMIANYH", Z::RecordRow, "CzasTrwaniaDniaRob", F::Total},
        {"WARUNKIMETEOH", Z::RecordRow, "WarunkiBadan", F::Tekst},
        {"URZODZENIAH", Z::RecordRow, "Narzedzia", F::Tekst},
        {"OCHRONYZBIOROWEH", Z::RecordRow, "OchronyZbiorowe", F::Tekst},
        {"OCHRONYINDYWH", Z::RecordRow, "OchronyOsobiste", F::Tekst},
        {"LICZEBNOSCH", Z::RecordRow, "LiczebnoscSkladGrupy", F::Tekst},
        {"TEH", Z::RecordRow, nullptr, F::GeneralNumber},
        {"WSPROZH", Z::Metoda, "OblNiepRozsz", F::Footnote},
    };
    return z;
}

ReportTableFamily::ReportTableFamily(ReportBuilder& builder, QString domain, kit::db::Table& records,
                                     QList<Placeholder> own, const char* timeField)
    : builder_(builder), domain_(std::move(domain)), records_(records), timeField_(timeField)
{
    // A domain can list common placeholders it leaves unfilled; those are dropped here, so their
    // tags are not looked for. A domain without registered rows or results drops none.
    const DomainReportRows* rows = reportRowsOf(domain_);
    const QStringList unfilled = rows && rows->results ? rows->results->unfilled : QStringList();
    for (const Placeholder& z : CommonPlaceholders())
        if (!unfilled.contains(QLatin1String(z.name)))
            placeholders_.append(z);
    placeholders_ += own;
    // The field caches run parallel to placeholders_ and are reached by the same index, as are the
    // indices kept per fragment. The list must therefore not change after construction.
    fields_.resize(size_t(placeholders_.size()));
    missingFields_.resize(size_t(placeholders_.size()));
    // The choice of method rows is fixed at this moment and depends on ChemiaPoStanowiskach, so a
    // family has to be constructed after TabeleWynikow() has set that flag for the domain.
    datasets_[size_t(ValueSource::Metoda)] = &Metody();
    datasets_[size_t(ValueSource::Klient)] = &builder.Dane().TKlient;
    datasets_[size_t(ValueSource::RecordRow)] = &records;
}

kit::db::Dataset& ReportTableFamily::Metody() const { return MethodRows(builder_, domain_); }

kit::db::Dataset& MethodRows(ReportBuilder& builder, const QString& domain)
{
    const ReportData::ByWorkplace* p = builder.Dane().RowsByWorkplace(domain);
    // Both tests are needed. The flag is assigned only for domains that have rows by workplace, so
    // it can still be true from an earlier domain when the next one has none; p is then null and
    // the ordinary method rows are used.
    if (builder.ChemiaPoStanowiskach && p)
        return *p->rowSet;
    return builder.Dane().QWynikZakresZlec;
}

// Writes one table per record of each method row and leaves the counter at the next free number.
// Method rows with 2, 0 and 1 records and a counter of 4 give tables 4, 5 and 6 with two page
// breaks between them, and the counter ends at 7. TabeleWynikow() has already written the break
// before the first.
void ReportTableFamily::Standardowa(int& counter, const std::function<void(int tableNo)>& table)
{
    // A page break before every table but the first: a method row without records adds no
    // second break, which would leave a blank page.
    kit::db::Dataset& methods = Metody();
    bool isFirst = true;
    for (methods.first(); !methods.eof(); methods.next())
        for (records_.first(); !records_.eof(); records_.next()) {
            if (!isFirst)
                TablePageEnd(builder_);
            isFirst = false;
            table(counter);
            ++counter;
        }
}

// Writes one table for the whole domain, so the counter moves by one however many records there
// are. With two records the ordinals run: opening 1, record 1, its rows 2, record 2, its rows 3,
// closing 3. Opening and closing are called even when there is no record.
void ReportTableFamily::ContinuousTable(int& counter, const Continuous& parts)
{
    kit::db::Dataset& methods = Metody();
    // Both datasets stand on their first rows before the opening part, which may show values of
    // the first record. The loop below rewinds them again.
    methods.first();
    records_.first();
    parts.opening(counter, 1);
    int ordinal = 1;
    for (methods.first(); !methods.eof(); methods.next())
        for (records_.first(); !records_.eof(); records_.next()) {
            parts.record(counter, ordinal);
            ++ordinal;
            parts.rowSet(counter, ordinal);
        }
    parts.closing(counter, ordinal);
    ++counter;
}

// Gives a null value for a dataset that is absent, closed or empty, so callers treat these like an
// empty field. An unknown field name is left to fieldByName().
QVariant ReportTableFamily::fieldValue(kit::db::Dataset* dataset, const char* name, FoundField& found) const
{
    if (!dataset || !dataset->isOpen() || dataset->isEmpty())
        return {};
    // The field is looked up by name once and then reused for row after row. It is looked up again
    // when another dataset has been set as the source or when fieldsVersion() has moved, since the
    // kept pointer may then belong to fields that are gone.
    if (found.dataset != dataset || found.version != dataset->fieldsVersion() || !found.field)
        found = {dataset, dataset->fieldsVersion(), &dataset->fieldByName(QLatin1String(name))};
    return found.field->value();
}

// The order of the tests decides the text: a placeholder left empty reads no field at all, its own
// text for a missing value comes next, then "---" for an empty number, and last the formatting by
// form.
QString ReportTableFamily::valueText(qsizetype i) const
{
    const Placeholder& z = placeholders_[i];
    // The other list's field need not exist in the dataset written.
    if (z.form == Form::Empty)
        return {};
    kit::db::Dataset* dataset = datasets_[size_t(z.source)];
    const QVariant v = fieldValue(dataset, z.field ? z.field : timeField_, fields_[size_t(i)]);
    // The test for a missing value can look at another field than the one printed; without such a
    // field the value itself is tested. The text given here wins over the "---" further down.
    if (z.missing && Missing(z.missingField ? fieldValue(dataset, z.missingField, missingFields_[size_t(i)]) : v))
        return QString::fromLatin1(z.missing);
    kit::db::Dataset* method = datasets_[size_t(ValueSource::Metoda)];
    // The enumerators index both the names below and the cache methodFields_, so the three have to
    // keep the same order and length. A method value that is null counts as 0.
    enum MethodField { WynikMiejsc, KrotnoscMiejsc, OblNiepRozsz };
    const auto methodInteger = [&](MethodField k) {
        static constexpr const char* names[] = {"WynikMiejsc", "KrotnoscMiejsc", "OblNiepRozsz"};
        return fieldValue(method, names[k], methodFields_[size_t(k)]).toInt();
    };
    switch (z.form) {
    case Form::GeneralNumber:
    case Form::StalaW:
    case Form::Stala:
    case Form::StalaK:
    case Form::Niepewnosc:
    case Form::NiepewnoscStala:
        // An empty number was never given: "---" as in the assessment, never a 0 it is not (an
        // uncertainty "(+0,00)" of a value not calculated).
        if (v.isNull())
            return QStringLiteral("---");
        break;
    default:
        break;
    }
    switch (z.form) {
    case Form::Tekst:
        return ReportBuilder::Tekst(v.toString());
    case Form::AsStored:
        return EscapeRtfCharacters(v.toString());
    case Form::Data:
        return RtfDateText(v);
    case Form::Total:
        return QString::number(v.toInt());
    case Form::GeneralNumber:
        // A quantity of a row or record prints as its window shows it (an operative temperature
        // computed to 23,2039974062382 as "23,2"); one without a display format in general form.
        if (z.source != ValueSource::Metoda)
            if (const kit::db::Field* field = fields_[size_t(i)].field; field && !field->displayFormat().isEmpty())
                return EscapeRtfCharacters(field->displayText());
        return GeneralText(v);
    // The decimals are those of the method plus an offset of the placeholder: WynikMiejsc 2 with
    // decimals 1 asks for 3 places. Stala takes the placeholder's number alone, StalaK the
    // method's KrotnoscMiejsc alone.
    case Form::StalaW: return FixedText(v, methodInteger(WynikMiejsc) + z.decimals);
    case Form::Stala: return FixedText(v, z.decimals);
    case Form::StalaK: return FixedText(v, methodInteger(KrotnoscMiejsc));
    case Form::Niepewnosc:
        return UncertaintyText(v, methodInteger(WynikMiejsc) + z.decimals, methodInteger(OblNiepRozsz));
    case Form::NiepewnoscStala: return UncertaintyText(v, z.decimals, methodInteger(OblNiepRozsz));
    case Form::Accreditation:
        return v.toBool() ? QStringLiteral("Metoda akredytowana") : QStringLiteral("Metoda nie akredytowana");
    case Form::Podwykonawstwo:
        return v.toString().isEmpty() ? QString()
                                      : ReportBuilder::Tekst(QStringLiteral("PODWYKONAWSTWO BADAŃ: ") + v.toString());
    case Form::Empty:
        return {};
    case Form::Footnote:
        // A mode without a footnote leaves no placeholder in the document.
        return ReportBuilder::Tekst(uncertaintyFootnote(v.isNull() ? 0 : v.toInt()));
    }
    return {};
}

// A fragment is searched once, at its first use, and the result is kept under its name; the lines
// passed later for the same name are not looked at. The reference returned points into the cache,
// so use it before asking for another fragment.
const QList<qsizetype>& ReportTableFamily::placeholdersIn(const QString& fragment, const QStringList& lines)
{
    auto it = placeholdersByFragment_.constFind(fragment);
    if (it == placeholdersByFragment_.cend()) {
        const QString text = lines.join(QLatin1Char('\n'));
        QList<qsizetype> indices;
        for (qsizetype i = 0; i < placeholders_.size(); ++i)
            if (text.contains(QLatin1Char('<') + QLatin1String(placeholders_[i].name) + QLatin1Char('>')))
                indices.append(i);
        it = placeholdersByFragment_.insert(fragment, indices);
    }
    return *it;
}

// Fills one fragment for the rows that are current now and appends it to the output. The caller
// moves the datasets; nothing here does.
void ReportTableFamily::Append(const QString& fragment, int tableNo, int ordinal, const PlaceholderValues& extra)
{
    const QStringList lines = builder_.Fragment(fragment);
    PlaceholderValues w = extra;
    w.insert(QStringLiteral("NRTABELI"), QString::number(tableNo));
    w.insert(QStringLiteral("LP"), QString::number(ordinal));
    // Only the values the fragment shows: a row computes no placeholder of another fragment.
    for (const qsizetype i : placeholdersIn(fragment, lines))
        w.insert(QLatin1String(placeholders_[i].name), KeepSignsWithNumbers(valueText(i)));
    AppendFilled(lines, w, builder_.Exit());
}

RecordAndRowTables::RecordAndRowTables(ReportBuilder& builder, const char* domain, const char* records,
                                       const char* rowSet, QList<Placeholder> placeholders, const char* timeField,
                                       std::function<PlaceholderValues(kit::db::Table& records)> own)
    : rows_(builder.Dane().DatasetNamed(QLatin1String(rowSet))),
      family_(builder, QLatin1String(domain), builder.Dane().DatasetNamed(QLatin1String(records)),
              std::move(placeholders), timeField),
      own_(std::move(own))
{
    // The family's constructor knows the method, client and record sources but not the rows, so
    // placeholders taken from a row would have no dataset without this.
    family_.SetSource(ValueSource::Wiersz, &rows_);
}

// Uses four fragments: header, row and two closing ones. With three rows the ordinals are 1 for
// the header, 1 to 3 for the rows and 4 for both closing fragments, because the loop leaves the
// ordinal one past the last row. Without rows both closing fragments get 1.
void RecordAndRowTables::Standardowa(int& counter, Fragments f)
{
    // Its header and closing fragments carry the first and the last row.
    family_.Standardowa(counter, [&](int num) {
        appendFirst(f[0], num, 1);
        int ordinal = 1;
        for (rows_.first(); !rows_.eof(); rows_.next(), ++ordinal)
            appendFragment(f[1], num, ordinal);
        appendFragment(f[2], num, ordinal);
        appendFragment(f[3], num, ordinal);
    });
}

// The fragments are, in order, the opening, the record's header, a row and the closing. Opening
// and header rewind the rows first, so they show the record's first row; the rows of one record
// share a single ordinal.
void RecordAndRowTables::Continuous(int& counter, Fragments c)
{
    // A row carries its record's number plus 1.
    family_.ContinuousTable(counter, {[&](int num, int ordinal) { appendFirst(c[0], num, ordinal); },
                                      [&](int num, int ordinal) { appendFirst(c[1], num, ordinal); },
                                      [&](int num, int ordinal) {
                                          for (rows_.first(); !rows_.eof(); rows_.next())
                                              appendFragment(c[2], num, ordinal);
                                      },
                                      [&](int num, int ordinal) { appendFragment(c[3], num, ordinal); }});
}

void RecordAndRowTables::appendFragment(const char* fragment, int num, int ordinal)
{
    // The extra values are computed anew for each fragment, from the record current at that
    // moment. Without a function for them the fragment gets just the family's own placeholders.
    family_.Append(QLatin1String(fragment), num, ordinal, own_ ? own_(family_.Rekordy()) : PlaceholderValues());
}

void RecordAndRowTables::appendFirst(const char* fragment, int num, int ordinal)
{
    rows_.first();
    appendFragment(fragment, num, ordinal);
}

// Walks the registered domains and writes the tables of those the order has. Per domain it filters
// the methods, reads the settings row, opens the datasets and lets the chosen layout build; one
// table counter runs through them all.
void ReportBuilder::TabeleWynikow()
{
    fragments_.clear();
    int counter = 1;
    SetProgressBar(25);
    kit::db::Query& methods = reportData_.QWynikZakresZlec;
    // The domains of the method rows, read once: a domain none of them names is not read again
    // under its filter, which would find no row.
    QSet<QString> present;
    methods.close();
    // The filter is lifted while the query is closed, so reopening reads the method rows of every
    // domain.
    methods.setFiltered(false);
    methods.open();
    for (methods.first(); !methods.eof(); methods.next())
        present.insert(methods.fieldByName(QStringLiteral("Dziedzina")).asString());
    for (const DomainReportRows* r : rowsByResults()) {
        const ResultsTables& d = *r->results;
        const QString id = QLatin1String(r->code);
        // A domain without methods still moves the progress bar to its mark, if it has one, so the
        // bar keeps pace with the list.
        if (!present.contains(id)) {
            if (d.bar)
                SetProgressBar(d.bar);
            continue;
        }
        methods.close();
        methods.setFilter(kit::db::Filter::equals(QStringLiteral("Dziedzina"), id));
        methods.setFiltered(true);
        methods.open();
        if (!methods.isEmpty()) {
            progress_.Dodaj(QString::fromUtf8(d.progress));
            // From here to the lifting of this filter Table3 holds the settings of this domain
            // alone. Orientation, workplace order and layout are read in between.
            Table3.setFilter(kit::db::Filter::equals(QStringLiteral("Dziedzina"), id));
            Table3.setFiltered(true);
            Table3.first();
            StronyPionowe = isSet(Table3, QStringLiteral("StrPionowa"));
            // Stays empty unless the workplace order is chosen. Being local to the pass through
            // the loop, it puts the table's links back even when building throws.
            std::optional<TableByWorkplace> byWorkplace;
            if (const ReportData::ByWorkplace* p = reportData_.RowsByWorkplace(id)) {
                ChemiaPoStanowiskach = isSet(Table3, QStringLiteral("Dane1L"));
                if (ChemiaPoStanowiskach) {
                    // The table is hung below the rows before they are opened.
                    byWorkplace.emplace(reportData_, *p);
                    p->rowSet->open();
                }
            }
            // Layout 1 holds for a domain without a settings row, with an empty code or with a
            // single layout. A code such as " 2 " is trimmed and gives 2.
            int layout = 1;
            const QString layoutCode =
                Table3.isEmpty() ? QString() : Table3.fieldByName(QStringLiteral("Dane1A")).asString().trimmed();
            if (!d.singleLayout && !layoutCode.isEmpty()) {
                bool ok = false;
                layout = layoutCode.toInt(&ok);
                if (!ok)
                    throw kit::Error(QStringLiteral("Układ tabel wyników dziedziny %1 w ustawieniach sprawozdania "
                                                    "(„%2”) nie jest liczbą całkowitą. Wybierz układ tabel w "
                                                    "ustawieniach sprawozdania.")
                                         .arg(id, layoutCode));
            }
            Table3.setFiltered(false);
            // The output size is taken on both sides of the page break to tell later whether
            // anything followed it. With 200 lines before and 203 after, a size still at 203 means
            // that no table was written, and the output is cut back to 200.
            const qsizetype beforeBreak = output_.size();
            TablePageEnd(*this);
            const qsizetype afterBreak = output_.size();
            QList<kit::db::Table*> openedTables;
            // The datasets are opened in the order listed and closed in reverse, so one may depend
            // on another listed before it.
            for (const QString& name : d.datasets) {
                openedTables.append(&reportData_.DatasetNamed(name));
                openedTables.last()->open();
            }
            for (const TableLayout& u : d.layouts)
                if (d.singleLayout || u.id == layout) {
                    u.build(*this, counter);
                    break;
                }
            // A domain that wrote no table (no records, or a layout without tables) takes its page
            // break back: the next break would otherwise follow it and leave a blank page.
            if (output_.size() == afterBreak)
                output_.resize(beforeBreak);
            for (auto it = openedTables.rbegin(); it != openedTables.rend(); ++it)
                (*it)->close();
            // Done before "Gotowe" is shown, so an error in putting the links back leaves the row
            // without its mark.
            if (byWorkplace)
                byWorkplace->RestoreState();
            progress_.Gotowe();
        }
        if (d.bar)
            SetProgressBar(d.bar);
    }
    methods.close();
    // The counter holds the next free number: after five tables it is 6, and with none it is still
    // 1, which gives 0.
    LiczbaTabel = counter - 1;
}

}  // namespace report
