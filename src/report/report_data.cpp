/*
 * Supplies the read-only datasets of a report for one order, optionally narrowed to one of its
 * scope lines. The constructor composes the SQL, reads the order number from the data module,
 * binds it with the scope number and opens the queries that are needed from the start. Detail
 * queries follow the current row of a master through data sources, while the domains' own tables
 * are created by DatasetNamed on first request and linked in chains. The order and scope numbers
 * are shared state: linkDatasets passes them on, and NarrowToScope changes the scope by closing,
 * rebinding and reopening what was open.
 */
#include "report/report_data.h"

#include "core/data_module.h"
#include "core/domain_datasets.h"
#include "kit/error.h"
#include "report/report_rows.h"

#include <QSet>
#include <QStringList>
#include <array>
#include <vector>

namespace report {

namespace {

using kit::db::Query;

// The scope-line condition every query carries; `alias` is the scope line's table alias.
QString inScope(const QString& alias)
{
    return QStringLiteral("(:Zakres = 0 OR %1.NumerRec = :Zakres)").arg(alias);
}

// A text sort key alike on both engines, empty before any other text on both.
QString key(const kit::db::Database& db, const QString& expr)
{
    // COALESCE comes before the sort key, so a NULL and an empty text land in the same place.
    return db.sortKeySql(QStringLiteral("COALESCE(%1, '')").arg(expr), false);
}

// A number sort key alike on both engines: an empty value first, as SQLite puts it (PostgreSQL
// puts it last), so that a list reads in one order on both.
QString numberKey(const char* expr)
{
    // Expands into two sort terms: NULL gives 0 and comes first, while a value such as 5 gives 1
    // and is then ordered by itself. The result fits an ORDER BY list, not a place that expects a
    // single expression.
    return QStringLiteral("CASE WHEN %1 IS NULL THEN 0 ELSE 1 END, %1").arg(QLatin1String(expr));
}

// The order of the names is their priority; two names make four sort terms.
QString numberKeys(std::initializer_list<const char*> exprs)
{
    QStringList keys;
    for (const char* e : exprs)
        keys << numberKey(e);
    return keys.join(QStringLiteral(", "));
}

// The workplace tables whose test and calculation dates the report lists, in their order.
const QStringList& dateTables()
{
    // datesSql makes one SELECT per name, so a table listed here needs the DataBadan, DataObliczen
    // and NrZleceniaZakr columns.
    static const QStringList t = {"HALZLEC",    "DRGOGZLEC",   "DRGMIZLEC",  "OSWZLEC",   "PYLDIZLEC",  "PYLWLZLEC",
                                  "CHEMDIZLEC", "CHEMTOKZLEC", "CHEMSTZLEC", "PYLSTZLEC", "HALWIKZLEC", "OSWEWZLEC",
                                  "WYDWPZLEC",  "WYDMTZLEC",   "MIKGOZLEC",  "MIKUMZLEC", "MIKZIZLEC"};
    return t;
}

// Collects one date column from the workplace tables. The ascending order is a contract:
// ReportBuilder::dateRange takes the first row as the earliest date and the last row as the
// latest. Empty dates are left out because they would sort to one end of the list and be taken for
// a limit.
QString datesSql(const QString& field)
{
    QStringList selects;
    for (const QString& t : dateTables())
        selects << QStringLiteral("SELECT H.%1, Z1.NumerRec FROM ZAKRESZLECENIA Z1 JOIN %2 H ON (Z1.NumerRec = "
                                  "H.NrZleceniaZakr) WHERE Z1.NrZlecenia = :NumerRec AND H.%1 IS NOT NULL AND %3")
                       .arg(field, t, inScope(QStringLiteral("Z1")));
    // UNION merges equal pairs of date and scope line, so many records of one day on one line give
    // one row.
    return QStringLiteral("SELECT U.%1, U.NumerRec FROM (%2) U ORDER BY U.%1, U.NumerRec")
        .arg(field, selects.join(QStringLiteral(" UNION ")));
}

// The columns of one workplace table in the assessment's union: four results of value,
// uncertainty and multiple, the dust kind and its limits, and the results stored as text.
struct AssessmentColumns {
    // The table is joined under the alias H, which is why the column expressions below carry that
    // prefix.
    const char* sourceTable;
    // Position gives the meaning: entries 0 to 2 become WYNIK1W, WYNIK1U and WYNIK1K, entries 3 to
    // 5 the second result, and entry 11 is WYNIK4K. An entry "0" stands for a column the table
    // does not have.
    std::array<const char*, 12> resultColumns;
    // In the order of dustNames: the kind as text, then three limits as numbers.
    std::array<const char*, 4> dust;
    // Texts for the first three results; the fourth has a numeric value only.
    std::array<const char*, 3> texts;
};

// Drives both sqlOcenaWyniki and sqlOcenaStan, so a table added here gets its results read and its
// workplaces listed together. The list is built once, on first use.
const std::vector<AssessmentColumns>& assessmentColumns()
{
    // The kind is text and the limits are numbers, so the fillers differ to keep the column types
    // of the union alike.
    static const std::array<const char*, 4> noDust = {"''", "0", "0", "0"};
    static const std::array<const char*, 4> dust = {"H.PylRodzaj", "H.NDSC", "H.NDSR", "H.NDST"};
    static const std::array<const char*, 3> noTexts = {"''", "''", "''"};
    static const std::array<const char*, 12> noise = {"H.LEX8h",  "H.ULEX8h", "H.KLEX8h", "H.LMaks",
                                                      "H.ULMaks", "H.KLMaks", "H.LCPIK",  "H.ULCPIK",
                                                      "H.KLCPIK", "0",        "0",        "0"};
    // The value entries are 0 because these results are stored as text and come through pylDiT;
    // the uncertainty and multiple beside them are still numbers. CwC is thus WYNIK1WTXT, with
    // UCwC as WYNIK1U.
    static const std::array<const char*, 12> pylDi = {"0", "H.UCwC", "H.KCwC", "0", "H.UCwR", "H.KCwR",
                                                      "0", "0",      "0",      "0", "0",      "0"};
    static const std::array<const char*, 3> pylDiT = {"H.CwC", "H.CwR", "''"};
    // Three results of the same kind: the value as text in chemToT, the uncertainty and multiple
    // as numbers here.
    static const std::array<const char*, 12> chemTo = {"0", "H.UXg",   "H.KXg",   "0", "H.UX1Ch", "H.KX1Ch",
                                                       "0", "H.UX2Ch", "H.KX2Ch", "0", "0",       "0"};
    static const std::array<const char*, 3> chemToT = {"H.Xg", "H.X1Ch", "H.X2Ch"};
    // Two results with an uncertainty but no multiple, so WYNIK1K and WYNIK2K are 0.
    static const std::array<const char*, 12> energy = {"H.MNCal", "H.UMNCal", "0", "H.MNWm", "H.UMNWm", "0",
                                                       "0",       "0",        "0", "0",      "0",       "0"};
    // The slots do not mean the same in all rows. In MIKGOZLEC the Metabolizm column arrives as
    // WYNIK3U and Icl as WYNIK3K, while in MIKUMZLEC they arrive as WYNIK3W and WYNIK3U. Code that
    // reads the union has to look at the domain before it interprets a slot.
    static const std::vector<AssessmentColumns> k = {
        {"HALZLEC", noise, noDust, noTexts},
        {"HALWIKZLEC", noise, noDust, noTexts},
        {"DRGOGZLEC",
         {"H.A8h", "H.UA8h", "H.KA8h", "H.AMax", "H.UAMax", "H.KAmax", "0", "0", "0", "0", "0", "0"},
         noDust,
         noTexts},
        {"DRGMIZLEC",
         {"H.A8hRp", "H.UA8hRp", "H.KA8hRp", "H.A30mRp", "H.UA30mRp", "H.KA30mRp", "H.A8hRl", "H.UA8hRl", "H.KA8hRl",
          "H.A30mRl", "H.UA30mRl", "H.KA30mRl"},
         noDust,
         noTexts},
        {"PYLDIZLEC", pylDi, dust, pylDiT},
        {"PYLWLZLEC", pylDi, dust, pylDiT},
        {"CHEMDIZLEC",
         {"0", "H.UCw", "H.KCw", "0", "H.UCwChP", "H.KCwChP", "0", "H.UCwChD", "H.KCwChD", "0", "0", "0"},
         noDust,
         {"H.Cw", "H.CwChP", "H.CwChD"}},
        {"CHEMTOKZLEC", chemTo, noDust, chemToT},
        {"CHEMSTZLEC", chemTo, noDust, chemToT},
        {"PYLSTZLEC",
         {"0", "H.UXgC", "H.KXgC", "0", "H.UXgR", "H.KXgR", "0", "0", "0", "0", "0", "0"},
         dust,
         {"H.XgC", "H.XgR", "''"}},
        {"WYDWPZLEC", energy, noDust, noTexts},
        {"WYDMTZLEC", energy, noDust, noTexts},
        {"MIKGOZLEC",
         {"H.WBGT", "H.UWGBT", "0", "H.WBGTodniesienia", "0", "0", "H.PMV", "H.Metabolizm", "H.Icl", "0", "0", "0"},
         noDust,
         noTexts},
        {"MIKUMZLEC",
         {"H.PMV", "H.UPMV", "0", "H.PPD", "H.UPPD", "0", "H.Metabolizm", "H.Icl", "0", "0", "0", "0"},
         noDust,
         noTexts},
    };
    return k;
}

// `singleWorkplace`: the records of the workplace :Stanowisko, :MiejscePomiarow; else those of
// the whole order, each with its record's key last in the order, so that records equal in every
// other key keep one order on both engines however many workplaces are read at once.
QString sqlOcenaWyniki(const kit::db::Database& db, bool singleWorkplace)
{
    // The names run parallel to AssessmentColumns::resultColumns. The arms of a union are matched
    // by position, so changing the order in one place alone would put values under the wrong
    // names.
    static const std::array<const char*, 12> resultNames = {"WYNIK1W", "WYNIK1U", "WYNIK1K", "WYNIK2W",
                                                            "WYNIK2U", "WYNIK2K", "WYNIK3W", "WYNIK3U",
                                                            "WYNIK3K", "WYNIK4W", "WYNIK4U", "WYNIK4K"};
    static const std::array<const char*, 4> dustNames = {"Rodzaj", "NDSCPyl", "NDSRPyl", "NDSTPyl"};
    static const std::array<const char*, 3> textNames = {"WYNIK1WTXT", "WYNIK2WTXT", "WYNIK3WTXT"};
    QStringList selects;
    for (const AssessmentColumns& k : assessmentColumns()) {
        QStringList selectColumns;
        // A table without a column gives 0 there, written as a floating-point constant: a column of
        // the union takes its type from the first row read, and an integer 0 of a noise record
        // would turn a hand-arm record's second-hand results in the same workplace into integers.
        const auto asColumns = [&selectColumns](const auto& expressions, const auto& columnNames) {
            // The loop runs over the names, so the expressions must be at least as many; the fixed
            // array sizes in AssessmentColumns provide that.
            for (size_t i = 0; i < columnNames.size(); ++i) {
                const QLatin1String expression(expressions[i]);
                const QLatin1String zero("CAST(0 AS DOUBLE PRECISION)");
                selectColumns << QStringLiteral("%1 AS %2")
                                     .arg(expression == QLatin1String("0") ? zero : expression,
                                          QLatin1String(columnNames[i]));
            }
        };
        // For WYDWPZLEC this yields "H.MNCal AS WYNIK1W, H.UMNCal AS WYNIK1U, CAST(0 AS DOUBLE
        // PRECISION) AS WYNIK1K" and so on.
        asColumns(k.resultColumns, resultNames);
        selectColumns << QStringLiteral(
            "M.OblNiepRozsz, M.KrotnoscMiejsc, M.WynikMiejsc, M.Dziedzina, M.Cecha, M.NDS, M.NDSCH, "
            "M.NDSP");
        // The missing dust limits pass through the same cast, while the '' of a missing kind is
        // copied as it is.
        asColumns(k.dust, dustNames);
        asColumns(k.texts, textNames);
        // Added to every arm or to none, since the arms need equal columns and the final ORDER BY
        // names RecordKey in the whole-order form only.
        if (!singleWorkplace)
            selectColumns << QStringLiteral("H.NumerRec AS RecordKey");
        // The method is joined outer and no condition is placed on it, so a record whose scope
        // line has no method still appears, with the M columns empty.
        selects << QStringLiteral(
                       "SELECT Z.NumerRec AS Zakres, Z.NrZlecenia AS NumerRec, H.Stanowisko, "
                       "H.MiejscePomiarow, %1 FROM %2 H JOIN ZAKRESZLECENIA Z ON (H.NrZleceniaZakr = "
                       "Z.NumerRec) LEFT OUTER JOIN METODYBADLAB M ON (Z.NrMetody = M.NumerRec) WHERE "
                       "Z.NrZlecenia = :NumerRec AND %3%4")
                       .arg(selectColumns.join(QStringLiteral(", ")), QLatin1String(k.sourceTable),
                            inScope(QStringLiteral("Z")),
                            singleWorkplace ? QStringLiteral(" AND H.Stanowisko = :Stanowisko AND H.MiejscePomiarow = "
                                                             ":MiejscePomiarow")
                                            : QString());
    }
    // UNION ALL keeps records that agree in every column, which UNION would merge into one
    // measurement. The sort runs by scope line, domain, numeric results and then the first text
    // result; tables that store results as text have 0 in the numeric keys, so for them the text
    // decides.
    return QStringLiteral("SELECT * FROM (%1) U ORDER BY U.Zakres, %2, %5, %3%4")
        .arg(selects.join(QStringLiteral(" UNION ALL ")), key(db, QStringLiteral("U.Dziedzina")),
             key(db, QStringLiteral("U.WYNIK1WTXT")), singleWorkplace ? QString() : QStringLiteral(", U.RecordKey"),
             numberKeys({"U.WYNIK1W", "U.WYNIK2W", "U.WYNIK3W"}));
}

// Lists the workplaces to assess, the master rows for QOcenaWyniki and QOcenaWynikiZimny. It has
// the same table set as the results union plus MIKZIZLEC, whose results come from the separate
// cold query.
QString sqlOcenaStan(const kit::db::Database& db)
{
    QStringList selects;
    for (const AssessmentColumns& k : assessmentColumns())
        selects << QStringLiteral("SELECT Z.NrZlecenia AS NumerRec, H.Stanowisko, H.MiejscePomiarow FROM %1 H JOIN "
                                  "ZAKRESZLECENIA Z ON (H.NrZleceniaZakr = Z.NumerRec) WHERE Z.NrZlecenia = "
                                  ":NumerRec AND %2")
                       .arg(QLatin1String(k.sourceTable), inScope(QStringLiteral("Z")));
    // The cold environment's workplaces are assessed too, from their own results.
    selects << QStringLiteral("SELECT Z.NrZlecenia AS NumerRec, H.Stanowisko, H.MiejscePomiarow FROM MIKZIZLEC H JOIN "
                              "ZAKRESZLECENIA Z ON (H.NrZleceniaZakr = Z.NumerRec) WHERE Z.NrZlecenia = :NumerRec AND %1")
                   .arg(inScope(QStringLiteral("Z")));
    // UNION removes duplicates here on purpose: a workplace with both noise and dust records is
    // one row, and its assessment gathers both.
    return QStringLiteral("SELECT U.NumerRec, U.Stanowisko, U.MiejscePomiarow FROM (%1) U ORDER BY %2, %3")
        .arg(selects.join(QStringLiteral(" UNION ")), key(db, QStringLiteral("U.Stanowisko")),
             key(db, QStringLiteral("U.MiejscePomiarow")));
}

// Gives each distinct set of dust kind, limits and WynikMiejsc once across the given tables. Three
// records with the same set make one row; a record that differs just in NDSR makes another.
QString sqlDopPyl(const kit::db::Database& db, const QStringList& tables)
{
    QStringList selects;
    for (const QString& t : tables)
        selects << QStringLiteral("SELECT P.PylRodzaj, P.NDSC, P.NDSR, P.NDST, M.WynikMiejsc FROM %1 P JOIN "
                                  "ZAKRESZLECENIA Z ON (P.NrZleceniaZakr = Z.NumerRec) LEFT OUTER JOIN METODYBADLAB M "
                                  "ON (Z.NrMetody = M.NumerRec) WHERE Z.NrZlecenia = :NumerRec AND %2")
                       .arg(t, inScope(QStringLiteral("Z")));
    return QStringLiteral("SELECT U.PylRodzaj, U.NDSC, U.NDSR, U.NDST, U.WynikMiejsc FROM (%1) U ORDER BY %2, %3")
        .arg(selects.join(QStringLiteral(" UNION ")), key(db, QStringLiteral("U.PylRodzaj")),
             numberKeys({"U.NDSC", "U.NDSR", "U.NDST", "U.WynikMiejsc"}));
}

// `domainCondition` is SQL text over the alias M and becomes part of the WHERE clause. Grouping
// makes a device used on several scope lines one row, as long as its check results and state
// agree; a differing result gives it a second row.
QString equipmentSql(const kit::db::Database& db, const QString& domainCondition)
{
    // The calibrations are joined outer, so a device without one keeps its row with an empty
    // DataWzorcow, and MAX picks the latest date for the others. The sort uses all the grouped
    // columns, so the order of rows is fixed.
    return QStringLiteral("SELECT W1.Nazwa, W1.NrFabryczny, MAX(W2.DataWzorcow) AS DataWzorcow, W.WynikSprPrPom, "
                          "W.WynikSprPoPom, W.StanPoPom FROM WYPZLEC W JOIN ZAKRESZLECENIA Z ON (W.NrZlecZakr = "
                          "Z.NumerRec) LEFT OUTER JOIN METODYBADLAB M ON (Z.NrMetody = M.NumerRec) LEFT OUTER JOIN "
                          "WYPOSAZENIE W1 ON (W.NrWyposazenia = W1.NumerRec) LEFT OUTER JOIN WZORCOWANIA W2 ON "
                          "(W1.NumerRec = W2.NumerWyp) WHERE Z.NrZlecenia = :NumerRec AND %1 AND %2 GROUP BY W1.Nazwa, "
                          "W1.NrFabryczny, W.WynikSprPrPom, W.WynikSprPoPom, W.StanPoPom ORDER BY %3, %4, %5, %6, "
                          "W.StanPoPom")
        .arg(domainCondition, inScope(QStringLiteral("Z")), key(db, QStringLiteral("W1.Nazwa")),
             key(db, QStringLiteral("W1.NrFabryczny")), key(db, QStringLiteral("W.WynikSprPrPom")),
             key(db, QStringLiteral("W.WynikSprPoPom")));
}

// A chemical-agent domain's method rows, one per workplace record of its table; the record's own
// key and place. The workplace table is joined outer: a scope line without records still gives
// its row, with the workplace fields empty.
QString resultByWorkplaceSql(const kit::db::Database& db, const QString& sourceTable, const QString& domainCode)
{
    // NumerRec is the workplace record's key here, whereas in QWynikZakresZlec it is the scope
    // line's, which matters to tables linked through it. A scope line without records has NULL
    // there; COALESCE turns that into 0 for the sort, and Z1.NumerRec settles the remaining ties.
    return QStringLiteral("SELECT C.NumerRec, M.Dziedzina, M.CechaKrotko, M.Cecha, M.MetodaPobProbekPow, "
                          "M.Podwykonawca, M.GranicaOznaczalnosci, M.KrotnoscMiejsc, M.WynikMiejsc, M.OblNiepRozsz, "
                          "M.NDS, M.NDSCH, M.NDSP, M.PrzelicznikPPMnaMG, C.Stanowisko, C.MiejscePomiarow, "
                          "M.Akredytowana FROM ZAKRESZLECENIA Z1 JOIN METODYBADLAB M ON (Z1.NrMetody = M.NumerRec) "
                          "LEFT OUTER JOIN %1 C ON (Z1.NumerRec = C.NrZleceniaZakr) WHERE Z1.NrZlecenia = :NumerRec "
                          "AND M.Dziedzina = '%2' AND %3 ORDER BY %4, %5, %6, COALESCE(C.NumerRec, 0), Z1.NumerRec")
        .arg(sourceTable, domainCode, inScope(QStringLiteral("Z1")), key(db, QStringLiteral("C.Stanowisko")),
             key(db, QStringLiteral("C.MiejscePomiarow")), key(db, QStringLiteral("M.CechaKrotko")));
}

// The cold environment's activity rows of one workplace of the order (`singleWorkplace`) or of
// all its workplaces, in the order entered.
QString sqlOcenaWynikiZimny(bool singleWorkplace)
{
    // The inner joins mean that a workplace without activity rows gives nothing. The optional
    // workplace condition ends in AND because it is placed directly before the domain test.
    return QStringLiteral(
               "SELECT Z.NumerRec AS Zakres, Z.NrZlecenia AS NumerRec, H.Stanowisko, H.MiejscePomiarow, "
               "A.OpisCzynnosci, A.Twc, A.UTwc, A.Tdop, A.IREQm, A.UIREQm, A.Iclm, M.OblNiepRozsz, "
               "M.WynikMiejsc, M.Dziedzina, M.CechaKrotko FROM MIKZIWYNIKI A JOIN MIKZIZLEC H ON "
               "(A.NrMZZlec = H.NumerRec) JOIN ZAKRESZLECENIA Z ON (H.NrZleceniaZakr = Z.NumerRec) JOIN "
               "METODYBADLAB M ON (Z.NrMetody = M.NumerRec) WHERE Z.NrZlecenia = :NumerRec AND "
               "%1M.Dziedzina = '%3' AND %2 ORDER BY Z.NumerRec, H.NumerRec, A.NumerRec")
        .arg(singleWorkplace
                 ? QStringLiteral("H.Stanowisko = :Stanowisko AND H.MiejscePomiarow = :MiejscePomiarow AND ")
                 : QString(),
             inScope(QStringLiteral("Z")), coldAssessmentCode());
}

// The three parameters come from the current equipment row, whose DataWzorcow is the latest
// calibration date, so the certificate found is that of the latest calibration. For a device
// without calibrations the date is NULL, the comparison does not hold and no row is returned.
const QString kCertificateSql = QStringLiteral(
    "SELECT W2.NrSwiadectwa FROM WYPOSAZENIE W1 JOIN WZORCOWANIA W2 ON (W1.NumerRec = W2.NumerWyp) WHERE W1.Nazwa = "
    ":Nazwa AND W1.NrFabryczny = :NrFabryczny AND W2.DataWzorcow = :DataWzorcow ORDER BY W2.NumerRec");

}  // namespace

// All datasets share the module's database. The order of the body matters: SQL and read-only mode
// first, then the order number, then the parameters, and opening last.
ReportData::ReportData(DataModule& dm)
    : TKlient(dm.Database1, QStringLiteral("KLIENT")),
      TZlecenie(dm.Database1, QStringLiteral("ZLECENIE")),
      TLaboratorium(dm.Database1, QStringLiteral("LABORATORIUM")),
      QDataBadan(dm.Database1),
      QDataObliczen(dm.Database1),
      QPersonelZlec(dm.Database1),
      QZakres(dm.Database1),
      QFizyczne(dm.Database1),
      QDopChemia(dm.Database1),
      QDopPyl(dm.Database1),
      QDopWlo(dm.Database1),
      QDopOswietlenie(dm.Database1),
      QWypZlecenia(dm.Database1),
      QNrSwiadectwa(dm.Database1),
      QWypZleceniaFul(dm.Database1),
      QNrSwiadectwaFul(dm.Database1),
      QZakresA(dm.Database1),
      QZakresFul(dm.Database1),
      QOcenaStan(dm.Database1),
      QOcenaWyniki(dm.Database1),
      QOcenaWynikiZimny(dm.Database1),
      AssessmentOfOrder(dm.Database1),
      ColdAssessmentOfOrder(dm.Database1),
      QWynikZakresZlec(dm.Database1),
      QWynikZakresZlecCDi(dm.Database1),
      QWynikZakresZlecCSt(dm.Database1),
      QWynikZakresZlecCGt(dm.Database1),
      db_(dm.Database1)
{
    const kit::db::Database& db = dm.Database1;
    const auto k = [&db](const char* e) { return key(db, QLatin1String(e)); };
    const QString scopeZ1 = inScope(QStringLiteral("Z1"));
    const QString scopeZ = inScope(QStringLiteral("Z"));
    // A row with an empty domain fails this test as well, because a comparison with NULL is not
    // true in SQL.
    const QString notHzIc = QStringLiteral("M.Dziedzina <> 'HZ' AND M.Dziedzina <> 'IC'");

    QDataBadan.setSql(datesSql(QStringLiteral("DataBadan")));
    QDataObliczen.setSql(datesSql(QStringLiteral("DataObliczen")));
    // Grouping by name lists a person once, even when several scope lines name the same one.
    QPersonelZlec.setSql(QStringLiteral("SELECT P.ImieNazwisko FROM ZAKRESZLECENIA Z1 JOIN PERSONELZLEC P ON "
                                        "(Z1.NumerRec = P.NrZlecZakr) WHERE Z1.NrZlecenia = :NumerRec AND "
                                        "P.ImieNazwisko IS NOT NULL AND %1 GROUP BY P.ImieNazwisko ORDER BY %2")
                             .arg(scopeZ1, k("P.ImieNazwisko")));
    QZakres.setSql(QStringLiteral("SELECT M.Dziedzina, M.CechaKrotko FROM ZAKRESZLECENIA Z1 JOIN METODYBADLAB M ON "
                                  "(Z1.NrMetody = M.NumerRec) WHERE Z1.NrZlecenia = :NumerRec AND %1 AND %2 GROUP BY "
                                  "M.Dziedzina, M.CechaKrotko ORDER BY %3, %4")
                       .arg(notHzIc, scopeZ1, k("M.Dziedzina"), k("M.CechaKrotko")));
    // One row per domain of the order, which ReportBuilder::domainSections searches to decide
    // which sections to print. The outer join gives a row with an empty domain for a scope line
    // without a method.
    QFizyczne.setSql(QStringLiteral("SELECT M.Dziedzina FROM ZAKRESZLECENIA Z LEFT OUTER JOIN METODYBADLAB M ON "
                                    "(Z.NrMetody = M.NumerRec) WHERE Z.NrZlecenia = :NumerRec AND %1 GROUP BY "
                                    "M.Dziedzina ORDER BY %2")
                         .arg(scopeZ, k("M.Dziedzina")));
    // The numbers of the markers follow the argument list, not the text, so %5, the list of domain
    // codes, stands before %1.
    QDopChemia.setSql(
        QStringLiteral("SELECT M.CechaKrotko, M.Cecha, M.NDS, M.NDSCH, M.NDSP, M.WynikMiejsc FROM "
                       "ZAKRESZLECENIA Z JOIN METODYBADLAB M ON (Z.NrMetody = M.NumerRec) WHERE "
                       "Z.NrZlecenia = :NumerRec AND M.Dziedzina IN (%5) AND %1 GROUP BY "
                       "M.CechaKrotko, M.Cecha, M.NDS, M.NDSCH, M.NDSP, M.WynikMiejsc ORDER BY %2, %3, %4")
            .arg(scopeZ, k("M.CechaKrotko"), k("M.Cecha"), numberKeys({"M.NDS", "M.NDSCH", "M.NDSP", "M.WynikMiejsc"}),
                 limitTableCodes(&ReportData::QDopChemia)));
    // The two tables share one limit list, so a set of limits found in both appears once;
    // PYLWLZLEC has a list of its own.
    QDopPyl.setSql(sqlDopPyl(db, {QStringLiteral("PYLDIZLEC"), QStringLiteral("PYLSTZLEC")}));
    QDopWlo.setSql(sqlDopPyl(db, {QStringLiteral("PYLWLZLEC")}));
    QDopOswietlenie.setSql(QStringLiteral("SELECT O.NormaTyt, O.Okreslenie, O.NormaE, O.NormaU FROM OSWWYNIKI O JOIN "
                                          "OSWZLEC O1 ON (O.NrOswZlec = O1.NumerRec) JOIN ZAKRESZLECENIA Z ON "
                                          "(O1.NrZleceniaZakr = Z.NumerRec) WHERE Z.NrZlecenia = :NumerRec AND %1 "
                                          "GROUP BY O.NormaTyt, O.Okreslenie, O.NormaE, O.NormaU ORDER BY %2, %3, %4")
                               .arg(scopeZ, k("O.NormaTyt"), k("O.Okreslenie"), numberKeys({"O.NormaE", "O.NormaU"})));
    // One statement in two uses: QWypZlecenia reads the domain given in :ParD, and QWypZleceniaFul
    // reads the order's equipment except that of HZ.
    QWypZlecenia.setSql(equipmentSql(db, QStringLiteral("M.Dziedzina = :ParD")));
    QWypZleceniaFul.setSql(equipmentSql(db, QStringLiteral("M.Dziedzina <> 'HZ'")));
    QNrSwiadectwa.setSql(kCertificateSql);
    // Each certificate query follows its own equipment query, so moving through one list does not
    // disturb the other.
    QNrSwiadectwa.setMasterSource(&DSWypZlecenia);
    QNrSwiadectwaFul.setSql(kCertificateSql);
    QNrSwiadectwaFul.setMasterSource(&DSWypZleceniaFul);
    // Grouping includes the method's key, so a method used by two scope lines appears once, while
    // two methods with equal domain and feature stay apart.
    QZakresA.setSql(QStringLiteral("SELECT M.NumerRec, M.Dziedzina, M.CechaKrotko FROM ZAKRESZLECENIA Z1 JOIN "
                                   "METODYBADLAB M ON (Z1.NrMetody = M.NumerRec) WHERE Z1.NrZlecenia = :NumerRec AND %1 "
                                   "AND %2 GROUP BY M.NumerRec, M.Dziedzina, M.CechaKrotko ORDER BY %3, %4, M.NumerRec")
                        .arg(notHzIc, scopeZ1, k("M.Dziedzina"), k("M.CechaKrotko")));
    // NORMY first: a column takes its type from the first table named that has it, and the
    // norm's number is text there, a link in NORMYMETODY.
    QZakresFul.setSql(QStringLiteral("SELECT N1.NrNormy, N1.Tytul FROM NORMY N1 JOIN NORMYMETODY N ON (N.NrNormy = "
                                     "N1.NumerRec) WHERE N.NrMetody = :NumerRec ORDER BY %1, %2, N1.NumerRec")
                          .arg(k("N1.NrNormy"), k("N1.Tytul")));
    // Here :NumerRec is the method's key from the current QZakresA row, not the order's number.
    // For that reason linkDatasets leaves this query out: binding the order there would look up
    // the wrong norms.
    QZakresFul.setMasterSource(&DSZakresA);
    QOcenaStan.setSql(sqlOcenaStan(db));
    QOcenaWyniki.setSql(sqlOcenaWyniki(db, true));
    // :Stanowisko and :MiejscePomiarow come from the current workplace row, while linkDatasets
    // supplies the order and scope.
    QOcenaWyniki.setMasterSource(&DSOcenaStan);
    QOcenaWynikiZimny.setSql(sqlOcenaWynikiZimny(true));
    QOcenaWynikiZimny.setMasterSource(&DSOcenaStan);
    // The same results for the whole order in one read, without a master; a reader picks out a
    // workplace by the Stanowisko and MiejscePomiarow columns.
    AssessmentOfOrder.setSql(sqlOcenaWyniki(db, false));
    ColdAssessmentOfOrder.setSql(sqlOcenaWynikiZimny(false));
    // One row per scope line, with its key as NumerRec. DatasetNamed links the top table of a
    // domain to this query's source.
    QWynikZakresZlec.setSql(QStringLiteral("SELECT Z1.NumerRec, M.Dziedzina, M.CechaKrotko, M.Cecha, "
                                           "M.MetodaPobProbekPow, M.Podwykonawca, M.GranicaOznaczalnosci, "
                                           "M.KrotnoscMiejsc, M.WynikMiejsc, M.OblNiepRozsz, M.NDS, M.NDSCH, M.NDSP, "
                                           "M.PrzelicznikPPMnaMG, M.Akredytowana FROM ZAKRESZLECENIA Z1 JOIN "
                                           "METODYBADLAB M ON (Z1.NrMetody = M.NumerRec) WHERE Z1.NrZlecenia = "
                                           ":NumerRec AND %1 AND %2 ORDER BY %3, Z1.NumerRec")
                                .arg(notHzIc, scopeZ1, k("M.Dziedzina")));
    // The row description holds pointers to members, resolved here against this object. A domain
    // without byWorkplace gets no entry, and RowsByWorkplace returns null for it.
    for (const DomainReportRows* r : rowsByResults())
        if (const std::optional<TablesByWorkplace>& p = r->results->byWorkplace) {
            byWorkplace_.push_back({r->code, &(this->*p->rows), &(this->*p->source), p->workplaces});
            byWorkplace_.back().rowSet->setSql(
                resultByWorkplaceSql(db, QLatin1String(p->table), QLatin1String(r->code)));
        }

    // Set before any dataset is opened.
    for (kit::db::Dataset* d : std::initializer_list<kit::db::Dataset*>{
             &TKlient, &TZlecenie, &TLaboratorium, &QDataBadan, &QDataObliczen, &QPersonelZlec, &QZakres, &QFizyczne,
             &QDopChemia, &QDopPyl, &QDopWlo, &QDopOswietlenie, &QWypZlecenia, &QNrSwiadectwa, &QWypZleceniaFul,
             &QNrSwiadectwaFul, &QZakresA, &QZakresFul, &QOcenaStan, &QOcenaWyniki, &QOcenaWynikiZimny,
             &AssessmentOfOrder, &ColdAssessmentOfOrder, &QWynikZakresZlec, &QWynikZakresZlecCDi,
             &QWynikZakresZlecCSt, &QWynikZakresZlecCGt})
        d->setReadOnly(true);

    // Prepares the descriptions that DatasetNamed looks names up in; no table is created yet.
    describeDomainDatasets();

    // The number is read once, so moving to another order in the data module later does not change
    // this report. With the module's table closed it is 0, and the filters and queries then look
    // for order 0.
    order_ = dm.TZlecenie.isOpen() ? dm.TZlecenie.fieldByName(QStringLiteral("NumerRec")).asInteger() : 0;
    TZlecenie.setFilter(kit::db::Filter::equals(QStringLiteral("NumerRec"), order_));
    TZlecenie.setFiltered(true);
    TZlecenie.open();
    // The client filter takes NrKlienta from the order's row, so TZlecenie has to be open and
    // filtered before this.
    TKlient.setFilter(kit::db::Filter::equals(QStringLiteral("NumerRec"),
                                              TZlecenie.fieldByName(QStringLiteral("NrKlienta")).value()));
    TKlient.setFiltered(true);
    TKlient.open();
    TLaboratorium.open();
    // The opens below run the SQL with these values, so the parameters must be bound first.
    linkDatasets();
    // Masters stand before their details, as QOcenaStan before QOcenaWyniki, so that a detail
    // finds a current row. The date queries are not here because dateRange opens and closes them
    // itself.
    for (kit::db::Dataset* d : std::initializer_list<kit::db::Dataset*>{
             &QPersonelZlec, &QZakres, &QFizyczne, &QDopChemia, &QDopPyl, &QDopWlo, &QDopOswietlenie, &QWypZlecenia,
             &QNrSwiadectwa, &QOcenaStan, &QOcenaWyniki, &QOcenaWynikiZimny})
        d->open();
}

ReportData::~ReportData()
{
    // The global pointer is cleared only when it refers to this object, so destroying one instance
    // does not cut off another that has taken its place.
    if (DMSprawozdanie == this)
        DMSprawozdanie = nullptr;
}

// Records for each table whether it hangs below another table of its domain or directly below the
// result rows.
void ReportData::describeDomainDatasets()
{
    for (const DomainDatasetGroup& domain : DomainDatasets()) {
        if (!reportRowsOf(domain.Code))  // a domain without report tables
            continue;
        // The set starts empty for each domain and is extended after the test, so a parent counts
        // only when it is listed before its child. A parent not seen yet makes the table a top
        // one. The stored pointer refers to an element of the DomainDatasets list, which must
        // outlive this object.
        QSet<QString> earlier;
        for (const DomainDataset& z : domain.Datasets) {
            descriptions_.insert(z.Name, {&z, earlier.contains(z.Parent)});
            earlier.insert(z.Name);
        }
    }
}

const ReportData::ByWorkplace* ReportData::RowsByWorkplace(const QString& domainCode) const
{
    // The pointer returned refers into byWorkplace_, so adding entries to that vector would
    // invalidate it.
    for (const ByWorkplace& p : byWorkplace_)
        if (domainCode == QLatin1String(p.domainCode))
            return &p;
    return nullptr;
}

// Creates a table on first request, its parents first, and afterwards returns the same object. The
// table is returned configured; opening it is not done here.
kit::db::Table& ReportData::DatasetNamed(const QString& datasetName)
{
    if (kit::db::Table* t = datasetByName_.value(datasetName))
        return *t;
    const auto it = descriptions_.constFind(datasetName);
    // A misspelt name, or one from a domain without report rows, ends here with an exception
    // naming it.
    if (it == descriptions_.cend())
        throw kit::Error(QStringLiteral("Moduł danych sprawozdania nie ma zbioru ") + datasetName + QLatin1Char('.'));
    const DomainDataset& z = *it->description;
    kit::db::DataSource* master = &DSQWynikZakresZlec;
    if (it->underMaster) {
        // The recursion ensures that the parent's data source is registered before it is looked
        // up. For a chain A, B, C a request for C creates A, then B, then C.
        DatasetNamed(z.Parent);
        master = sourceByName_.value(z.Parent);
    }
    // Pointers to both objects are kept in the maps and as master links, so these containers must
    // not move their elements when they grow.
    kit::db::Table& t = datasets_.emplace_back(db_, z.Tabela);
    kit::db::DataSource& dataSource = sources_.emplace_back(&t);
    t.setName(z.Name);
    t.setReadOnly(true);
    t.setIndexName(z.Index);
    t.setMasterFields(QStringLiteral("NumerRec"));
    t.setMasterSource(master);
    datasetByName_.insert(z.Name, &t);
    sourceByName_.insert(z.Name, &dataSource);
    if (it->underMaster) {
        // A table below a workplace reads the records of the whole order at once and finds each
        // record's own by its key: one statement a domain, not one a workplace (a round trip each
        // on PostgreSQL).
        linkScopes_.append({&t, KeysOf(z.Parent)});
        // The pair is also kept in linkScopes_, because linkDatasets must give the table new
        // parameters when the scope changes.
        t.setLinkScope(linkScopes_.last().second, scopeParams());
    }
    return t;
}

// Builds the SELECT for the record keys of a table, going up until it reaches a top table. For B
// below A it gives the keys of B whose link field is IN the keys of A, and those are limited to
// the order and scope through ZAKRESZLECENIA.
QString ReportData::KeysOf(const QString& datasetName)
{
    // This comes first because it creates the table if needed and throws for an unknown name, so
    // the lookup on the next line finds an entry.
    const kit::db::Table& t = DatasetNamed(datasetName);
    const auto it = descriptions_.constFind(datasetName);
    const QString link = t.linkFields().value(0);
    // A top table is linked to a scope line directly, so the order and scope conditions apply here
    // and the recursion ends. Deeper levels inherit them through the nested IN.
    if (!it->underMaster)
        return QStringLiteral("SELECT T.NumerRec FROM %1 T JOIN ZAKRESZLECENIA Z ON (T.%2 = Z.NumerRec) WHERE "
                              "Z.NrZlecenia = :NumerRec AND %3")
            .arg(t.tableName(), link, inScope(QStringLiteral("Z")));
    return QStringLiteral("SELECT T.NumerRec FROM %1 T WHERE T.%2 IN (%3)")
        .arg(t.tableName(), link, KeysOf(it->description->Parent));
}

QList<std::pair<QString, QVariant>> ReportData::scopeParams() const
{
    // The names must match :NumerRec and :Zakres in the text from KeysOf.
    return {{QStringLiteral("NumerRec"), order_}, {QStringLiteral("Zakres"), scope_}};
}

void ReportData::linkDatasets()
{
    // The certificate queries and QZakresFul are absent because they take their parameters from a
    // master row.
    for (Query* q : {&QDataBadan, &QDataObliczen, &QPersonelZlec, &QZakres, &QFizyczne, &QDopChemia, &QDopPyl,
                     &QDopWlo, &QDopOswietlenie, &QWypZlecenia, &QWypZleceniaFul, &QZakresA, &QOcenaStan,
                     &QOcenaWyniki, &QOcenaWynikiZimny, &AssessmentOfOrder, &ColdAssessmentOfOrder,
                     &QWynikZakresZlec, &QWynikZakresZlecCDi, &QWynikZakresZlecCSt, &QWynikZakresZlecCGt}) {
        q->setParam(QStringLiteral("NumerRec"), order_);
        q->setParam(QStringLiteral("Zakres"), scope_);
    }
    // The key statement stays the same and just its parameters change, so tables created under an
    // earlier scope follow the new one.
    for (const auto& [table, keys] : linkScopes_)
        table->setLinkScope(keys, scopeParams());
}

// A scope of 0 returns to the whole order. Queries that were closed stay closed but receive the
// new number, so a later open reads the right rows.
void ReportData::NarrowToScope(int scope)
{
    // Masters before their details, so a detail reopens on its master's first row.
    const std::initializer_list<Query*> allQueries = {
        &QDataBadan,      &QDataObliczen, &QPersonelZlec,    &QZakres,    &QFizyczne,  &QDopChemia,
        &QDopPyl,         &QDopWlo,       &QDopOswietlenie,  &QWypZlecenia, &QNrSwiadectwa, &QWypZleceniaFul,
        &QNrSwiadectwaFul, &QZakresA,     &QZakresFul,       &QOcenaStan, &QOcenaWyniki, &QOcenaWynikiZimny,
        &AssessmentOfOrder, &ColdAssessmentOfOrder, &QWynikZakresZlec, &QWynikZakresZlecCDi, &QWynikZakresZlecCSt, &QWynikZakresZlecCGt};
    std::vector<Query*> opened;
    // Remembers what was open before anything is closed, in the order of the list above.
    for (Query* q : allQueries)
        if (q->isOpen())
            opened.push_back(q);
    // Closing runs backwards, details before masters, so that no detail is still open when its
    // master closes.
    for (auto it = opened.rbegin(); it != opened.rend(); ++it)
        (*it)->close();
    // Changed while the queries are closed; linkDatasets then binds it before the reopening runs
    // the SQL.
    scope_ = scope;
    linkDatasets();
    for (Query* q : opened)
        q->open();
}

QString ReportDomainName(const QString& domainCode)
{
    // An unknown code, or a domain without names, gives an empty string rather than an error;
    // testScope relies on this for its list.
    const DomainReportRows* r = reportRowsOf(domainCode);
    return r && r->names ? QString::fromUtf8(r->names->name) : QString();
}

QString StateAfterMeasurements(const QVariant& state)
{
    // An empty value converts to false, so a missing state is reported as "nie sprawny".
    return state.toBool() ? QStringLiteral("sprawny") : QStringLiteral("nie sprawny");
}

}  // namespace report
