/*
 * Shows notices, questions and file choosers as modal Qt boxes or, while a script is installed,
 * answers them from a queue without opening a window. The prompting functions of Dialogs first
 * describe themselves to scripted, directly or through notice, and build the real box only when it
 * returns false. ScriptedDialogs and RealDialogs swap the shared g_script pointer when constructed
 * and put the old value back when destroyed, so they must be destroyed in reverse order of
 * construction. The delete question has a hook of its own, tried before the standard question.
 */
#include "kit/forms/dialogs.h"

#include "kit/forms/opener.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

namespace kit::forms {
namespace {

// The script in force, or null when prompts go to real windows. It is not owned: the object it
// points to clears or replaces it in its own destructor.
ScriptedDialogs* g_script = nullptr;

void showBox(QMessageBox::Icon icon, const QString& text, const QString& title)
{
    QMessageBox box(icon, title, text, QMessageBox::Ok, ownerWindow());
    box.exec();
}

// Returns true when a script took the prompt, and only then is *a written; on false the caller
// must show the real box.
bool scripted(const Prompt& p, Answer* a, const Answer& fallback)
{
    if (!g_script)
        return false;
    *a = g_script->take(p, fallback);
    return true;
}

// The one-button notices, titled with the program's name unless told otherwise: a scripted test
// only records them.
void notice(PromptKind kind, QMessageBox::Icon icon, const QString& text, const QString& title = {})
{
    const QString shown = title.isEmpty() ? Dialogs::applicationTitle() : title;
    Answer a;
    if (scripted({kind, shown, text, {}, 0}, &a, Answer::button(1)))
        return;
    showBox(icon, text, shown);
}

}  // namespace

namespace {
// Function-local: the program's box installs itself while statics are being initialised.
RecordQuestion& deleteQuestion()
{
    static RecordQuestion ask;
    return ask;
}
}  // namespace

void setDeleteRecordQuestion(RecordQuestion ask)
{
    // Passing an empty function removes the installed box, and askDeleteRecord goes back to
    // askYesNo.
    deleteQuestion() = std::move(ask);
}

bool askDeleteRecord()
{
    const QString text = QStringLiteral("Usunąć rekord?");
    // An installed box is called directly, without consulting g_script here; only the askYesNo
    // branch is sure to reach a script.
    return deleteQuestion() ? deleteQuestion()(text) : Dialogs::askYesNo(text);
}

QString Dialogs::applicationTitle()
{
    return QStringLiteral("Veskarin");
}

void Dialogs::message(const QString& text)
{
    notice(PromptKind::Message, QMessageBox::NoIcon, text);
}

void Dialogs::information(const QString& text)
{
    notice(PromptKind::Information, QMessageBox::Information, text);
}

void Dialogs::warning(const QString& text)
{
    notice(PromptKind::Warning, QMessageBox::Warning, text);
}

void Dialogs::error(const QString& text, const QString& title)
{
    notice(PromptKind::Error, QMessageBox::Critical, text, title);
}

void Dialogs::errorWithHelp(const QString& text, int helpContext)
{
    Answer a;
    // The help context travels in the recorded prompt, where a test can check it.
    if (scripted({PromptKind::ErrorWithHelp, applicationTitle(), text, {"OK", "Help"}, helpContext}, &a,
                 Answer::button(1)))
        return;
    QMessageBox box(QMessageBox::Critical, applicationTitle(), text, QMessageBox::Ok | QMessageBox::Help,
                    ownerWindow());
    box.setDefaultButton(QMessageBox::Ok);
    box.exec();
}

bool Dialogs::askYesNo(const QString& text)
{
    Answer a;
    if (scripted({PromptKind::Question, applicationTitle(), text, {"Yes", "No"}, 0}, &a, Answer::no()))
        return a.result == 1;
    return QMessageBox::question(ownerWindow(), applicationTitle(), text, QMessageBox::Yes | QMessageBox::No) ==
           QMessageBox::Yes;
}

bool Dialogs::askWarningYesNo(const QString& text)
{
    Answer a;
    if (scripted({PromptKind::WarningYesNo, applicationTitle(), text, {"Yes", "No"}, 0}, &a, Answer::no()))
        return a.result == 1;
    return QMessageBox::warning(ownerWindow(), applicationTitle(), text, QMessageBox::Yes | QMessageBox::No) ==
           QMessageBox::Yes;
}

QString Dialogs::openFileName(const QString& caption, const QString& dir, const QString& filter)
{
    Answer a;
    // For file prompts the record's text field carries the starting directory or path, and its
    // buttons list carries the filter. The default Answer has an empty path, the same result as a
    // cancelled dialog.
    if (scripted({PromptKind::OpenFile, caption, dir, {filter}, 0}, &a, Answer{}))
        return a.path;
    return QFileDialog::getOpenFileName(ownerWindow(), caption, dir, filter);
}

QString Dialogs::saveFileName(const QString& caption, const QString& path, const QString& filter,
                              bool replaceWithoutAsking)
{
    Answer a;
    if (scripted({PromptKind::SaveFile, caption, path, {filter}, 0, replaceWithoutAsking}, &a, Answer{}))
        return a.path;
    return QFileDialog::getSaveFileName(
        ownerWindow(), caption, path, filter, nullptr,
        replaceWithoutAsking ? QFileDialog::DontConfirmOverwrite : QFileDialog::Options{});
}

QString Dialogs::folder(const QString& caption, const QString& dir)
{
    Answer a;
    if (scripted({PromptKind::Folder, caption, dir, {}, 0}, &a, Answer{}))
        return a.path;
    return QFileDialog::getExistingDirectory(ownerWindow(), caption, dir);
}

int Dialogs::custom(const Prompt& prompt, const std::function<int()>& show)
{
    Answer a;
    // The fallback is result 4, so callers of custom must be able to handle that value from a
    // script that has run out of answers.
    if (scripted(prompt, &a, Answer::button(4)))
        return a.result;
    return show();
}

// Remembers the script it displaces, so scripts can be nested: the inner one takes all prompts
// while it lives, and the outer one then carries on with its own queue.
ScriptedDialogs::ScriptedDialogs() : previous_(g_script)
{
    g_script = this;
}

ScriptedDialogs::~ScriptedDialogs()
{
    g_script = previous_;
}

// With the pointer null, scripted returns false and every prompt falls through to its real window.
RealDialogs::RealDialogs() : saved_(g_script)
{
    g_script = nullptr;
}

RealDialogs::~RealDialogs()
{
    g_script = saved_;
}

QStringList ScriptedDialogs::texts() const
{
    QStringList out;
    for (const auto& p : prompts_)
        out.append(p.text);
    return out;
}

// The prompt is recorded before anything else, so texts and prompts list even those left
// unanswered. Answers are used in the order pushed, and notices do not consume them: with one Yes
// queued, a warning followed by a question leaves the Yes for the question. A second question
// would then get its fallback, No, and raise unexpected_ to 1.
Answer ScriptedDialogs::take(const Prompt& prompt, const Answer& fallback)
{
    prompts_.push_back(prompt);
    // Plain notices need no answer: they have one button.
    const bool needsAnswer = prompt.kind == PromptKind::Custom || prompt.kind == PromptKind::Question ||
                             prompt.kind == PromptKind::WarningYesNo || prompt.kind == PromptKind::OpenFile ||
                             prompt.kind == PromptKind::SaveFile || prompt.kind == PromptKind::Folder;
    if (!needsAnswer)
        return fallback;
    if (answers_.empty()) {
        ++unexpected_;
        return fallback;
    }
    Answer a = std::move(answers_.front());
    answers_.pop_front();
    return a;
}

}  // namespace kit::forms
