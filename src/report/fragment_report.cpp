/*
 * Turns RTF template fragments into the lines of a report. A fragment is loaded into input_,
 * process() fills its placeholders line by line, and the result collects in output_. Placeholder
 * values are closures run when the placeholder is met, so they read the datasets as they stand at
 * that moment. A run begins with runStart(), adds its pages in document order and ends with
 * finish(), which hands the lines over. The settings row in Table1 decides which fragments and
 * texts are used.
 */
#include "report/fragment_report.h"

#include "core/glob.h"
#include "core/progress_hook.h"
#include "core/rtf_export.h"
#include "kit/forms/dialogs.h"

#include <QSet>
#include <cmath>

namespace report {

namespace {

// Raw RTF: it goes straight to output_ or between names that are already escaped, and must not
// pass through Tekst().
const QString kParagraph = QStringLiteral("{\\f16\\fs22 \\par }");

QStringList readFragment(const QString& name)
{
    return LoadRtfLines(ProgramPath(QStringLiteral("\\SZABLONY\\")) + name);
}

}  // namespace

OpenedWhileNeeded::OpenedWhileNeeded(std::initializer_list<kit::db::Dataset*> datasets)
{
    for (kit::db::Dataset* d : datasets)
        if (!d->isOpen()) {
            d->open();
            // Only datasets opened here are recorded, so one that was already open stays open
            // afterwards. Prepending makes the destructor close them in the reverse order of
            // opening.
            opened_.prepend(d);
        }
}

OpenedWhileNeeded::~OpenedWhileNeeded()
{
    for (kit::db::Dataset* d : opened_)
        d->close();
}

FragmentReport::FragmentReport(kit::db::Database& db)
    : Table1(db, QStringLiteral("RaportOgolne")), Table2(db, QStringLiteral("RaportCialo"))
{
    // Both tables are left on their first record; isSet() and field() read the settings from
    // whatever row is current.
    for (kit::db::Table* t : {&Table1, &Table2}) {
        t->setReadOnly(true);
        t->open();
        t->first();
    }
}

FragmentReport::~FragmentReport() = default;

QString FragmentReport::Tekst(const QString& raw) { return EscapeRtfText(raw); }

QString FragmentReport::GroupError(const QString& co)
{
    return QStringLiteral("Wystąpił błąd przetwarzania plików rtf (") + co +
           QStringLiteral(") sprawozdanie nie będzie wygenerowane poprawnie.");
}

// An empty dataset counts as "not set", so without a settings row the optional parts are left out
// and no field is read.
bool FragmentReport::isSet(kit::db::Dataset& t, const QString& field) const
{
    return !t.isEmpty() && t.fieldByName(field).asBoolean();
}

// The cache lasts for one run: runStart() empties it, so a fragment edited on disk between two
// runs is picked up by the next one.
QStringList FragmentReport::Fragment(const QString& name)
{
    auto it = fragments_.constFind(name);
    if (it == fragments_.cend())
        it = fragments_.insert(name, readFragment(name));
    return *it;
}

void FragmentReport::Load(const QString& fragment)
{
    // Whatever was still in input_ is discarded, so a fragment has to be processed before the next
    // one is loaded. The false below marks a line whose placeholders are still to be filled.
    input_.clear();
    // Within a run each fragment is read from disk once; outside one, as it is now.
    for (const QString& l : inRun_ ? Fragment(fragment) : readFragment(fragment))
        input_.append({l, false});
}

void FragmentReport::DodajPusteAkapity(int count)
{
    for (int i = 0; i < count; ++i)
        output_ << kParagraph;
}

// The header and footer flags pick one of four fragments; a header without a footer takes
// `withHeader`, for example. The fragment used with neither is copied as it is, without font,
// margin or placeholder replacement, while the other three go through processUnnumbered().
void FragmentReport::pageEnd(const QString& withNeither, const QString& withHeader, const QString& withFooter,
                             const QString& withBoth)
{
    const bool n = isSet(Table1, QStringLiteral("OpisNaglowek"));
    const bool s = isSet(Table1, QStringLiteral("OpisStopka"));
    Load(n && s ? withBoth : n ? withHeader : s ? withFooter : withNeither);
    if (!n && !s) {
        for (const CardLine& l : input_)
            output_ << l.text;
        return;
    }
    processUnnumbered();
}

void FragmentReport::KoniecStronyPionowej()
{
    pageEnd(QStringLiteral("ENDPSTR.rtf"), QStringLiteral("ENDPSTRN.rtf"), QStringLiteral("ENDPSTRS.rtf"),
            QStringLiteral("ENDPSTRNIS.rtf"));
}

void FragmentReport::KoniecStronyPoziomej()
{
    pageEnd(QStringLiteral("ENDPOZ.rtf"), QStringLiteral("ENDPOZN.rtf"), QStringLiteral("ENDPOZS.rtf"),
            QStringLiteral("ENDPOZNIS.rtf"));
}

QString FragmentReport::fontsAndMargins(QString line)
{
    // Without a settings row the font is an empty string, and the listed font names are removed
    // from the line.
    const QString font = Table1.isEmpty() ? QString() : Table1.fieldByName(QStringLiteral("CzcionkaTyp")).asString();
    for (const char* f : {"Arial", "Calibri", "Bookman Old Style", "MS Sans Serif", "Times New Roman", "Zurich BlkEx BT"})
        line.replace(QLatin1String(f), font);
    const std::pair<const char*, const char*> margins[] = {{"margl", "MarginesPionowaLewy"},
                                                           {"margr", "MarginesPionowaPrawy"},
                                                           {"margt", "MarginesPionowaGora"},
                                                           {"margb", "MarginesPionowaDol"}};
    for (const auto& [word, field] : margins) {
        // Only the first occurrence of each margin word in a line is changed, and its old number
        // is taken to run up to the next backslash or the end of the line.
        const int p = line.indexOf(QLatin1String(word));
        if (p < 0)
            continue;
        int e = line.indexOf(QLatin1Char('\\'), p);
        if (e < 0)
            e = int(line.size());
        const double cm = Table1.isEmpty() ? 0.0 : Table1.fieldByName(QLatin1String(field)).asFloat();
        // RTF margins are in twips, about 567 to the centimetre: 2.5 cm gives 1417.5 and is cut to
        // "margl1417". The small addition keeps a product that lands just under a whole number
        // through binary rounding from losing a unit.
        line.replace(p, e - p, QLatin1String(word) + QString::number(qint64(std::trunc(cm * 567.0 + 1e-9))));
    }
    return line;
}

QString FragmentReport::memo(kit::db::Dataset& t, const QString& field) const
{
    if (t.isEmpty())
        return {};
    QString text = t.fieldByName(field).asString();
    // "\r\n" is replaced first, otherwise each Windows line end would count as two breaks.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (text.isEmpty())
        return {};
    QStringList lines = text.split(QLatin1Char('\n'));
    // One final line break is dropped, so "a\r\nb\r\n" becomes "a \par b"; further empty lines at
    // the end are kept as paragraphs.
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast();
    // Each line is escaped before the join, because escaping afterwards would also escape the
    // "\par" put between them.
    for (QString& l : lines)
        l = Tekst(l);
    return lines.join(QStringLiteral(" \\par "));
}

// An empty dataset gives an empty string, so a placeholder for a missing client or order row
// prints nothing instead of reading a field without a row.
QString FragmentReport::field(kit::db::Dataset& d, const char* name) const
{
    return d.isEmpty() ? QString() : d.fieldByName(QLatin1String(name)).asString();
}

QString FragmentReport::staffNames(kit::db::Dataset& staff)
{
    if (!staff.isOpen())
        staff.open();
    QStringList names;
    for (staff.first(); !staff.eof(); staff.next())
        names << Tekst(staff.fieldByName(QStringLiteral("ImieNazwisko")).asString());
    return names.join(kParagraph);
}

// "C:\logo.png" goes in as "C:\\\\logo.png". The value is of the field kind, which replaces the
// whole group around the placeholder, so it brings its own "\cell". `error` names the part in the
// message shown when that group cannot be found.
FragmentReport::Wartosc FragmentReport::pictureField(const char* pathField, const QString& error)
{
    // The path goes in as stored, each backslash doubled twice for the field instruction.
    QString path = field(laboratory(), pathField);
    path.replace(QLatin1Char('\\'), QStringLiteral("\\\\\\\\"));
    return {Wartosc::Rodzaj::Pole,
            QStringLiteral("{\\field{\\*\\fldinst {\\f16  INCLUDEPICTURE \"") + path +
                QStringLiteral("\" \\\\* MERGEFORMAT \\\\d }}{\\fldrslt {\\f16\\lang1024 }}}{\\f16 \\cell }"),
            error,
            {}};
}

// An empty error text means that this position does not accept the picture. The first page header
// passes no `markError`, so "Znak akredytacji" falls through to unchanged() there, and the footers
// pass neither, so both picture settings do.
FragmentReport::Wartosc FragmentReport::headerText(const QString& setting, const QString& logoError,
                                                   const QString& markError)
{
    kit::db::Dataset& lab = laboratory();
    if (setting == QLatin1String("Logo laboratorium") && !logoError.isEmpty())
        return pictureField("LogoK", logoError);
    if (setting == QLatin1String("Znak akredytacji") && !markError.isEmpty())
        return pictureField("ZnakPCAK", markError);
    if (setting == QLatin1String("Nazwa laboratorium"))
        return text(Tekst(field(lab, "NazwaLaboratorium")));
    if (setting == QLatin1String("Nazwa laboratorium i adres"))
        return text(Tekst(field(lab, "NazwaLaboratorium")) + QStringLiteral("\\par ") + Tekst(field(lab, "Adres")));
    if (setting == QLatin1String("Nic"))
        return text(QStringLiteral(" "));
    return unchanged();
}

void FragmentReport::commonPlaceholders(Placeholders& z)
{
    z.insert(QStringLiteral("BADANIAWYKONAL"), [this] { return text(staff()); });
    z.insert(QStringLiteral("SPRAWOZDANIAOPRACOWAL"), [this] { return text(staff()); });
    z.insert(QStringLiteral("DATASPRAWOZDANIA"), [this] { return text(reportDate()); });
    // A client typed without its full name is named by its short name, not by nothing.
    z.insert(QStringLiteral("KLIENTNAZWA"), [this] {
        const QString fullName = field(client(), "NazwaPelna");
        return text(Tekst(fullName.trimmed().isEmpty() ? field(client(), "NazwaSkrocona") : fullName));
    });
    z.insert(QStringLiteral("KLIENTADRES"), [this] { return text(Tekst(field(client(), "Adres"))); });
}

FragmentReport::Placeholders FragmentReport::firstPagePlaceholders()
{
    Placeholders z;
    commonPlaceholders(z);
    // The local helpers are captured by copy below, because the returned map outlives this
    // function and a reference to them would dangle.
    const auto general = [this](const char* n) { return field(Table1, n); };
    const QString error = QStringLiteral("nagłówek");
    z.insert(QStringLiteral("NAGLOWEK1"), [=, this] { return headerText(general("Str1NagLogo"), error, {}); });
    const auto markText = [=, this](const char* flag, const char* path) {
        return isSet(Table1, QLatin1String(flag)) ? pictureField(path, error) : text(QStringLiteral(" "));
    };
    z.insert(QStringLiteral("NAGLOWEK2"), [=] { return markText("Str1NagDrugiZnak", "ZnakDodatkowyK"); });
    z.insert(QStringLiteral("NAGLOWEK3"), [=] { return markText("Str1NagZnakPCA", "ZnakPCAK"); });
    z.insert(QStringLiteral("STOPKA1"), [=, this] { return headerText(general("Str1StopkaNazwa"), {}, {}); });
    z.insert(QStringLiteral("STOPKA2"), [=, this] {
        const QString choice = general("Str1StopkaMail");
        const QString email = Tekst(field(laboratory(), "Email"));
        if (choice == QLatin1String("Adres email"))
            return text(email);
        if (choice == QLatin1String("Adres email i nr telefonu"))
            return text(email + QStringLiteral("\\par tel: ") + Tekst(field(laboratory(), "Telefon")));
        if (choice == QLatin1String("Nic"))
            return text(QStringLiteral(" "));
        return unchanged();
    });
    const std::pair<const char*, std::function<QString()>> texts[] = {
        {"TYTULSPRAWOZDANIA", [=] { return general("Str1TytulSprText"); }},
        {"TEKSTSPRAWOZDANIA", [=] { return general("Str1NrSprText"); }},
        {"TEKSTZLECENIA", [=] { return general("Str1NrZleceniaText"); }},
        {"NRSPRAWOZDANIA", [this] { return field(order(), "NumerSprawozdania"); }},
        {"NRZLECENIA", [this] { return field(order(), "NumerEwidencyjnyZlecania"); }},
        {"AUTORYZACJA", [this] { return field(laboratory(), "AutoryzacjaSprawozdan"); }},
    };
    for (const auto& [name, raw] : texts)
        z.insert(QLatin1String(name), [w = raw] { return text(Tekst(w())); });
    z.insert(QStringLiteral("DATABADAN"), [this] { return text(testDates()); });
    z.insert(QStringLiteral("DATAWYDANIA"), [this] {
        kit::db::Dataset& z = order();
        return text(z.isEmpty() ? QString() : RtfDateText(z.fieldByName(QStringLiteral("DataSprawozdanie")).value()));
    });
    return z;
}

void FragmentReport::descriptionHeaderPlaceholders(Placeholders& z)
{
    // Without a settings row this gives an invalid QVariant, which reads as false and as an empty
    // string, so the report and page numbers become a single space.
    const auto general = [this](const char* field) {
        return Table1.isEmpty() ? QVariant() : Table1.fieldByName(QLatin1String(field)).value();
    };
    z.insert(QStringLiteral("NAGLOWEK1"), [=, this] {
        return headerText(general("OpisNagLogo").toString(), QStringLiteral("logo"), QStringLiteral("znak PCA"));
    });
    z.insert(QStringLiteral("STOPKA1"),
             [=, this] { return headerText(general("OpisStopkaNazwa").toString(), {}, {}); });
    const auto reportNumber = [=, this](const char* flag, const char* description) {
        if (!general(flag).toBool())
            return text(QStringLiteral(" "));
        return text(Tekst(general(description).toString()) + QLatin1Char(' ') +
                    Tekst(field(order(), "NumerSprawozdania")));
    };
    z.insert(QStringLiteral("NAGLOWEK2"), [=] { return reportNumber("OpisNagNrSpr", "OpisNagNrSprText"); });
    z.insert(QStringLiteral("STOPKA2"), [=] { return reportNumber("OpisStopkaNrSpr", "OpisStopkaNrSprText"); });
    const auto pages = [=](const char* flag, const char* error) {
        if (!general(flag).toBool())
            return text(QStringLiteral(" "));
        // The word processor computes PAGE and NUMPAGES itself; the 2 and 1 are only the stored
        // results shown until the fields are updated. Like a picture, this replaces the
        // surrounding group.
        return Wartosc{
            Wartosc::Rodzaj::Pole,
            QStringLiteral("{\\field{\\*\\fldinst {\\cs17  PAGE }}{\\fldrslt {\\cs17\\lang1024 2}}}{\\cs17 /}"
                           "{\\field{\\*\\fldinst {\\cs17  NUMPAGES }}{\\fldrslt {\\cs17\\lang1024 1}}}{\\cell }"),
            QString::fromUtf8(error),
            {}};
    };
    z.insert(QStringLiteral("NAGLOWEK3"), [=] { return pages("OpisNagStrony", "nagłówek"); });
    z.insert(QStringLiteral("STOPKA3"), [=] { return pages("OpisStopkaStrony", "stopka"); });
}

// Fills `line` in place; `i` is its index in input_, needed to queue the text that follows a
// generated table. The kind of value decides how much is replaced: in "{a <N>}x" a text value F
// gives "{a F}x", and a field value F gives "Fx". Returns true when a table was generated and the
// line has already been written out.
bool FragmentReport::substitute(QString& line, int i, const Placeholders& placeholders)
{
    // One pass from the left: what a value inserted is never searched again, not even for the
    // "{" of a group, which is always one of the fragment's own.
    QString result;
    QList<int> braces;         // in `result`: the fragment's own "{"
    QSet<QString> usedFields;  // a field placeholder is put in at its first place in the line only
    const auto fragmentText = [&](qsizetype from, qsizetype length) {
        const QStringView chunk = QStringView(line).mid(from, length);
        // The positions are taken before the chunk is appended, while result.size() is still the
        // place where it will start.
        for (qsizetype k = 0; k < chunk.size(); ++k)
            if (chunk[k] == QLatin1Char('{'))
                braces.append(int(result.size() + k));
        result += chunk;
    };
    int p = 0;
    while (p < line.size()) {
        const int lt = line.indexOf(QLatin1Char('<'), p);
        if (lt < 0)
            break;
        const int gt = line.indexOf(QLatin1Char('>'), lt + 1);
        if (gt < 0)
            break;
        const QString name = line.mid(lt + 1, gt - lt - 1);
        const auto it = placeholders.constFind(name);
        if (it == placeholders.cend()) {
            // Only the text up to and including this "<" is passed over, so a stray one does not
            // hide a placeholder: in "a<b<NRZLECENIA>" the name "b<NRZLECENIA" is unknown, and the
            // search goes on and finds NRZLECENIA.
            fragmentText(p, lt + 1 - p);
            p = lt + 1;
            continue;
        }
        fragmentText(p, lt - p);
        const Wartosc w = (*it)();
        if (w.kind == Wartosc::Rodzaj::Tekst) {
            if (!w.groupError.isEmpty())  // no value for it: left as it stands
                fragmentText(lt, gt + 1 - lt);
            else
                result += w.text;
            p = gt + 1;
            continue;
        }
        // A group placeholder: the nearest "{" before it in the fragment's text, "}" after it.
        const int s = braces.isEmpty() ? -1 : braces.last();
        // The first "}" after the placeholder ends the group, so a fragment must not nest another
        // group between a placeholder and the end of its own.
        const int e = line.indexOf(QLatin1Char('}'), gt + 1);
        // The message does not stop the run. Without a "}" the group is taken to reach the end of
        // the line; without a "{" a field placeholder stays in the text and a table starts where
        // its placeholder stood.
        if (s < 0 || e < 0)
            kit::forms::Dialogs::message(GroupError(w.groupError));
        if (w.kind == Wartosc::Rodzaj::Pole) {
            if (usedFields.contains(name) || s < 0) {  // a second one, or no "{": the line keeps it
                fragmentText(lt, gt + 1 - lt);
                p = gt + 1;
                continue;
            }
            usedFields.insert(name);
            // Removes the "{" and all that was put after it, including values filled earlier in
            // the same group. Its position is dropped too, as it no longer exists in `result`; a
            // later placeholder then finds the brace before it.
            result.truncate(s);
            braces.removeLast();
            result += w.text;
            p = e < 0 ? int(line.size()) : e + 1;
            continue;
        }
        // A generated table: the text before the group goes out now, the text after it is the
        // next line of the input, and the line itself becomes empty.
        output_ << result.left(s < 0 ? result.size() : s);
        // Queued as not settled: this is still fragment text, and its own placeholders are filled
        // when process() reaches it.
        input_.insert(i + 1, {e < 0 ? QString() : line.mid(e + 1), false});
        w.generator();
        line.clear();
        return true;
    }
    fragmentText(p, line.size() - p);
    line = result;
    return false;
}

void FragmentReport::process(const Placeholders& placeholders)
{
    // The loop uses an index and a copy of the line because input_ grows while it is walked: table
    // remainders and the ends of cut lines are inserted right after i.
    for (int i = 0; i < input_.size(); ++i) {
        QString line = input_[i].text;
        // A settled line is the end of a cut one and was filled with it; filling it again would
        // search the inserted values for placeholders.
        if (!input_[i].settled) {
            // Fonts and margins come before the values; in the other order a client name
            // containing "Arial" would be changed as well.
            line = fontsAndMargins(line);
            substitute(line, i, placeholders);
        }
        if (const auto rest = CutLongLine(line))
            input_.insert(i + 1, {*rest, true});
        output_ << line;
    }
}

void FragmentReport::runStart()
{
    // An exception during a run skips finish(), so lines left from it are cleared here before the
    // new document starts.
    output_.clear();
    fragments_.clear();
    inRun_ = true;
}

void FragmentReport::firstPage(const QString& title, int titleParagraphs, int orderParagraphs)
{
    const auto generalFlag = [this](const char* field) { return isSet(Table1, QString::fromUtf8(field)); };
    const bool n = generalFlag("Str1Naglowek"), s = generalFlag("Str1Stopka");
    // The parts stand in print order, and the blank paragraphs of a part are written only when the
    // part is used. The order number and the contractors share one place: either flag alone takes
    // its own fragment, and both together take the combined WYKONAWCYINRSPR.rtf instead of the
    // two.
    const struct {
        QString fragment;
        bool used;
        int paragraphs;
    } page[] = {
        {n && s ? QStringLiteral("STARTNS.rtf")
         : n    ? QStringLiteral("STARTN.rtf")
         : s    ? QStringLiteral("STARTS.rtf")
                : QStringLiteral("START.rtf"),
         true, 0},
        {QStringLiteral("KLIENT.rtf"), generalFlag("Str1Klient"), 0},
        {title, generalFlag("Str1TytulSpr"), titleParagraphs},
        {QStringLiteral("NRSPRAWOZDANIA.rtf"), generalFlag("Str1NrSprawozdania"), 0},
        {QStringLiteral("NUMERZLECENIA.rtf"), generalFlag("Str1NrZlecenia") && !generalFlag("Str1Wykonawcy"),
         orderParagraphs},
        {QStringLiteral("WYKONAWCY.rtf"), generalFlag("Str1Wykonawcy") && !generalFlag("Str1NrZlecenia"), 1},
        {QStringLiteral("WYKONAWCYINRSPR.rtf"), generalFlag("Str1Wykonawcy") && generalFlag("Str1NrZlecenia"), 1},
        {QStringLiteral("ZARZODZANIE.rtf"), generalFlag("Str1ZarzodzDok"), 2},
    };
    const Placeholders placeholders = firstPagePlaceholders();
    for (const auto& f : page)
        if (f.used) {
            input_.clear();
            // These go straight to output_, so they land above the fragment loaded next.
            DodajPusteAkapity(f.paragraphs);
            Load(f.fragment);
            process(placeholders);
        }
    KoniecStronyPionowej();
}

void FragmentReport::descriptionStart()
{
    // pageEnd() chooses its fragment by the same two flags; a change to the choice here has to be
    // matched there, or the start and end of the pages would disagree about header and footer.
    const bool n = isSet(Table1, QStringLiteral("OpisNaglowek"));
    const bool s = isSet(Table1, QStringLiteral("OpisStopka"));
    Load(n && s ? QStringLiteral("STARTDNS.rtf")
         : n    ? QStringLiteral("STARTDN.rtf")
         : s    ? QStringLiteral("STARTDS.rtf")
                : QStringLiteral("STARTD.rtf"));
    processUnnumbered();
}

// Ends the page before it, then loads each closing part that is switched on and leaves its
// processing to the callback. The callback must use up input_ before it returns, because the next
// Load() replaces it.
void FragmentReport::lastPage(const std::function<void(int)>& processFragment)
{
    KoniecStronyPionowej();
    const std::pair<const char*, const char*> lastFragments[] = {{"OSTATNIAZAWARTOSC.rtf", "OstatniaZawartosc"},
                                                                 {"OSTATNIACZESCINFO.rtf", "OstatniaInfo"},
                                                                 {"OSTATNIAOSWIADCZENIE.rtf", "OstatniaOswiadczenia"},
                                                                 {"OSTATNIAKONIEC.rtf", "OststniaKoniec"}};
    int printed = 0;
    for (const auto& [fragment, field] : lastFragments)
        if (isSet(Table1, QLatin1String(field))) {
            Load(QLatin1String(fragment));
            // Only printed parts are counted, so the numbers have no gaps: with just the first and
            // the last part switched on, they get 0 and 1.
            processFragment(printed++);
        }
}

QStringList FragmentReport::finish()
{
    SetProgressBar(100);
    inRun_ = false;
    // An RTF document is one group, and this brace closes it, so nothing may be added after it.
    output_ << QStringLiteral("}");
    QStringList document;
    // The swap hands the lines over without copying and leaves output_ empty.
    document.swap(output_);
    return document;
}

}  // namespace report
