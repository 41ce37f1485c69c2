#pragma once

#include "module1.h"

#include <QList>
#include <QStringList>
#include <functional>
#include <utility>

// Answers for the user: records every message and dialog, and returns a chosen file name.
struct RecordingPrompts : Module1::UserPrompts {
    QStringList messages;
    QList<std::pair<QString, QString>> dialogs; // title, filter
    QString chosenFile;                         // "" answers as a cancel
    std::function<void()> whileMessageShown;    // runs inside ShowMessage, as a modal box would
    std::function<void()> whileDialogShown;     // runs inside ChooseDatabaseFile
    QList<bool> busyNotices;                    // each ShowBusy, in order

    void ShowMessage(const QString &text) override {
        messages << text;
        if (whileMessageShown)
            whileMessageShown();
    }
    QString ChooseDatabaseFile(const QString &title, const QString &filter) override {
        dialogs.append({title, filter});
        if (whileDialogShown)
            whileDialogShown();
        return chosenFile;
    }
    void ShowBusy(bool busy) override { busyNotices << busy; }
};

// Answers nothing and says nothing: for benchmarks and long runs, where the no-match message
// is expected and only slows them.
struct SilentPrompts : Module1::UserPrompts {
    void ShowMessage(const QString &) override {}
    QString ChooseDatabaseFile(const QString &, const QString &) override { return {}; }
};

// Installs prompts for the life of a test and removes them after it.
class ScopedPrompts {
public:
    explicit ScopedPrompts(Module1::UserPrompts &prompts) { Module1::SetUserPrompts(&prompts); }
    ~ScopedPrompts() { Module1::SetUserPrompts(nullptr); }
    ScopedPrompts(const ScopedPrompts &) = delete;
    ScopedPrompts &operator=(const ScopedPrompts &) = delete;
};
