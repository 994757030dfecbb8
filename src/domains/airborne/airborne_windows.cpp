#include "domains/airborne/airborne_windows.h"

#include "kit/db/dataset.h"

namespace airborne {

QList<domains::DescriptionBox> describedWorkplaceBoxes(bool workingTimeMenu)
{
    using Kind = domains::DescriptionBox::Kind;
    domains::DescriptionBox workingTime =
        domains::textBox(QStringLiteral("Czas trwania dnia roboczego"), QStringLiteral("CzasTrwaniaDniaRob"));
    workingTime.specialCharacters = workingTimeMenu;
    workingTime.kind = Kind::Digits;
    workingTime.unit = QStringLiteral("min");
    workingTime.sameLine = true;
    QList<domains::DescriptionBox> boxes{
        domains::requiredDateBox(QStringLiteral("Data badań"), QStringLiteral("DataBadan"), false),
        domains::requiredDateBox(QStringLiteral("Data obliczeń"), QStringLiteral("DataObliczen"), true),
        domains::requiredBox(QStringLiteral("Stanowisko"), QStringLiteral("Stanowisko"), Kind::Text, false, true),
        domains::requiredBox(QStringLiteral("Miejsce pomiarów"), QStringLiteral("MiejscePomiarow"), Kind::Text, false),
    };
    boxes += domains::workplaceBoxes(workingTime);
    return boxes;
}

QList<kit::forms::GridColumn> workplaceListColumns(int width)
{
    using kit::forms::GridColumn;
    return {GridColumn("Stanowisko", "Stanowisko", width), GridColumn("MiejscePomiarow", "Miejsce pomiarów", width),
            GridColumn("DataBadan", "Dada badań", 80), GridColumn("DataObliczen", "Data obliczeń", 80)};
}

QString assessmentTitle(bool shortTerm)
{
    return shortTerm ? QStringLiteral("Ocena zgodności warunków pracy z NDSCh")
                     : QStringLiteral("Ocena zgodności warunków pracy z NDS");
}

QString deleteRowQuestion(bool shortTerm)
{
    return QStringLiteral("Czy na pewno chcesz usunąć wiersz z tabeli \"%1\" i wszystkie związane z nim wyniki z badań.")
        .arg(assessmentTitle(shortTerm));
}

std::optional<double> optionalNumber(const kit::db::Field& f)
{
    return f.isNull() ? std::nullopt : std::optional<double>(f.asFloat());
}

std::optional<bool> optionalFlag(const kit::db::Field& f)
{
    return f.isNull() ? std::nullopt : std::optional<bool>(f.asBoolean());
}

QVariant stored(const std::optional<double>& v)
{
    return v ? QVariant(*v) : QVariant();
}

QVariant stored(const std::optional<QString>& v)
{
    return v ? QVariant(*v) : QVariant();
}

}  // namespace airborne
