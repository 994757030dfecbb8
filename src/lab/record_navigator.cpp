/*
 * Builds a navigator bound to the caller's data source that shows just the requested buttons, with
 * one shared set of Polish hints.
 */
#include "lab/record_navigator.h"

using kit::forms::NavigatorButton;

kit::forms::DbNavigator* RecordNavigator(kit::db::DataSource& source, const QList<NavigatorButton>& buttons,
                                         QWidget* parent)
{
    auto* n = new kit::forms::DbNavigator(parent);
    n->setObjectName(QStringLiteral("Nawigator"));
    n->setDataSource(&source);
    n->setVisibleButtons(buttons);
    const std::pair<NavigatorButton, const char*> hints[] = {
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
    // Hints are set for all nine listed buttons, including those left out of the visible set. The
    // table holds narrow strings, so they are decoded as UTF-8 to keep letters such as "ę" and "ń"
    // intact.
    for (const auto& [button, text] : hints)
        n->setHint(button, QString::fromUtf8(text));
    return n;
}
