/*
 * Builds and shows the about window: a dark blue banner with the program's name, a row with the
 * version and a date, and two publisher blocks. The constructor puts everything together once from
 * compile-time strings and the time stamp of the running executable, and nothing is refreshed
 * afterwards. ShowAbout opens the window through the shared pointer Form182, which the destructor
 * resets.
 */
#include "shell/about_window.h"

#include "kit/forms/opener.h"
#include "kit/text/numbers.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

// The header's extern declaration gives this const external linkage; without that include it would
// be private to this file. The "v " and the version are joined by the compiler, so the macro must
// be a string literal.
const QString WersjaProgramu = QStringLiteral("v " VESKARIN_VERSION);

namespace {

// A label whose click opens its address through the system's "open" action.
QLabel* linkLabel(const QString& str, const QUrl& address, QWidget* parent)
{
    // Both values go in with one arg call, which replaces the markers in a single pass. With
    // chained calls an encoded address holding "%2F" would have its "%2" taken for the second
    // marker.
    auto* l = new QLabel(QStringLiteral("<a href=\"%1\">%2</a>").arg(address.toString(), str.toHtmlEscaped()), parent);
    l->setTextFormat(Qt::RichText);
    // A label that opens links itself does not emit linkActivated, so this must stay false for the
    // handler below to run.
    l->setOpenExternalLinks(false);
    QObject::connect(l, &QLabel::linkActivated, [](const QString& link) { QDesktopServices::openUrl(QUrl(link)); });
    return l;
}

QWidget* publisherBlock(const QString& title, QWidget* parent)
{
    auto* block = new QWidget(parent);
    auto* v = new QVBoxLayout(block);
    auto* header = new QLabel(title, block);
    QFont f = header->font();
    f.setBold(true);
    header->setFont(f);
    v->addWidget(header);
    const QString name = QStringLiteral(VESKARIN_PUBLISHER);
    if (!name.isEmpty())
        v->addWidget(new QLabel(name, block));
    // Semicolons separate the address lines: "a; b;" gives two labels, "a" and "b", as the empty
    // last part is dropped and the space trimmed.
    for (const QString& line : QStringLiteral(VESKARIN_PUBLISHER_ADDRESS).split(';', Qt::SkipEmptyParts))
        v->addWidget(new QLabel(line.trimmed(), block));
    const QString email = QStringLiteral(VESKARIN_PUBLISHER_EMAIL);
    if (!email.isEmpty())
        v->addWidget(linkLabel(email, QUrl(QStringLiteral("mailto:") + email), block));
    // fromUserInput also accepts an address without a scheme and adds one; a plain QUrl would keep
    // it relative.
    const QString www = QStringLiteral(VESKARIN_PUBLISHER_WEB);
    if (!www.isEmpty())
        v->addWidget(linkLabel(www, QUrl::fromUserInput(www), block));
    return block;
}

}  // namespace

AboutWindow::AboutWindow(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("TForm182"));
    setWindowTitle(QStringLiteral("O programie."));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);

    auto* topRow = new QWidget(this);
    topRow->setAutoFillBackground(true);
    QPalette pg = topRow->palette();
    pg.setColor(QPalette::Window, QColor(0, 0, 128));
    topRow->setPalette(pg);
    auto* name = new QLabel(topRow);
    name->setTextFormat(Qt::RichText);
    // The name twice, the second copy 2 pixels up and to the left of the first: a shadow.
    name->setText(QStringLiteral("<span style=\"font-size:28pt; font-weight:bold; color:yellow;\">Veskarin</span>"));
    auto* shadow = new QLabel(QStringLiteral("Veskarin"), topRow);
    QFont fc = shadow->font();
    fc.setPointSize(28);
    fc.setBold(true);
    shadow->setFont(fc);
    shadow->setStyleSheet(QStringLiteral("color: #202020;"));
    auto* lines = new QLabel(QStringLiteral("Program wspomagający laboratoria\nbadań środowiska pracy"), topRow);
    lines->setStyleSheet(QStringLiteral("color: white;"));
    auto* vg = new QVBoxLayout(topRow);
    // The caption has no layout, so the moves below keep their positions, but it also needs a
    // fixed height of its own. The shadow is reparented before the name, which leaves the name on
    // top.
    auto* caption = new QWidget(topRow);
    caption->setFixedHeight(52);
    shadow->setParent(caption);
    name->setParent(caption);
    shadow->move(12, 6);
    name->move(10, 4);
    vg->addWidget(caption);
    vg->addWidget(lines);

    version_ = new QLabel(WersjaProgramu, this);
    // The date is the executable's last modification, so anything that changes the file's time
    // changes what is shown.
    const QDateTime changed = QFileInfo(QCoreApplication::applicationFilePath()).lastModified();
    data_ = new QLabel(kit::text::formatDate(changed.date()), this);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(8, 0, 0, 0);  // off the window's edge, or its first letter is cut
    row->addWidget(new QLabel(QStringLiteral("wersja:"), this));
    row->addWidget(version_);
    row->addStretch();
    row->addWidget(new QLabel(QStringLiteral("Data kompilacji:"), this));
    row->addWidget(data_);

    close_ = new QPushButton(QStringLiteral("&Zamknij"), this);
    connect(close_, &QPushButton::clicked, this, &QDialog::accept);
    auto* bottomRow = new QHBoxLayout;
    bottomRow->addStretch();
    bottomRow->addWidget(close_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 8, 8);
    layout->addWidget(topRow);
    layout->addLayout(row);
    layout->addWidget(publisherBlock(QStringLiteral("Wydawca"), this));
    layout->addWidget(publisherBlock(QStringLiteral("Uwagi dotyczące programu"), this));
    layout->addStretch();
    layout->addLayout(bottomRow);
    // The designed size, or what the lines need in the screen's font when that is more.
    setFixedSize(sizeHint().expandedTo(QSize(408, 560)));
}

AboutWindow::~AboutWindow()
{
    // Without this the global would point to a destroyed window; another instance leaves it
    // untouched.
    if (Form182 == this)
        Form182 = nullptr;
}

void ShowAbout()
{
    kit::forms::openModal(Form182);
}
