#include "lab/equipment_queries.h"

#include "kit/db/dataset.h"
#include "kit/text/numbers.h"

#include <QStringList>

namespace {

// The conditions chosen, the first after "WHERE", each further one after " AND ".
class Warunki {
public:
    void dodaj(const QString& warunek) { lista_ << warunek; }
    void flaga(const QString& kolumna, const QString& parametr, bool wartosc, kit::db::Params& p)
    {
        dodaj(kolumna + QStringLiteral(" = :") + parametr);
        p.append({parametr, wartosc});
    }
    QString sql() const
    {
        return lista_.isEmpty() ? QString() : QStringLiteral(" WHERE ") + lista_.join(QStringLiteral(" AND "));
    }

private:
    QStringList lista_;
};

void rodzajIStan(Warunki& w, const QString& p, EquipmentKind rodzaj, EquipmentState stan,
                 kit::db::Params& parametry)
{
    if (rodzaj != EquipmentKind::Wszystko)
        w.flaga(p + QStringLiteral("Wzorzec"), QStringLiteral("Wzorzec"), rodzaj == EquipmentKind::Wzorce,
                parametry);
    if (stan != EquipmentState::Wszystko)
        w.flaga(p + QStringLiteral("Sprawny"), QStringLiteral("Sprawny"), stan == EquipmentState::Sprawne, parametry);
}

QString porzadek(const kit::db::Database& db, const QString& p, EquipmentOrder sortuj)
{
    switch (sortuj) {
    case EquipmentOrder::Nazwa:
        return db.sortKeySql(p + QStringLiteral("Nazwa"), false);
    case EquipmentOrder::Etykieta:
        return db.sortKeySql(p + QStringLiteral("Etykieta"), false);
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
const QString kPolaHarmonogramu = QStringLiteral(
    "W.Nazwa, W.TypModel, W.NrEwidencyjny, W.Etykieta, W.Wzorzec, W.MiejsceUzytkowania, W.Sprawny, "
    "W.Wzorcowanie, W.CzasookresWzorcowan, W.Konserwacja, W.CzasookresKonserwacji");

QString selekcjaHarmonogramu()
{
    return QStringLiteral("SELECT ") + kPolaHarmonogramu +
           QStringLiteral(", MAX(Z.DataWzorcow) AS DataWO, MAX(Z.DataNextW) AS DataW, "
                          "MAX(K.DataKonserwacji) AS DataKO, MAX(K.DataNextK) AS DataK FROM WYPOSAZENIE W "
                          "LEFT OUTER JOIN WZORCOWANIA Z ON Z.NumerWyp = W.NumerRec "
                          "LEFT OUTER JOIN KONSERWACJA K ON K.NumerWyp = W.NumerRec");
}

// Grouping by the eleven fields already gives one row per combination of them; the order by an
// expression of grouped columns is then valid on both engines, where DISTINCT would forbid it.
QString grupowanieHarmonogramu()
{
    return QStringLiteral(" GROUP BY ") + kPolaHarmonogramu;
}

const QString kGranicaW = QStringLiteral("Z.DataNextW <= :GranicaW");
const QString kGranicaK = QStringLiteral("K.DataNextK <= :GranicaK");

}  // namespace

SqlQuery EquipmentListQuery(const kit::db::Database& db, const ListFilter& filtr)
{
    SqlQuery z;
    Warunki w;
    rodzajIStan(w, {}, filtr.Rodzaj, filtr.Stan, z.Parameters);
    switch (filtr.Kontrola) {
    case ListControl::Wzorcowanie:
        w.flaga(QStringLiteral("Wzorcowanie"), QStringLiteral("Wzorcowanie"), true, z.Parameters);
        break;
    case ListControl::PeriodicCheck:
        w.flaga(QStringLiteral("SprawdzenieOkr"), QStringLiteral("SprawdzenieOkr"), true, z.Parameters);
        break;
    case ListControl::Konserwacja:
        w.flaga(QStringLiteral("Konserwacja"), QStringLiteral("Konserwacja"), true, z.Parameters);
        break;
    case ListControl::Wszystko:
        break;
    }
    z.Sql = QStringLiteral("SELECT Nazwa, TypModel, NrFabryczny, NrEwidencyjny, Etykieta, Wzorcowanie, SprawdzenieOkr, "
                           "SprawdzenieBiez, MiejsceUzytkowania, CzasookresWzorcowan, CzasookresSprawdzenOkr, "
                           "ZakresWzorcow, WymaganiaWzorcow, WymaganiaSprawdzenieOkr, WymaganiaSprawdzenieBiez, "
                           "Wzorzec, Sprawny, Konserwacja FROM WYPOSAZENIE") +
            w.sql() + QStringLiteral(" ORDER BY ") + porzadek(db, {}, filtr.Sortuj);
    return z;
}

SqlQuery ScheduleQuery(const kit::db::Database& db, const ScheduleFilter& filtr)
{
    SqlQuery z;
    Warunki w;
    const QString p = QStringLiteral("W.");
    rodzajIStan(w, p, filtr.Rodzaj, filtr.Stan, z.Parameters);
    if (filtr.Kontrola == ScheduleControl::Wzorcowanie)
        w.flaga(p + QStringLiteral("Wzorcowanie"), QStringLiteral("Wzorcowanie"), true, z.Parameters);
    else if (filtr.Kontrola == ScheduleControl::Konserwacja)
        w.flaga(p + QStringLiteral("Konserwacja"), QStringLiteral("Konserwacja"), true, z.Parameters);
    if (filtr.Granica) {
        const bool wz = filtr.Kontrola != ScheduleControl::Konserwacja;
        const bool ko = filtr.Kontrola != ScheduleControl::Wzorcowanie;
        if (wz && ko)
            w.dodaj(QStringLiteral("(") + kGranicaW + QStringLiteral(" OR ") + kGranicaK + QStringLiteral(")"));
        else
            w.dodaj(wz ? kGranicaW : kGranicaK);
        if (wz)
            z.Parameters.append({QStringLiteral("GranicaW"), *filtr.Granica});
        if (ko)
            z.Parameters.append({QStringLiteral("GranicaK"), *filtr.Granica});
    }
    z.Sql = selekcjaHarmonogramu() + w.sql() + grupowanieHarmonogramu() + QStringLiteral(" ORDER BY ") +
            porzadek(db, p, filtr.Sortuj);
    return z;
}

SqlQuery StartScheduleQuery(const kit::db::Database& /*db*/, const QDate& horyzont)
{
    SqlQuery z;
    z.Sql = selekcjaHarmonogramu() + QStringLiteral(" WHERE W.Sprawny = :Sprawny AND (") + kGranicaW +
            QStringLiteral(" OR ") + kGranicaK + QStringLiteral(")") + grupowanieHarmonogramu() +
            QStringLiteral(" ORDER BY DataW, DataK");
    z.Parameters = {{QStringLiteral("Sprawny"), true},
                   {QStringLiteral("GranicaW"), horyzont},
                   {QStringLiteral("GranicaK"), horyzont}};
    return z;
}

QString ControlRegisterQuery()
{
    // The kinds are padded to 20 characters and the empty laboratory and certificate to 64, so
    // that the three selections unite into columns of one width.
    const QString rodzaj = QStringLiteral("'%1'");
    const QString kreski = QStringLiteral("---").leftJustified(64);
    return QStringLiteral("SELECT ") + rodzaj.arg(QStringLiteral("Wzorcowanie").leftJustified(20)) +
           QStringLiteral(" AS Rodzaj, DataWzorcow AS Data, JednostkaWz AS Jednostka, NrSwiadectwa AS Swoadectwo, "
                          "Sprawny, DataNextW AS DataNastepna FROM WZORCOWANIA WHERE NumerWyp = :NumerRec "
                          "UNION SELECT ") +
           rodzaj.arg(QStringLiteral("Konserwacja").leftJustified(20)) + QStringLiteral(", DataKonserwacji, ") +
           rodzaj.arg(QStringLiteral(" ---").leftJustified(64)) + QStringLiteral(", ") + rodzaj.arg(kreski) +
           QStringLiteral(", Sprawny, DataNextK FROM KONSERWACJA WHERE NumerWyp = :NumerRec UNION SELECT ") +
           rodzaj.arg(QStringLiteral("Sprawdzenie okresowe")) + QStringLiteral(", DataSprOkr, ") + rodzaj.arg(kreski) +
           QStringLiteral(", ") + rodzaj.arg(kreski) +
           QStringLiteral(", Sprawny, DataNextSprOkr FROM SPROKRESOWE WHERE NumerWyp = :NumerRec ORDER BY Data");
}

void SetQuery(kit::db::Query& q, const SqlQuery& zapytanie)
{
    q.close();
    q.setFilter({});
    q.setFiltered(false);
    q.setSql(zapytanie.Sql);
    for (const auto& [nazwa, wartosc] : zapytanie.Parameters)
        q.setParam(nazwa, wartosc);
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
    return QDate::fromString(v.toString().left(10), Qt::ISODate);
}

void ShowFlagAsX(kit::db::Field& f)
{
    f.onGetText = [](const kit::db::Field& pole, bool) {
        const QVariant v = pole.value();
        return !v.isNull() && v.toBool() ? QStringLiteral("X") : QString();
    };
}

void ShowDate(kit::db::Field& f)
{
    f.onGetText = [](const kit::db::Field& pole, bool) { return kit::text::formatDate(DateFromValue(pole.value())); };
}

void ShowStateLowercase(kit::db::Field& f)
{
    f.onGetText = [](const kit::db::Field& pole, bool) {
        const QVariant v = pole.value();
        return !v.isNull() && v.toBool() ? QStringLiteral("sprawny") : QStringLiteral("nie sprawny");
    };
}

void OpenControlRegister(kit::db::Query& q, const QVariant& numerRec)
{
    q.close();
    q.setSql(ControlRegisterQuery());
    q.setParam(QStringLiteral("NumerRec"), numerRec);
    q.setReadOnly(true);
    q.open();
    ShowDate(q.fieldByName(QStringLiteral("Data")));
    ShowDate(q.fieldByName(QStringLiteral("DataNastepna")));
    ShowStateLowercase(q.fieldByName(QStringLiteral("Sprawny")));
}
