#include "lab/record_navigator.h"

using kit::forms::NavigatorButton;

kit::forms::DbNavigator* RecordNavigator(kit::db::DataSource& zrodlo, const QList<NavigatorButton>& przyciski,
                                           QWidget* parent)
{
    auto* n = new kit::forms::DbNavigator(parent);
    n->setObjectName(QStringLiteral("Nawigator"));
    n->setDataSource(&zrodlo);
    n->setVisibleButtons(przyciski);
    const std::pair<NavigatorButton, const char*> podpowiedzi[] = {
        {NavigatorButton::First, "Pierwszy rekord"},
        {NavigatorButton::Prior, "Poprzedni rekord"},
        {NavigatorButton::Next, "Następny rekord"},
        {NavigatorButton::Last, "Ostatni rekord"},
        {NavigatorButton::Insert, "Wstaw rekord powyżej"},
        {NavigatorButton::Delete, "Usuń bieżący rekord"},
        {NavigatorButton::Edit, "Edytuj bieżący rekord"},
        {NavigatorButton::Post, "Zatwierdź zmiany w bieżącym rekordzie"},
        {NavigatorButton::Cancel, "Cofnij zmiany w bieżącym rekordzie"},
    };
    for (const auto& [przycisk, tekst] : podpowiedzi)
        n->setHint(przycisk, QString::fromUtf8(tekst));
    return n;
}
