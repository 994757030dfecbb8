// The base of every error the program raises with a message for the user (in Polish).
#pragma once

#include <QString>
#include <exception>
#include <string>

namespace kit {

class Error : public std::exception {
public:
    explicit Error(QString message) : message_(std::move(message)), utf8_(message_.toStdString()) {}
    const QString& message() const noexcept { return message_; }
    const char* what() const noexcept override { return utf8_.c_str(); }

private:
    QString message_;
    std::string utf8_;
};

// The message of any error: a program error's own, else the library's text.
inline QString messageOf(const std::exception& e)
{
    if (const auto* err = dynamic_cast<const Error*>(&e))
        return err->message();
    return QString::fromUtf8(e.what());
}

}  // namespace kit
