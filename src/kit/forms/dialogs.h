// The one service through which every message box, question and file dialog of the program
// is shown, so that tests answer them in advance and never wait for a person.
#pragma once

#include <QString>
#include <QStringList>
#include <deque>
#include <functional>

class QWidget;

namespace kit::forms {

enum class PromptKind {
    Message,       // the plain one-button notice
    Information,
    Warning,
    Error,         // the standard error box / error dialog
    ErrorWithHelp, // error dialog with "OK" and "Help"
    Question,      // standard Yes/No question
    WarningYesNo,  // warning dialog with Yes/No
    Custom,        // the program's own modal boxes (MessageWindow and the like)
    OpenFile,
    SaveFile,
    Folder,
};

struct Prompt {
    PromptKind kind = PromptKind::Message;
    QString title;
    QString text;
    QStringList buttons;  // captions where the kind has its own
    int helpContext = 0;
    bool replaceWithoutAsking = false;  // a save dialog that picks an existing file asks nothing
};

// What a scripted answer can be: a button number/result (custom boxes), Yes/No, or a path.
struct Answer {
    int result = 0;      // for Custom: the box's result; for questions: 1 = Yes, 0 = No
    QString path;        // for file dialogs; empty means cancelled
    static Answer yes() { return {1, {}}; }
    static Answer no() { return {0, {}}; }
    static Answer button(int r) { return {r, {}}; }
    static Answer file(QString p) { return {1, std::move(p)}; }
};

class Dialogs {
public:
    static QString applicationTitle();  // "Veskarin"

    static void message(const QString& text);
    static void information(const QString& text);
    static void warning(const QString& text);
    static void error(const QString& text, const QString& title = {});  // empty title: the program's
    static void errorWithHelp(const QString& text, int helpContext);
    static bool askYesNo(const QString& text);          // question icon
    static bool askWarningYesNo(const QString& text);   // warning icon
    static QString openFileName(const QString& caption, const QString& dir, const QString& filter);
    static QString saveFileName(const QString& caption, const QString& path, const QString& filter,
                                bool replaceWithoutAsking = false);
    static QString folder(const QString& caption, const QString& dir);
    // The program's own modal boxes: `show` runs the real window and returns its result.
    static int custom(const Prompt& prompt, const std::function<int()>& show);
};

// The question before a grid or a navigator deletes a record, "Usunąć rekord?": through the box
// the program installs for it (its own message box), else as askYesNo. True deletes.
using RecordQuestion = std::function<bool(const QString& text)>;
void setDeleteRecordQuestion(RecordQuestion ask);
bool askDeleteRecord();

// Installed by a test: every prompt is recorded and answered from the script instead of shown.
// A prompt with no scripted answer left is recorded as unexpected and answered with the
// default (No / cancelled / 4 "closed").
class ScriptedDialogs {
public:
    ScriptedDialogs();
    ~ScriptedDialogs();
    ScriptedDialogs(const ScriptedDialogs&) = delete;
    ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

    void push(Answer answer) { answers_.push_back(std::move(answer)); }
    const std::vector<Prompt>& prompts() const { return prompts_; }
    QStringList texts() const;
    int unexpected() const { return unexpected_; }
    int pending() const { return static_cast<int>(answers_.size()); }
    void clear() { prompts_.clear(); }

    Answer take(const Prompt& prompt, const Answer& fallback);

private:
    std::deque<Answer> answers_;
    std::vector<Prompt> prompts_;
    int unexpected_ = 0;
    ScriptedDialogs* previous_ = nullptr;
};

// For a test that drives the program's own boxes itself (through the modal runner): while it
// lives, prompts reach the real windows again, past any script.
class RealDialogs {
public:
    RealDialogs();
    ~RealDialogs();
    RealDialogs(const RealDialogs&) = delete;
    RealDialogs& operator=(const RealDialogs&) = delete;

private:
    ScriptedDialogs* saved_;
};

}  // namespace kit::forms
