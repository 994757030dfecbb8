/*
 * Describes the six copy windows of the airborne domains: where activities are taken from, which
 * table object receives them, which field is carried over and which values stand in for the
 * results. Each description starts from activityCopy, which sets the shared parts and skips
 * refused rows; the builder may then add a second copy or change that rule to Stop. The accessors
 * keep one lasting instance of each description and return it by reference, and the open functions
 * hand that same instance to openModal together with the window's own form variable.
 */
#include "domains/airborne/activity_copy.h"

#include "core/domain_list.h"
#include "kit/forms/opener.h"

namespace airborne {

namespace {

using domains::CopySource;
using domains::ResultsCopySpec;

// The airborne domains whose activities can be copied, in the order the activity list is
// re-pointed; the window's own domain goes first, its rows table being the list's first.
QList<CopySource> sources(const QString& own)
{
    const QList<CopySource> all{
        {QStringLiteral("PS"), {}, QStringLiteral("PYLSTZLEC"), QStringLiteral("PYLSTWYNIKI"), QStringLiteral("PylStZlecenie")},
        {QStringLiteral("PD"), {}, QStringLiteral("PYLDIZLEC"), QStringLiteral("PYLDIWYNIKI"), QStringLiteral("PylDsZlecenie")},
        {QStringLiteral("PW"), {}, QStringLiteral("PYLWLZLEC"), QStringLiteral("PYLWLRWYNIKI"), QStringLiteral("PylDsZlecenie")},
        {QStringLiteral("CS"), {}, QStringLiteral("CHEMSTZLEC"), QStringLiteral("CHEMSTWYNIKI"), QStringLiteral("ChemStZlecenie")},
        {QStringLiteral("CD"), {}, QStringLiteral("CHEMDIZLEC"), QStringLiteral("CHEMDIWYNIKI"), QStringLiteral("ChemDiZlecenie")},
        {QStringLiteral("GT"), {}, QStringLiteral("CHEMTOKZLEC"), QStringLiteral("CHEMTOKWYNIKI"), QStringLiteral("ChemToZlecenie")},
    };
    QList<CopySource> ordered;
    // The loop works on copies because the table is const and the text has yet to be filled in
    // from DomainName. With own "CD" the result is CD, PS, PD, PW, CS, GT: the own domain moves to
    // the front and the others keep their order. A code that the table lacks would leave the order
    // as listed.
    for (CopySource s : all) {
        s.text = DomainName(s.code);
        if (s.code == own)
            ordered.prepend(s);
        else
            ordered.append(s);
    }
    return ordered;
}

ResultsCopySpec activityCopy(const QString& name, const QString& caption, const QString& own, const QString& target,
                             domains::Placeholders placeholders)
{
    // The members are given by position, so their order must follow ResultsCopySpec. OpisCzynnosci
    // is both the one field carried over and the one column shown; the fields that hold results
    // are covered by the placeholders, so a copied activity does not bring along the figures
    // measured for its source.
    ResultsCopySpec s{name, caption, sources(own), target, {QStringLiteral("OpisCzynnosci")},
                      {kit::forms::GridColumn(QStringLiteral("OpisCzynnosci"), QStringLiteral("Opis czynności zawodowej"), 400)},
                      ResultsCopySpec::Listing::ClientWorkplacesWithAgent};
    s.placeholders = std::move(placeholders);
    // A refused row is left out and named at the end, so that the rows after it still arrive.
    s.refused = ResultsCopySpec::Refused::Skip;
    return s;
}

// The short-term rows of a workplace of the window's own domain.
domains::SecondCopy shortTermRows(const QString& code, const QString& tasks, const QString& index,
                                  const QString& target, domains::Placeholders placeholders)
{
    // Filled by position as well. The caption is the same for the callers of this function;
    // fibresSpec needs another one and therefore lists its second copy itself.
    return {code,
            tasks,
            index,
            target,
            QStringLiteral("Ocena zgodności warunków pracy z NDSCh"),
            {QStringLiteral("OpisCzynnosci")},
            std::move(placeholders)};
}

ResultsCopySpec personalDustSpec()
{
    // Takes activityCopy's result unchanged: there is no second copy, and refused rows are
    // skipped.
    return activityCopy(QStringLiteral("TForm55"),
                        QStringLiteral("Kopiuj wyniki dla pyłów przemysłowych metoda dozymetrii indywidualnej."),
                        QStringLiteral("PD"), QStringLiteral("TPylDiWyniki"),
                        {{QStringLiteral("NrProbkiC"), QStringLiteral("0")},
                         {QStringLiteral("CzasPobieraniaC"), 0},
                         {QStringLiteral("MoC"), 0},
                         {QStringLiteral("MkC"), 0}});
}

ResultsCopySpec personalChemicalSpec()
{
    // Refused rows are skipped here too, as the rule set by activityCopy is not changed below.
    ResultsCopySpec s = activityCopy(
        QStringLiteral("TForm59"),
        QStringLiteral("Kopiuj wyniki dla czynników chemicznych (w tym metale), pobieranie próbek powietrza metodą "
                       "dozymetrii indywidualnej."),
        QStringLiteral("CD"), QStringLiteral("TChemDiWyniki"),
        {{QStringLiteral("NrProbki"), QStringLiteral("0")}, {QStringLiteral("CzasPobierania"), 0}, {QStringLiteral("MoC"), 0}});
    // The second copy names the window's own domain, CD, but reads and fills other tables than the
    // first. Its placeholders differ as well: CzasPobierania starts at 15 instead of 0, and MoCh
    // takes the place of MoC.
    s.second = shortTermRows(QStringLiteral("CD"), QStringLiteral("CHEMDICHWYNIKI"), QStringLiteral("ChemDiZlecenie"),
                             QStringLiteral("TChemDiChWyniki"),
                             {{QStringLiteral("NrProbki"), QStringLiteral("0")},
                              {QStringLiteral("CzasPobierania"), 15},
                              {QStringLiteral("MoCh"), 0}});
    return s;
}

ResultsCopySpec directReadingSpec()
{
    ResultsCopySpec s = activityCopy(
        QStringLiteral("TForm63"),
        QStringLiteral("Kopiuj wyniki dla czynników chemicznych, pomiary za pomocą przyrządów o bezpośrednim odczycie"),
        QStringLiteral("GT"), QStringLiteral("TChemToWyniki"),
        {{QStringLiteral("CzasNarazenia"), 0}, {QStringLiteral("Stezenie"), QStringLiteral("0")}});
    // Both copies give the same two fields, but CzasNarazenia is 15 here and 0 in the first.
    // Stezenie is the text "0" in both, not a number.
    s.second = shortTermRows(QStringLiteral("GT"), QStringLiteral("CHEMTOKCHWYNIKI"), QStringLiteral("ChemToZlecenie"),
                             QStringLiteral("TChemToChWyniki"),
                             {{QStringLiteral("CzasNarazenia"), 15}, {QStringLiteral("Stezenie"), QStringLiteral("0")}});
    return s;
}

ResultsCopySpec stationaryChemicalSpec()
{
    ResultsCopySpec s = activityCopy(
        QStringLiteral("TForm69"),
        QStringLiteral("Kopiuj wyniki dla czynników chemicznych, pobieranie próbek powietrza metodą stacjonarną."),
        QStringLiteral("CS"), QStringLiteral("TChemStWyniki"), {{QStringLiteral("CzasNarazenia"), 0}});
    // CzasNarazenia starts at 0 in this second copy as in the first, unlike the 15 of
    // directReadingSpec.
    s.second = shortTermRows(QStringLiteral("CS"), QStringLiteral("CHEMSTCHWYNIKI"), QStringLiteral("ChemStZlecenie"),
                             QStringLiteral("TChemStChWyniki"), {{QStringLiteral("CzasNarazenia"), 0}});
    // A refused row stops the paste there, the rows before it kept, and the window stays open.
    s.refused = ResultsCopySpec::Refused::Stop;
    return s;
}

// The fibre counts of any airborne workplace, and the mass samples of a PW one. A refused row
// stops the paste: the rows before it stay, the window stays open.
ResultsCopySpec fibresSpec()
{
    ResultsCopySpec s = activityCopy(
        QStringLiteral("TForm137"),
        QStringLiteral("Kopiuj wyniki dla pyłu i włókien respirabilnych, pobieranie próbek powietrza metodą "
                       "dozymetrii indywidualnej."),
        QStringLiteral("PW"), QStringLiteral("TPylWlRWyniki"),
        {{QStringLiteral("NrProbkiC"), QStringLiteral("0")}, {QStringLiteral("CzasPobieraniaC"), 0}, {QStringLiteral("LC"), 0}});
    // Replaces the Skip that activityCopy has set, so it must come after that call.
    s.refused = ResultsCopySpec::Refused::Stop;
    // The members stand in the order used by shortTermRows. Both copies belong to PW but use
    // different tables: the first reads PYLWLRWYNIKI through the source list and sets LC to 0,
    // this one reads PYLWLCWYNIKI and sets MoC and MkC.
    s.second = {QStringLiteral("PW"),
                QStringLiteral("PYLWLCWYNIKI"),
                QStringLiteral("PylDsZlecenie"),
                QStringLiteral("TPylWlCWyniki"),
                QStringLiteral("Oznaczenie frakcji wdychalnej"),
                {QStringLiteral("OpisCzynnosci")},
                {{QStringLiteral("NrProbkiC"), QStringLiteral("0")},
                 {QStringLiteral("CzasPobieraniaC"), 0},
                 {QStringLiteral("MoC"), 0},
                 {QStringLiteral("MkC"), 0}}};
    return s;
}

ResultsCopySpec stationaryDustSpec()
{
    // Two exposure fields, CzasNarazeniaC and CzasNarazeniaR, start at 0, and there is no second
    // copy.
    ResultsCopySpec s = activityCopy(QStringLiteral("TForm75"),
                                     QStringLiteral("Kopiuj wyniki dla pyłu, pobieranie próbek powietrza metodą stacjonarną."),
                                     QStringLiteral("PS"), QStringLiteral("TPylStWyniki"),
                                     {{QStringLiteral("CzasNarazeniaC"), 0}, {QStringLiteral("CzasNarazeniaR"), 0}});
    // A refused row stops the paste there: the rows before it stay, and the window stays open.
    s.refused = ResultsCopySpec::Refused::Stop;
    return s;
}

}  // namespace

ResultsCopySpec& personalDustCopy()
{
    // Built at the first call and kept until the program ends. DomainName is asked at that moment,
    // so it must be able to answer before the first call, and a name changed later does not reach
    // the description. The reference is not const: a change made through it is seen by the next
    // opening of the window.
    static ResultsCopySpec s = personalDustSpec();
    return s;
}

ResultsCopySpec& personalChemicalCopy()
{
    static ResultsCopySpec s = personalChemicalSpec();
    return s;
}

ResultsCopySpec& directReadingCopy()
{
    static ResultsCopySpec s = directReadingSpec();
    return s;
}

ResultsCopySpec& stationaryChemicalCopy()
{
    static ResultsCopySpec s = stationaryChemicalSpec();
    return s;
}

ResultsCopySpec& fibresCopy()
{
    static ResultsCopySpec s = fibresSpec();
    return s;
}

ResultsCopySpec& stationaryDustCopy()
{
    static ResultsCopySpec s = stationaryDustSpec();
    return s;
}

void openPersonalDustCopy()
{
    // The form variable and the description belong together: the description's name, "TForm55",
    // matches Form55, and the same pairing holds in the functions below.
    kit::forms::openModal(Form55, personalDustCopy());
}

void openPersonalChemicalCopy()
{
    kit::forms::openModal(Form59, personalChemicalCopy());
}

void openDirectReadingCopy()
{
    kit::forms::openModal(Form63, directReadingCopy());
}

void openStationaryChemicalCopy()
{
    kit::forms::openModal(Form69, stationaryChemicalCopy());
}

void openFibresCopy()
{
    // One window serves both copies of fibresSpec, the second travelling inside the same
    // description.
    kit::forms::openModal(Form137, fibresCopy());
}

void openStationaryDustCopy()
{
    // Opening the window again passes the same object, so the source list is not built a second
    // time.
    kit::forms::openModal(Form75, stationaryDustCopy());
}

}  // namespace airborne
