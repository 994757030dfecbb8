/*
 * Builds the common part of the search dialogs: the text, the four field choices, the buttons and
 * a query object bound to the program's database. Clicks are passed to the derived dialog's
 * fieldChosen and search, while typing only clears searching_, which tells the derived search to
 * begin afresh.
 */
#include "core/search_dialog.h"

#include "core/data_module.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

SearchDialog::SearchDialog(const QString& name, const QString& title, const std::array<QString, 4>& fields,
                           QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(name);
    setWindowTitle(title);
    searchText_ = new QLineEdit(this);
    auto* group = new QGroupBox(QStringLiteral("Szukaj po:"), this);
    auto* grid = new QGridLayout(group);
    auto* buttons = new QButtonGroup(this);
    for (int i = 0; i < 4; ++i) {
        items_[i] = new QRadioButton(fields[size_t(i)], group);
        // The grid is filled column by column: fields 0 and 1 stand in the left column, 2 and 3 in
        // the right one (2 gives row 0, column 1).
        grid->addWidget(items_[i], i % 2, i / 2);
        // The button's id is its field index, which idClicked hands on to fieldChosen.
        buttons->addButton(items_[i], i);
    }
    // Checking by code does not emit idClicked, and a virtual call from this constructor would not
    // reach the derived class, so the derived dialog has to start field 0 itself.
    items_[0]->setChecked(true);
    find_ = new QPushButton(QStringLiteral("Znajdź"), this);
    close_ = new QPushButton(QStringLiteral("Zamknij"), this);
    connect(buttons, &QButtonGroup::idClicked, this, [this](int i) { fieldChosen(i); });
    connect(searchText_, &QLineEdit::textChanged, this, [this] { searching_ = false; });
    connect(find_, &QPushButton::clicked, this, [this] { search(); });
    // "Zamknij" ends the dialog as accepted, whereas Esc or the title bar's button rejects it.
    connect(close_, &QPushButton::clicked, this, &QDialog::accept);

    auto* v = new QVBoxLayout(this);
    v->addWidget(new QLabel(QStringLiteral("Wprowadź poszukiwany łańcuch znaków."), this));
    v->addWidget(new QLabel(QStringLiteral("Wielkość liter bez znaczenia."), this));
    v->addWidget(new QLabel(QStringLiteral(" nie musisz wprowadzać pełnego ciągu znaków."), this));
    v->addWidget(searchText_);
    v->addWidget(group);
    auto* bottomRow = new QHBoxLayout;
    bottomRow->addStretch();
    bottomRow->addWidget(find_);
    bottomRow->addWidget(close_);
    v->addLayout(bottomRow);
    setFixedSize(sizeHint());

    // DataModule4 is dereferenced here, so it must exist before a search dialog is built.
    SQLLista = std::make_unique<kit::db::Query>(DataModule4->Database1);
    SQLLista->setName(QStringLiteral("SQLLista"));
}
