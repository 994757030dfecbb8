// The record navigator of the laboratory's windows: the buttons asked for, with the hints every
// one of them shows.
#pragma once

#include "kit/forms/db_navigator.h"

#include <QList>

kit::forms::DbNavigator* RecordNavigator(kit::db::DataSource& source, const QList<kit::forms::NavigatorButton>& buttons,
                                         QWidget* parent);
