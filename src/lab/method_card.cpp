/*
 * Lays out the printed card of one test method as a run of bands in QuickRep1. Both constructors
 * settle the method's number and pass it to arrange(), which reads the method's record and then
 * its linked tables, turning each into finished text. LayoutData hangs every new row below the
 * previous one, so the order of the statements in arrange() is the order on paper. Captions, units
 * and uncertainty groups come from the same MethodLayout as the catalogue's view, and the
 * uncertainty budgets close the card unless the laboratory uses its own model.
 */
#include "lab/method_card.h"

#include "core/data_module.h"
#include "core/domain_list.h"
#include "kit/db/dataset.h"
#include "kit/text/numbers.h"
#include "lab/method_layout.h"
#include "lab/methods_window.h"
#include "lab/uncertainty_budget_calc.h"

#include <QHash>

using kit::print::Band;
using kit::print::BandType;
using kit::print::mm;
using kit::print::mmRect;

namespace {

// The page is 210 mm wide, less 20 on the left and 10 on the right. The margins are set in
// arrange(), and this value has to change with them.
constexpr double kWidth = 180;  // A4 less the card's margins
constexpr double kLabel = 46;   // the captions' column
// 180 less 46 leaves 134 mm, the right edge that table column offsets are measured against.
constexpr double kContent = kWidth - kLabel;

QFont textFont(int points, bool bold = false)
{
    QFont f(QStringLiteral("Calibri"));
    f.setPointSize(points);
    f.setBold(bold);
    return f;
}

QString number(const QVariant& v)
{
    // A null would convert to 0 and print as a real value, so it becomes an empty text instead.
    return v.isNull() ? QString() : kit::text::formatGeneral(v.toDouble());
}

// One line of a section: its caption (bold, beside the first line only) and its content.
struct CardLine {
    QString str;
    bool scripted = false;  // "mg/m^3": the unit's 3 raised
};

// Keeps the last band added and makes each new one its child, so the rows form one chain that
// starts at the band given to the constructor. It holds only a pointer, so the bands must outlive
// it.
class LayoutData {
public:
    explicit LayoutData(Band& start) : last_(&start) {}

    Band& row(double height)
    {
        last_ = &last_->addChild(mm(height));
        return *last_;
    }
    void gap() { row(2); }
    // Prints one band per line, with the caption beside the first. An empty list prints nothing,
    // not even the caption or the gap, which is how sections without data vanish from the card.
    void section(const QString& caption, const QList<CardLine>& lines, const QString& name)
    {
        for (int i = 0; i < lines.size(); ++i) {
            // The first band must be tall enough for the whole caption: "Norma lub
            // udokumentowana\nprocedura" has one line break, so it gets 10 mm, and the lines after
            // it get 5 mm each.
            const int captionLines = i == 0 ? int(caption.count(QLatin1Char('\n'))) + 1 : 1;
            Band& b = row(5.0 * captionLines);
            if (i == 0 && !caption.isEmpty())
                b.addLabel(mmRect(0, 0.5, kLabel - 1, 5.0 * captionLines - 0.5), caption)
                    .setFont(textFont(9, true))
                    .setWordWrap()
                    .setName(name + QStringLiteral("Podpis"));
            auto& content = lines[i].scripted ? b.addScripted(mmRect(kLabel, 0.5, kContent, 4.5), lines[i].str)
                                              : b.addLabel(mmRect(kLabel, 0.5, kContent, 4.5), lines[i].str);
            content.setName(name).setStretch();
        }
        if (!lines.isEmpty())
            gap();
    }
    // Columns of a table row at the given offsets within the content column.
    void columns(const QStringList& texts, const QList<double>& from, bool bold, const QString& name,
                 const QString& caption = {})
    {
        // A line break in any of the texts raises the whole row from 5 to 9 mm.
        const int height = texts.join(QString()).contains(QLatin1Char('\n')) ? 9 : 5;
        Band& b = row(height);
        if (!caption.isEmpty())
            b.addLabel(mmRect(0, 0.5, kLabel - 1, 4.5), caption).setFont(textFont(9, true));
        for (int i = 0; i < texts.size(); ++i) {
            const double x = kLabel + from[i];
            // A column reaches to the next offset, and the last one to the end of the content
            // column; 1 mm is kept free between neighbours. The list of offsets must be at least
            // as long as the list of texts.
            const double w = (i + 1 < from.size() ? from[i + 1] : kContent) - from[i];
            auto& l = b.addLabel(mmRect(x, 0.5, w - 1, height - 0.5), texts[i]).setName(name).setWordWrap();
            if (bold)
                l.setFont(textFont(9, true));
        }
    }

private:
    Band* last_;
};

// The rows of a query on the method, each as its texts.
QList<QStringList> rows(const QString& sql, int method, const QStringList& fields)
{
    // Each statement passed in must contain :NrMetody and return the columns listed in fields. The
    // order of fields, not that of the SELECT, sets the indexes the callers use, such as n[0] and
    // n[1].
    kit::db::Query q(DataModule4->Database1, sql);
    q.setParam(QStringLiteral("NrMetody"), method);
    q.open();
    QList<QStringList> out;
    for (q.first(); !q.eof(); q.next()) {
        QStringList w;
        for (const QString& p : fields)
            w << q.fieldByName(p).asString();
        out << w;
    }
    return out;
}

}  // namespace

