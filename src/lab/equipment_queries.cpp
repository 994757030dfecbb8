/*
 * Composes SQL text for the equipment queries together with the values to bind, then runs it and
 * sets how its fields are displayed. The two filtered queries gather their conditions in a
 * Warunki, which adds a flag's placeholder and its value in one step, so text and parameters stay
 * matched. Both schedule queries share one SELECT, one GROUP BY and the same limit conditions. A
 * caller passes the resulting SqlQuery to SetQuery() and sets display texts once the query is
 * open, since they are attached to its fields.
 */
#include "lab/equipment_queries.h"

#include "kit/db/dataset.h"
#include "kit/text/numbers.h"

#include <QStringList>

namespace {

// The conditions chosen, the first after "WHERE", each further one after " AND ".
class Warunki {
public:
    void add(const QString& condition) { list_ << condition; }
    void flag(const QString& column, const QString& param, bool val, kit::db::Params& p)
    {
        add(column + QStringLiteral(" = :") + param);
        p.append({param, val});
    }
    QString sql() const
    {
        // No condition gives an empty string, so the result can be appended to a statement as it
        // is; two give " WHERE a = :a AND b = :b".
        return list_.isEmpty() ? QString() : QStringLiteral(" WHERE ") + list_.join(QStringLiteral(" AND "));
    }

private:
    QStringList list_;
};

// Wszystko adds no condition, so items with a null flag stay in the result. With a condition they
// drop out for either value, because a comparison with null is not true in SQL.
void kindAndState(Warunki& w, const QString& p, EquipmentKind kind, EquipmentState state, kit::db::Params& params)
{
    if (kind != EquipmentKind::Wszystko)
        w.flag(p + QStringLiteral("Wzorzec"), QStringLiteral("Wzorzec"), kind == EquipmentKind::Wzorce, params);
    if (state != EquipmentState::Wszystko)
        w.flag(p + QStringLiteral("Sprawny"), QStringLiteral("Sprawny"), state == EquipmentState::Sprawne, params);
}

QString ordering(const kit::db::Database& db, const QString& p, EquipmentOrder sort)
{
    switch (sort) {
    case EquipmentOrder::Nazwa:
        return db.sortKeySql(p + QStringLiteral("Nazwa"), false);
    case EquipmentOrder::Etykieta:
        return db.sortKeySql(p + QStringLiteral("Etykieta"), false);
    // An alias of scheduleSelect(), hence without the prefix. EquipmentListQuery() selects no such
    // column, so this order and DataK belong to the schedule.
    case EquipmentOrder::DataW:
        return QStringLiteral("DataW");
    case EquipmentOrder::DataK:
        return QStringLiteral("DataK");
    case EquipmentOrder::NrEwidencyjny:
        break;
    }
    return db.sortKeySql(p + QStringLiteral("NrEwidencyjny"), false);
}

// The eleven item fields of the schedule, its four latest dates and its two outer joins.
const QString kScheduleFields = QStringLiteral(
    "W.Nazwa, W.TypModel, W.NrEwidencyjny, W.Etykieta, W.Wzorzec, W.MiejsceUzytkowania, W.Sprawny, "
    "W.Wzorcowanie, W.CzasookresWzorcowan, W.Konserwacja, W.CzasookresKonserwacji");

QString scheduleSelect()
{
    // The outer joins keep items that have no calibration or maintenance records. Joining both
    // tables multiplies rows, 3 calibrations and 2 maintenances giving 6, which leaves MAX
    // unchanged but would distort a SUM or COUNT.
    return QStringLiteral("SELECT ") + kScheduleFields +
           QStringLiteral(", MAX(Z.DataWzorcow) AS DataWO, MAX(Z.DataNextW) AS DataW, "
                          "MAX(K.DataKonserwacji) AS DataKO, MAX(K.DataNextK) AS DataK FROM WYPOSAZENIE W "
                          "LEFT OUTER JOIN WZORCOWANIA Z ON Z.NumerWyp = W.NumerRec "
                          "LEFT OUTER JOIN KONSERWACJA K ON K.NumerWyp = W.NumerRec");
}

// Grouping by the eleven fields already gives one row per combination of them; the order by an
// expression of grouped columns is then valid on both engines, where DISTINCT would forbid it.
QString scheduleGrouping()
{
    // The constant is the one in the SELECT, so a field added there is grouped too; a selected
    // column that is neither grouped nor aggregated is an error in standard SQL.
    return QStringLiteral(" GROUP BY ") + kScheduleFields;
}

const QString kCalibrationLimit = QStringLiteral("Z.DataNextW <= :GranicaW");
const QString kCheckLimit = QStringLiteral("K.DataNextK <= :GranicaK");

}  // namespace

