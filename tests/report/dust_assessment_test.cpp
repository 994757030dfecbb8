// The dust rows of the assessment table: personal (PD), fibre (PW) and stationary (PS) records of
// a workplace, each place from its own column in the method's forms, results as stored, limit
// values in general form whatever the decimals, PW under its own names; and the shipped rows
// filled whole.
#include "report/assessment_fixture.h"

#include "report/whole_report.h"

#include <QDir>
#include <QRegularExpression>

using testsupport::AssessmentTable;
using testsupport::kHala;
using testsupport::kStandard;
using testsupport::kTabular;
using testsupport::LayoutData;

namespace {

using ValueList = QList<std::pair<QString, QVariant>>;

// The same text goes into the three records and is searched for in the header line, so both uses
// must share this constant.
const QString kFrezer = QStringLiteral("Frezer Źdźbło");

// The nine places of a dust row with the ending of its names, then a place of the other fill.
QString buttonRow(const QString& suffix, const QString& obcy)
{
    // The suffix goes inside the brackets: "W" turns NDSCA into NDSCAW, an empty one leaves the
    // name alone. The last place belongs to the other kind of row and has to come out unfilled,
    // which shows that a fill keeps to its own names.
    QStringList p;
    for (const char* label : {"RODZAJOCENAP", "WSKAZNIKCAOCENA", "NIEPEWNOSCCAOCENA", "KROTNOSCCAOCENA",
                              "WSKAZNIKREOCENA", "NIEPEWNOSCREOCENA", "KROTNOSCREOCENA", "NDSCA", "NDSRE"})
        p << QLatin1Char('<') + QLatin1String(label) + suffix + QLatin1Char('>');
    return p.join(u'|') + QLatin1Char(' ') + obcy;
}

struct DustFragments {
    QString osobiste, fibres;  // PD and PS share the first
};

DustFragments fragments(const LayoutData& u)
{
    return u.header == kStandard.header ? DustFragments{"OCENATABWYP.rtf", "OCENATABWYPW.rtf"}
                                        : DustFragments{"OCENATABLICAPL.rtf", "OCENATABLICAPW.rtf"};
}

class DustAssessment : public AssessmentTable {
protected:
    void SetUp() override
    {
        AssessmentTable::SetUp();
        for (const LayoutData& u : {kStandard, kTabular}) {
            const DustFragments p = fragments(u);
            fragment(p.osobiste, {"#" + p.osobiste + " " + buttonRow({}, QStringLiteral("<RODZAJOCENAPW>"))});
            fragment(p.fibres, {"#" + p.fibres + " " + buttonRow(QStringLiteral("W"), QStringLiteral("<NDSCA>"))});
        }
        const ValueList place = {{"Stanowisko", kFrezer}, {"MiejscePomiarow", kHala}};
        // Adds a scope line of the domain's method to the fixture's order; the returned number
        // ties a dust record to that method.
        const auto scope = [&](const char* code) {
            return add("ZAKRESZLECENIA",
                       {{"NrZlecenia", n.orderNo}, {"NrMetody", f.methodByDomain.value(QLatin1String(code))}});
        };
        // The respirable uncertainty, multiple and limit are left out, so their three places must
        // read ---. 0.4251 sits just above the tie at 0.425, so two decimals give 0,43 whichever
        // way ties are rounded.
        add("PYLDIZLEC", ValueList{{"NrZleceniaZakr", scope("PD")},
                                   {"PylRodzaj", QStringLiteral("Pyły drewna twardego")},
                                   {"CwC", QStringLiteral("0,85")},
                                   {"UCwC", 0.123},
                                   {"KCwC", 0.4251},
                                   {"CwR", QStringLiteral("poniżej 0,10")},
                                   {"NDSC", 2.0}} +
                             place);
        // NDSR is stored as zero, not left out: this row must show 0 where the personal row shows
        // ---.
        add("PYLWLZLEC", ValueList{{"NrZleceniaZakr", scope("PW")},
                                   {"PylRodzaj", QStringLiteral("Wełna mineralna")},
                                   {"CwC", QStringLiteral("1,05")},
                                   {"UCwC", 0.2},
                                   {"KCwC", 0.35},
                                   {"CwR", QStringLiteral("0,05")},
                                   {"UCwR", 0.01},
                                   {"KCwR", 0.5},
                                   {"NDSC", 3.0},
                                   {"NDSR", 0.0}} +
                             place);
        // Stationary records keep the same figures under other names, XgC in place of CwC and so
        // on. With the method's two decimals the limit 0.00005 would print as 0,00, so it shows
        // that limits take the general form, 5E-5.
        add("PYLSTZLEC", ValueList{{"NrZleceniaZakr", scope("PS")},
                                   {"PylRodzaj", QStringLiteral("Pył krzemionkowy")},
                                   {"XgC", QStringLiteral("1,25")},
                                   {"UXgC", 0.21},
                                   {"KXgC", 0.6251},
                                   {"XgR", QStringLiteral("0,42")},
                                   {"UXgR", 0.07},
                                   {"KXgR", 0.84},
                                   {"NDSC", 10.0},
                                   {"NDSR", 0.00005}} +
                             place);
        // One-sided expanded for PD, the doubled one for PW, the standard one for PS.
        method("PD", 3);
        method("PW", 2);
        method("PS", 1);
        nowyRaport();
    }
    void method(const char* code, const QVariant& escapeMode)
    {
        ustaw("METODYBADLAB", f.methodByDomain.value(QLatin1String(code)),
              {{"OblNiepRozsz", escapeMode}, {"WynikMiejsc", 2}, {"KrotnoscMiejsc", 2}});
    }
    // The lines of the workplace's dust sections: from the bar before the first to the end's bar.
    static QStringList sekcjePylu(const QStringList& outLines, const LayoutData& u)
    {
        const qsizetype header = outLines.indexOf("#" + u.header + " " + kFrezer + "|" + kHala);
        if (header < 0)
            return {};
        // The searches start at the header and then at the first bar, so the bars of an earlier
        // workplace are not picked up. The closing bar belongs to the slice, hence the + 1.
        const qsizetype from = outLines.indexOf(progress(outLines, u, header, 80), header);
        const qsizetype endFragment = outLines.indexOf(progress(outLines, u, header, 90), from);
        return from < 0 ? QStringList() : outLines.mid(from, endFragment - from + 1);
    }
};

}  // namespace