QString CardMethodName(const QString& code)
{
    return DomainWordingOf(code).methodCard;
}

MethodCard::MethodCard(QObject* owner) : PrintFrame(owner)
{
    // Takes the method current in the open catalogue window, or number 0 when there is no window
    // or its table is closed.
    arrange(Form5 && Form5->TMetody.isOpen() ? Form5->TMetody.fieldByName(QStringLiteral("NumerRec")).asInteger() : 0);
}

MethodCard::MethodCard(QObject* owner, int methodNo) : PrintFrame(owner)
{
    arrange(methodNo);
}

MethodCard::~MethodCard()
{
    // Another card may already have taken the global's place, so it is cleared only when it still
    // points here.
    if (Raport30 == this)
        Raport30 = nullptr;
}

// Adds bands to QuickRep1 without clearing earlier ones, so it may run only once for each card;
// each constructor calls it exactly once.
void MethodCard::arrange(int methodNo)
{
    QuickRep1.page = kit::print::PageSetup::a4(kit::print::Orientation::Portrait, QMarginsF(20, 15, 10, 15));
    QuickRep1.reportTitle = QStringLiteral("Karta metody badawczej");
    QuickRep1.font = textFont(9);
    Band& footer = QuickRep1.band(BandType::PageFooter, mm(6));
    footer.addSystem(mmRect(kWidth - 40, 1, 40, 4), kit::print::SystemKind::PageNumber, QStringLiteral("Strona: "))
        .setAlignment(Qt::AlignRight)
        .setName(QStringLiteral("Strona"));

    kit::db::Table method(DataModule4->Database1, QStringLiteral("METODYBADLAB"));
    // The filter narrows the table to the one method, and the field reads below all work on that
    // record.
    method.setFilter(kit::db::Filter::equals(QStringLiteral("NumerRec"), methodNo));
    method.setFiltered(true);
    method.open();
    auto field = [&](const char* name) -> kit::db::Field& { return method.fieldByName(QString::fromLatin1(name)); };
    const QString code = field("Dziedzina").asString();
    // The raw value goes to MethodLayoutOf, which can thus tell null from false. The branches
    // below need only the boolean, where null counts as false and leads to the component groups.
    const QVariant mode = field("NiepWlasnaLab").value();
    const bool ownUncertainty = mode.toBool();
    // The captions the catalogue's view shows for this method.
    const MethodLayout view = MethodLayoutOf(code, mode, MethodView::Lista);

    Band& title = QuickRep1.band(BandType::Title, mm(12));
    title.addLabel(mmRect(0, 2, kWidth, 8), QStringLiteral("KARTA METODY BADAWCZEJ"))
        .setFont(textFont(14, true))
        .setAlignment(Qt::AlignHCenter)
        .setName(QStringLiteral("Tytul"));
    // The chain starts at the title band, so all sections follow it.
    LayoutData u(title);
    u.section(QStringLiteral("Nazwa metody"), {{CardMethodName(code)}}, QStringLiteral("NazwaMetody"));
    if (!field("CechaKrotko").isNull())
        u.section(QStringLiteral("Oznaczany związek"), {{field("Cecha").asString()}}, QStringLiteral("Cecha"));
    if (!field("Opis").isNull())
        u.section(QStringLiteral("Opis metody"), {{field("Opis").asString()}}, QStringLiteral("Opis"));
    if (!field("MetodaPobProbekPow").isNull())
        u.section(QStringLiteral("Metoda pobierania próbek\npowietrza"), {{field("MetodaPobProbekPow").asString()}},
                 QStringLiteral("MetodaPobProbekPow"));
    if (!field("Wlasna").asBoolean())
        u.section(QStringLiteral("Podwykonawca"),
                 {{QStringLiteral("Nr certyfikatu: ") + field("NrCertyfikatuPodwykonawcy").asString()},
                  {field("Podwykonawca").asString()}},
                 QStringLiteral("Podwykonawca"));

    // Despite its name, this holds the standards linked to the method. Each gives two lines,
    // number and then title, so three standards make six lines under one caption, in the order of
    // the link records.
    const QList<QStringList> limits = rows(
        QStringLiteral("SELECT N.NrNormy AS NumerNormy, N.Tytul AS TytulNormy FROM NORMYMETODY NM LEFT OUTER JOIN NORMY N ON N.NumerRec = "
                       "NM.NrNormy WHERE NM.NrMetody = :NrMetody ORDER BY NM.NumerRec"),
        methodNo, {QStringLiteral("NumerNormy"), QStringLiteral("TytulNormy")});
    QList<CardLine> lines;
    for (const QStringList& n : limits)
        lines << CardLine{n[0]} << CardLine{n[1]};
    u.section(QStringLiteral("Norma lub udokumentowana\nprocedura"), lines, QStringLiteral("Normy"));

    const QList<QStringList> bases = rows(
        QStringLiteral("SELECT P.Numer, P.Tytul FROM PODSTNDSMETODY PM LEFT OUTER JOIN O_PODSTAWANDS P ON P.NumerRec = "
                       "PM.NrPodstawy WHERE PM.NrMetody = :NrMetody ORDER BY PM.NumerRec"),
        methodNo, {QStringLiteral("Numer"), QStringLiteral("Tytul")});
    lines.clear();
    for (const QStringList& p : bases)
        lines << CardLine{p[0]} << CardLine{p[1]};
    // The limit values close the legal bases; without a basis neither prints.
    if (!bases.isEmpty()) {
        if (!field("NDS").isNull()) {
            // The conversion factor shares the line of the NDS value, so it prints only when that
            // value is set. The "^3" is raised because the line is marked as scripted; an NDS of 5
            // is passed on as "NDS 5 mg/m^3".
            QString nds = QStringLiteral("NDS ") + number(field("NDS").value()) + QStringLiteral(" mg/m^3");
            if (!field("PrzelicznikPPMnaMG").isNull())
                nds += QStringLiteral("    Przelicznik z ppm na mg/m^3 ") + number(field("PrzelicznikPPMnaMG").value());
            lines << CardLine{nds, true};
        }
        if (!field("NDSCH").isNull())
            lines << CardLine{QStringLiteral("NDSCh ") + number(field("NDSCH").value()) + QStringLiteral(" mg/m^3"),
                              true};
        if (!field("NDSP").isNull())
            lines << CardLine{QStringLiteral("NDSP ") + number(field("NDSP").value()) + QStringLiteral(" mg/m^3"),
                              true};
    }
    u.section(QStringLiteral("Podstawa normatywu\noceny"), lines, QStringLiteral("Podstawy"));

    const QList<QStringList> equipment = rows(
        QStringLiteral("SELECT W.Nazwa, W.NrEwidencyjny, W.Etykieta FROM WYPDLAMETODY WM LEFT OUTER JOIN WYPOSAZENIE W "
                       "ON W.NumerRec = WM.NrWyposazenia WHERE WM.NrMetody = :NrMetody ORDER BY WM.NumerRec"),
        methodNo, {QStringLiteral("Nazwa"), QStringLiteral("NrEwidencyjny"), QStringLiteral("Etykieta")});
    // The same list serves section after section and has to be emptied each time, or the earlier
    // lines would print again.
    lines.clear();
    // The indexes follow the field list above: w[1] and w[2] make the first line, and the name,
    // w[0], goes on a line of its own.
    for (const QStringList& w : equipment)
        lines << CardLine{QStringLiteral("Numer ewidencyjny: ") + w[1] + QStringLiteral("    Etykieta: ") + w[2]}
              << CardLine{w[0]};
    u.section(QStringLiteral("Wyposażenie badawcze"), lines, QStringLiteral("Wyposazenie"));

    const QList<QStringList> scope = rows(
        QStringLiteral("SELECT CechaBadana, ZakresOd, ZakresDo FROM ZAKRMETODY WHERE NrMetody = :NrMetody ORDER BY "
                       "NumerRec"),
        methodNo, {QStringLiteral("CechaBadana"), QStringLiteral("ZakresOd"), QStringLiteral("ZakresDo")});
    if (!scope.isEmpty()) {
        // Within the 134 mm content column these offsets leave 70, 32 and 32 mm, each less the 1
        // mm gap. Only the title row carries the section's caption.
        const QList<double> from{0, 70, 102};
        u.columns({QStringLiteral("Badany parametr"), QStringLiteral("Zakres od"), QStringLiteral("do")}, from, true,
                  QStringLiteral("ZakresTytuly"), QStringLiteral("Zakres metody"));
        for (const QStringList& z : scope)
            u.columns(z, from, false, QStringLiteral("Zakres"));
        // columns() adds no space after itself, unlike section(), so the gap is set by hand.
        u.gap();
    }

    const QList<QStringList> staff =
        rows(QStringLiteral("SELECT P.ImieNazwisko, P.Stanowisko FROM PERSONELMETODY PM LEFT OUTER JOIN PERSONEL P ON "
                            "P.NumerRec = PM.NrPersonelu WHERE PM.NrMetody = :NrMetody ORDER BY PM.NumerRec"),
             methodNo, {QStringLiteral("ImieNazwisko"), QStringLiteral("Stanowisko")});
    lines.clear();
    for (const QStringList& p : staff)
        lines << CardLine{p[0] + QStringLiteral("    ") + p[1]};
    if (lines.isEmpty())
        lines << CardLine{};  // the caption prints without staff too
    u.section(QStringLiteral("Personel"), lines, QStringLiteral("Personel"));

    // Uncertainty: the laboratory's own model, or the component groups as the view shows them.
    lines.clear();
    // With a null value only the space and the unit remain, so the line still prints.
    auto val = [&](const QString& name, const QString& unit) {
        return number(method.fieldByName(name).value()) + QStringLiteral(" ") + unit;
    };
    if (ownUncertainty) {
        // Both lines carry the same wording and differ only in the field and unit that the layout
        // supplies.
        for (const auto& [p, j] :
             {std::pair{view.Wlasna.Pole1, view.Wlasna.Unit1}, std::pair{view.Wlasna.Pole2, view.Wlasna.Unit2}})
            lines << CardLine{QStringLiteral("Składowa standardowa niepewności metody: ") + val(p, j)};
    } else {
        // The code may have no domain entry, so the pointer is tested before each use; without an
        // entry neither the IREQ nor the fibre group prints.
        const DomainEntry* domain = FindDomain(code);
        UncertaintyGroup ireq;
        if (domain && domain->Ireq) {
            ireq.Visible = true;
            ireq.Tytul = QStringLiteral("Niepewność wskaźnika IREQmin");
            ireq.Wiersz1 = ireq.Wiersz2 = QStringLiteral("Składowa standardowa niepewności");
            // The two IREQ components are read from the fields named for LAMAX and LCPIK in the
            // same record; the method's domain decides which meaning applies.
            ireq.Pole1 = QStringLiteral("NiepewnoscRozszeLAMAX");
            ireq.Pole2 = QStringLiteral("NiepewnoscRozszeLCPIK");
            ireq.Unit1 = QStringLiteral("w %");
            ireq.Unit2 = QStringLiteral("w clo");
        }
        // This is a copy, because its visibility is decided here by the domain. The budgets below
        // still use the layout's own FibresGroup with its own flag.
        UncertaintyGroup fibres = view.FibresGroup;
        fibres.Visible = domain && domain->ThirdPair == DomainEntry::Third::Fibres;
        // The order of this list is the printed order. Each visible group adds three lines: its
        // title and its two components.
        for (const UncertaintyGroup* g :
             std::initializer_list<const UncertaintyGroup*>{&view.B, &view.A, &fibres, &ireq}) {
            if (!g->Visible)
                continue;
            lines << CardLine{g->Tytul};
            lines << CardLine{g->Wiersz1 + QStringLiteral(": ") + val(g->Pole1, g->Unit1)};
            lines << CardLine{g->Wiersz2 + QStringLiteral(": ") + val(g->Pole2, g->Unit2)};
        }
    }
    u.section(QStringLiteral("Niepewność metody"), lines, QStringLiteral("Niepewnosc"));

    if (!ownUncertainty) {
        // Each budget table is paired with the group that gives its title and unit. The IREQ group
        // has no table of its own.
        const std::tuple<const char*, const UncertaintyGroup*> budgets[] = {
            {"NIEPEWNOSCI_B", &view.B}, {"NIEPEWNOSCI_A", &view.A}, {"NIEPEWNOSCI_C", &view.FibresGroup}};
        for (const auto& [table, group] : budgets) {
            kit::db::Table budget(DataModule4->Database1, QString::fromLatin1(table));
            budget.setIndexName(QStringLiteral("NumerMetody"));
            budget.setFilter(kit::db::Filter::equals(QStringLiteral("NrMetody"), methodNo));
            budget.setFiltered(true);
            budget.open();
            // A table without rows for this method is passed over before its heading is added. The
            // heading is therefore repeated for every budget that does have rows.
            if (budget.isEmpty())
                continue;
            u.row(6).addLabel(mmRect(0, 1, kWidth, 5), QStringLiteral("SKŁADOWE NIEPEWNOŚCI METODY "))
                .setFont(textFont(10, true))
                .setName(QStringLiteral("BudzetNaglowek"));
            // A hidden group loses only its title; its budget rows still print.
            if (group->Visible)
                u.row(5).addLabel(mmRect(0, 0.5, kWidth, 4.5), group->Tytul)
                    .setFont(textFont(9, true))
                    .setName(QStringLiteral("BudzetGrupa"));
            // columns() adds the 46 mm caption width to every offset, so -46 brings the first
            // column to the left margin. The columns come to 76, 32, 40 and 32 mm, which fills the
            // 180 mm of the card.
            const QList<double> from{-kLabel, 30, 62, 102};
            u.columns({QStringLiteral("Źródło niepewności"), QStringLiteral("Niepewność\nrozszerzona"),
                       QStringLiteral("Rozklad"), QStringLiteral("Niepewność\nstandardowa")},
                      from, true, QStringLiteral("BudzetTytuly"));
            for (budget.first(); !budget.eof(); budget.next()) {
                // The unit is chosen row by row: a row marked as a percentage prints "%", any
                // other the second unit of its group, and both uncertainties of the row share it.
                const bool percent = budget.fieldByName(QStringLiteral("WProcentach")).asBoolean();
                const QString unit = percent ? QStringLiteral("%") : group->Unit2;
                // A missing distribution is passed on as an empty optional, so that it is not
                // taken for the value 0.
                const kit::db::Field& k = budget.fieldByName(QStringLiteral("Rozklad"));
                u.columns(
                    {budget.fieldByName(QStringLiteral("ZrodloNiepewnosci")).asString(),
                     number(budget.fieldByName(QStringLiteral("NiepewnoscRoz")).value()) + QStringLiteral(" ") + unit,
                     lab::shownDistribution(k.isNull() ? std::nullopt : std::optional<double>(k.asFloat())).text,
                     budget.fieldByName(QStringLiteral("NiepewnoscStandartowa")).displayText() + QStringLiteral(" ") +
                         unit},
                    from, false, QStringLiteral("BudzetWiersz"));
            }
            u.gap();
        }
    }
}