SqlQuery EquipmentListQuery(const kit::db::Database& db, const ListFilter& filter)
{
    SqlQuery z;
    Warunki w;
    kindAndState(w, {}, filter.Rodzaj, filter.Stan, z.Parameters);
    switch (filter.Kontrola) {
    case ListControl::Wzorcowanie:
        w.flag(QStringLiteral("Wzorcowanie"), QStringLiteral("Wzorcowanie"), true, z.Parameters);
        break;
    case ListControl::PeriodicCheck:
        w.flag(QStringLiteral("SprawdzenieOkr"), QStringLiteral("SprawdzenieOkr"), true, z.Parameters);
        break;
    case ListControl::Konserwacja:
        w.flag(QStringLiteral("Konserwacja"), QStringLiteral("Konserwacja"), true, z.Parameters);
        break;
    case ListControl::Wszystko:
        break;
    }
    // With Rodzaj Wzorce and Kontrola Wzorcowanie the condition becomes " WHERE Wzorzec = :Wzorzec
    // AND Wzorcowanie = :Wzorcowanie", with true bound to both.
    z.Sql = QStringLiteral("SELECT Nazwa, TypModel, NrFabryczny, NrEwidencyjny, Etykieta, Wzorcowanie, SprawdzenieOkr, "
                           "SprawdzenieBiez, MiejsceUzytkowania, CzasookresWzorcowan, CzasookresSprawdzenOkr, "
                           "ZakresWzorcow, WymaganiaWzorcow, WymaganiaSprawdzenieOkr, WymaganiaSprawdzenieBiez, "
                           "Wzorzec, Sprawny, Konserwacja FROM WYPOSAZENIE") +
            w.sql() + QStringLiteral(" ORDER BY ") + ordering(db, {}, filter.Sortuj);
    return z;
}

SqlQuery ScheduleQuery(const kit::db::Database& db, const ScheduleFilter& filter)
{
    SqlQuery z;
    Warunki w;
    const QString p = QStringLiteral("W.");
    kindAndState(w, p, filter.Rodzaj, filter.Stan, z.Parameters);
    if (filter.Kontrola == ScheduleControl::Wzorcowanie)
        w.flag(p + QStringLiteral("Wzorcowanie"), QStringLiteral("Wzorcowanie"), true, z.Parameters);
    else if (filter.Kontrola == ScheduleControl::Konserwacja)
        w.flag(p + QStringLiteral("Konserwacja"), QStringLiteral("Konserwacja"), true, z.Parameters);
    if (filter.Granica) {
        // A control chosen in the filter narrows the limit to its own date; with Wszystko either
        // date may meet it. The brackets keep the OR from escaping the AND conditions beside it,
        // as AND binds tighter.
        const bool withCalibration = filter.Kontrola != ScheduleControl::Konserwacja;
        const bool ko = filter.Kontrola != ScheduleControl::Wzorcowanie;
        if (withCalibration && ko)
            w.add(QStringLiteral("(") + kCalibrationLimit + QStringLiteral(" OR ") + kCheckLimit + QStringLiteral(")"));
        else
            w.add(withCalibration ? kCalibrationLimit : kCheckLimit);
        // Values are added just for the placeholders that went into the text: Kontrola Konserwacja
        // gives GranicaK and no GranicaW.
        if (withCalibration)
            z.Parameters.append({QStringLiteral("GranicaW"), *filter.Granica});
        if (ko)
            z.Parameters.append({QStringLiteral("GranicaK"), *filter.Granica});
    }
    z.Sql =
        scheduleSelect() + w.sql() + scheduleGrouping() + QStringLiteral(" ORDER BY ") + ordering(db, p, filter.Sortuj);
    return z;
}

