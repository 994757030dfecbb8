/*
 * Drives a dataset from a row of ten tool buttons and greys out those whose action the dataset's
 * position or state rules out. A click goes to perform, which calls the dataset behind the link
 * and then updateButtons. Notices arriving through that same link also end in updateButtons, so
 * changes made elsewhere show here too. The button number is the shared key: NavigatorButton, the
 * looks table, buttons_ and the enabled flags must all keep one order.
 */
#include "kit/forms/db_navigator.h"

#include "kit/forms/bound_control.h"
#include "kit/forms/db_grid.h"
#include "kit/forms/dialogs.h"
#include "kit/forms/standard_icon.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QStyle>
#include <QToolButton>

namespace kit::forms {

using kit::db::DatasetState;

namespace {

struct ButtonLook {
    const char* themeIcon;
    QStyle::StandardPixmap fallback;
    const char* hint;
};

// Indexed by the NavigatorButton value, so a row moved here without the enum gives a button
// another one's icon and hint. The hints hold Polish letters and are therefore read as UTF-8, the
// icon names as Latin-1.
const ButtonLook looks[DbNavigator::buttonCount] = {
    {"go-first", QStyle::SP_MediaSkipBackward, "Pierwszy rekord"},
    {"go-previous", QStyle::SP_ArrowBack, "Poprzedni rekord"},
    {"go-next", QStyle::SP_ArrowForward, "Następny rekord"},
    {"go-last", QStyle::SP_MediaSkipForward, "Ostatni rekord"},
    {"list-add", QStyle::SP_FileDialogNewFolder, "Wstaw rekord powyżej"},
    {"list-remove", QStyle::SP_TrashIcon, "Usuń bieżący rekord"},
    {"document-edit", QStyle::SP_FileDialogDetailedView, "Edytuj bieżący rekord"},
    {"dialog-ok-apply", QStyle::SP_DialogApplyButton, "Zatwierdź zmiany w bieżącym rekordzie"},
    {"dialog-cancel", QStyle::SP_DialogCancelButton, "Cofnij zmiany w bieżącym rekordzie"},
    {"view-refresh", QStyle::SP_BrowserReload, "Odśwież dane"},
};

}  // namespace

// Turns four kinds of dataset notice into the same full recomputation, so no notice has to know
// which buttons it affects. The navigator owns the link, which is why a plain reference back is
// enough.
class DbNavigator::Link : public kit::db::DataLink {
public:
    explicit Link(DbNavigator& owner) : owner_(owner) {}
    void activeChanged() override { owner_.updateButtons(); }
    void dataSetChanged() override { owner_.updateButtons(); }
    void dataSetScrolled() override { owner_.updateButtons(); }
    void stateChanged() override { owner_.updateButtons(); }

private:
    DbNavigator& owner_;
};

DbNavigator::DbNavigator(QWidget* parent) : QWidget(parent), link_(std::make_unique<Link>(*this))
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    for (int i = 0; i < buttonCount; ++i) {
        auto* b = new QToolButton(this);
        // The second argument is used when the desktop's icon theme has no icon of that name.
        b->setIcon(QIcon::fromTheme(QString::fromLatin1(looks[i].themeIcon), standardIcon(style(), looks[i].fallback)));
        b->setToolTip(QString::fromUtf8(looks[i].hint));
        // Pressing a button must not take the focus from the edit being typed in.
        b->setFocusPolicy(Qt::NoFocus);
        const auto which = NavigatorButton(i);
        // The button is captured by value, because the loop counter is gone by the time a click
        // arrives.
        connect(b, &QToolButton::clicked, this, [this, which] { perform(which); });
        row->addWidget(b);
        // The array only points at the buttons; as child widgets they are deleted by Qt with the
        // navigator. updateButtons dereferences all ten entries, so it may run only once this loop
        // has finished.
        buttons_[size_t(i)] = b;
    }
    row->addStretch();
    updateButtons();
}

DbNavigator::~DbNavigator() = default;

void DbNavigator::setDataSource(kit::db::DataSource* source)
{
    link_->setDataSource(source);
    updateButtons();
}

kit::db::DataSource* DbNavigator::dataSource() const { return link_->dataSource(); }

// Only membership counts: the order of the list and duplicates in it change nothing, and an empty
// list hides every button.
void DbNavigator::setVisibleButtons(const QList<NavigatorButton>& buttons)
{
    for (int i = 0; i < buttonCount; ++i)
        buttons_[size_t(i)]->setVisible(buttons.contains(NavigatorButton(i)));
}

QToolButton* DbNavigator::button(NavigatorButton which) const { return buttons_[size_t(which)]; }

void DbNavigator::setHint(NavigatorButton which, const QString& hint) { button(which)->setToolTip(hint); }

// Works out every flag afresh from the dataset. Without an open dataset all ten are false. For a
// modifiable, non-empty dataset in neither Edit nor Insert state, with bof true and eof false,
// First and Prior are off, Next and Last on, Insert, Delete and Edit on, Post and Cancel off,
// Refresh on.
void DbNavigator::updateButtons()
{
    kit::db::Dataset* ds = link_->dataset();
    const bool active = ds && ds->isOpen();
    const bool editing = active && (ds->state() == DatasetState::Edit || ds->state() == DatasetState::Insert);
    const bool canModify = active && ds->canModify();
    const bool any = active && !ds->isEmpty();
    const bool up = any && !ds->bof();
    const bool down = any && !ds->eof();
    const bool enabled[buttonCount] = {
        up,
        up,
        down,
        down,
        canModify,
        canModify && any,
        canModify && !editing,
        canModify && editing,
        canModify && editing,
        active,
    };
    for (int i = 0; i < buttonCount; ++i)
        buttons_[size_t(i)]->setEnabled(enabled[i]);
}

void DbNavigator::perform(NavigatorButton which)
{
    kit::db::Dataset* ds = link_->dataset();
    if (!ds)
        return;
    try {
        switch (which) {
        case NavigatorButton::First: ds->first(); break;
        case NavigatorButton::Prior: ds->prior(); break;
        case NavigatorButton::Next: ds->next(); break;
        case NavigatorButton::Last: ds->last(); break;
        case NavigatorButton::Insert:
            if (appendOnInsert_)
                ds->append();
            else
                ds->insert();
            break;
        case NavigatorButton::Delete:
            if (!confirmDelete_ || askDeleteRecord())
                ds->remove();
            break;
        case NavigatorButton::Edit: ds->edit(); break;
        case NavigatorButton::Post: ds->post(); break;
        case NavigatorButton::Cancel: ds->cancel(); break;
        case NavigatorButton::Refresh: ds->refresh(); break;
        }
    } catch (const std::exception& e) {
        // The failed action may still have moved the dataset or changed its state, so the buttons
        // are recomputed; the return skips both the focus change and the clicked signal.
        reportError(e);
        updateButtons();
        return;
    }
    // Moves that end where they were send no notice; the bof/eof flags may still have changed.
    updateButtons();
    // The new row's typing goes into the grid of the window that shows it.
    if (which == NavigatorButton::Insert && ds->state() == DatasetState::Insert)
        for (DbGrid* grid : window()->findChildren<DbGrid*>())
            if (grid->dataSource() == link_->dataSource() && !grid->isReadOnly() && grid->isVisible()) {
                // Focus can rest in one place only, so the search ends at the first visible,
                // editable grid that shares this data source.
                grid->focusFirstEditableCell();
                break;
            }
    emit clicked(which);
}

}  // namespace kit::forms
