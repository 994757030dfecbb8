/*
 * Replaces a typed full stop with a comma before the watched widget sees it, by swallowing the key
 * press and sending a new one.
 */
#include "kit/forms/number_keys.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

namespace kit::forms {

namespace {

class DecimalComma : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        return retypeDecimalPoint(watched, event) || QObject::eventFilter(watched, event);
    }
};

}  // namespace

bool typesDecimalPoint(const QEvent& event)
{
    if (event.type() != QEvent::KeyPress)
        return false;
    const auto& key = static_cast<const QKeyEvent&>(event);
    // Ctrl+. and Alt+. are commands, not typing.
    if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    // Compares the text produced, not the key code, so the main and keypad keys both count
    // whenever they yield a full stop.
    return key.text() == QLatin1String(".");
}

bool retypeDecimalPoint(QObject* receiver, QEvent* event)
{
    if (!receiver || !event || !typesDecimalPoint(*event))
        return false;
    const auto* point = static_cast<const QKeyEvent*>(event);
    QKeyEvent comma(QEvent::KeyPress, Qt::Key_Comma, point->modifiers(), QStringLiteral(","), point->isAutoRepeat());
    // The comma passes through the receiver's event filters again, but its text is no full stop,
    // so it is not retyped endlessly.
    QCoreApplication::sendEvent(receiver, &comma);
    event->accept();
    return true;
}

void typeDecimalComma(QWidget* editor)
{
    // Parenting the filter to the editor makes it die with that editor.
    if (editor)
        editor->installEventFilter(new DecimalComma(editor));
}

}  // namespace kit::forms