SqlQuery StartScheduleQuery(const kit::db::Database& /*db*/, const QDate& horizon)
{
    SqlQuery z;
    z.Sql = scheduleSelect() + QStringLiteral(" WHERE W.Sprawny = :Sprawny AND (") + kCalibrationLimit +
            QStringLiteral(" OR ") + kCheckLimit + QStringLiteral(")") + scheduleGrouping() +
            QStringLiteral(" ORDER BY DataW, DataK");
    z.Parameters = {{QStringLiteral("Sprawny"), true},
                    {QStringLiteral("GranicaW"), horizon},
                    {QStringLiteral("GranicaK"), horizon}};
    return z;
}

QString ControlRegisterQuery()
{
    // The kinds are padded to 20 characters and the empty laboratory and certificate to 64, so
    // that the three selections unite into columns of one width.
    const QString kind = QStringLiteral("'%1'");
    const QString dashes = QStringLiteral("---").leftJustified(64);
    // A union takes its column names from its first selection, so the aliases stand there alone,
    // and ORDER BY Data sorts the united rows. "Sprawdzenie okresowe" is 20 characters long
    // already and needs no padding.
    return QStringLiteral("SELECT ") + kind.arg(QStringLiteral("Wzorcowanie").leftJustified(20)) +
           QStringLiteral(" AS Rodzaj, DataWzorcow AS Data, JednostkaWz AS Jednostka, NrSwiadectwa AS Swoadectwo, "
                          "Sprawny, DataNextW AS DataNastepna FROM WZORCOWANIA WHERE NumerWyp = :NumerRec "
                          "UNION SELECT ") +
           kind.arg(QStringLiteral("Konserwacja").leftJustified(20)) + QStringLiteral(", DataKonserwacji, ") +
           kind.arg(QStringLiteral(" ---").leftJustified(64)) + QStringLiteral(", ") + kind.arg(dashes) +
           QStringLiteral(", Sprawny, DataNextK FROM KONSERWACJA WHERE NumerWyp = :NumerRec UNION SELECT ") +
           kind.arg(QStringLiteral("Sprawdzenie okresowe")) + QStringLiteral(", DataSprOkr, ") + kind.arg(dashes) +
           QStringLiteral(", ") + kind.arg(dashes) +
           QStringLiteral(", Sprawny, DataNextSprOkr FROM SPROKRESOWE WHERE NumerWyp = :NumerRec ORDER BY Data");
}

void SetQuery(kit::db::Query& q, const SqlQuery& query)
{
    // A filter left from the previous query would hide rows of the new one, so it is cleared.
    // Parameters follow the text that names them and precede open(), which runs it.
    q.close();
    q.setFilter({});
    q.setFiltered(false);
    q.setSql(query.Sql);
    for (const auto& [name, val] : query.Parameters)
        q.setParam(name, val);
    q.open();
}

QDate DateFromValue(const QVariant& v)
{
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    // Ten characters hold the date part: "2024-05-17 08:30:00" is read as 2024-05-17. Text that is
    // no ISO date gives an invalid QDate.
    return QDate::fromString(v.toString().left(10), Qt::ISODate);
}

void ShowFlagAsX(kit::db::Field& f)
{
    f.onGetText = [](const kit::db::Field& field, bool) {
        const QVariant v = field.value();
        return !v.isNull() && v.toBool() ? QStringLiteral("X") : QString();
    };
}

void ShowDate(kit::db::Field& f)
{
    f.onGetText = [](const kit::db::Field& field, bool) { return kit::text::formatDate(DateFromValue(field.value())); };
}

// A null state reads "nie sprawny" here, while StateText() leaves it empty.
void ShowStateLowercase(kit::db::Field& f)
{
    f.onGetText = [](const kit::db::Field& field, bool) {
        const QVariant v = field.value();
        return !v.isNull() && v.toBool() ? QStringLiteral("sprawny") : QStringLiteral("nie sprawny");
    };
}

void OpenControlRegister(kit::db::Query& q, const QVariant& numerRec)
{
    q.close();
    q.setSql(ControlRegisterQuery());
    // The three placeholders share the name NumerRec, so one value is set for all of them.
    q.setParam(QStringLiteral("NumerRec"), numerRec);
    q.setReadOnly(true);
    q.open();
    ShowDate(q.fieldByName(QStringLiteral("Data")));
    ShowDate(q.fieldByName(QStringLiteral("DataNastepna")));
    ShowStateLowercase(q.fieldByName(QStringLiteral("Sprawny")));
}