TEST_F(DustAssessment, DustSectionsLastEachPlaceFromItsOwnColumn)
{
    using report::ReportBuilder;
    // Mode 3 writes the stored 0.123 as (+0,12): rounded, with no factor applied. Dust names pass
    // through the report's own Tekst, so the comparison holds for encoded Polish letters.
    const QString pd = ReportBuilder::Tekst(QStringLiteral("Pyły drewna twardego")) + "|0,85|(+0,12)|0,43|" +
                       ReportBuilder::Tekst(QStringLiteral("poniżej 0,10")) + "|---|---|2|--- <RODZAJOCENAPW>";
    const QString pw = ReportBuilder::Tekst(QStringLiteral("Wełna mineralna")) + "|1,05|±0,20|0,35|0,05|±0,01|0,50|3|0 <NDSCA>";
    const QString ps = ReportBuilder::Tekst(QStringLiteral("Pył krzemionkowy")) +
                       "|1,25|±0,21|0,63|0,42|±0,07|0,84|10|5E-5 <RODZAJOCENAPW>";
    for (const LayoutData& u : {kStandard, kTabular}) {
        const DustFragments p = fragments(u);
        const QStringList outLines = table(u);
        const qsizetype header = outLines.indexOf("#" + u.header + " " + kFrezer + "|" + kHala);
        const auto bar = [&](int position) { return progress(outLines, u, header, position); };
        // The whole slice is compared, so the order personal, fibre, stationary, the bar before
        // each row and the absence of further lines are checked together.
        EXPECT_EQ(sekcjePylu(outLines, u),
                  (QStringList{bar(80), "#" + p.osobiste + " " + pd, bar(u.progressAtPW), "#" + p.fibres + " " + pw,
                               bar(85), "#" + p.osobiste + " " + ps, bar(90)}))
            << u.label;
        // Workplaces without dust records get no dust row.
        EXPECT_EQ(outLines.filter(p.osobiste).size(), 2) << u.label;
        // A substring filter is enough here: .rtf follows P or PL directly, so the personal name
        // does not match inside the fibre one.
        EXPECT_EQ(outLines.filter(p.fibres).size(), 1) << u.label;
    }
}

TEST_F(DustAssessment, ShippedRowsFilledWhole)
{
    // The stand-ins give way to the shipped fragments.
    ASSERT_TRUE(QDir(f.folder.file(QStringLiteral("SZABLONY"))).removeRecursively());
    ASSERT_TRUE(testsupport::copyShippedFragments(f.folder));
    // A match is a place that no fill reached; the captured text names it in the failure message.
    static const QRegularExpression placeholder(QStringLiteral("<[A-Z0-9]+>"));
    for (const LayoutData& u : {kStandard, kTabular}) {
        const QString rtfText = table(u).join(QStringLiteral("\r\n"));
        EXPECT_FALSE(placeholder.match(rtfText).hasMatch())
            << u.label << ": " << placeholder.match(rtfText).captured().toStdString();
        EXPECT_TRUE(testsupport::bracesBalanced(rtfText)) << u.label;
        // This is the stationary record's NDSR, so finding it shows that the checks above did not
        // pass on a table without its dust rows.
        EXPECT_TRUE(rtfText.contains(QStringLiteral("5E-5"))) << u.label;
    }
}
