// Typing a number as a person does: the decimal point, from the main keys or the keypad, is the
// program's decimal comma. Every control and key filter that takes a typed number goes through
// here, so that "198.5" is never stored as 1985 because a filter dropped the point.
#pragma once

class QEvent;
class QObject;
class QWidget;

namespace kit::forms {

// True when `event` is a key press typing the decimal point.
bool typesDecimalPoint(const QEvent& event);

// A decimal point typed at `receiver` reaches it as the comma, through its key filters again;
// true when `event` was one (it is then used up).
bool retypeDecimalPoint(QObject* receiver, QEvent* event);

// Every decimal point typed into `editor` arrives there as the comma.
void typeDecimalComma(QWidget* editor);

}  // namespace kit::forms
