#pragma once

#include <QObject>
#include <QString>

// The file-open dialog component of the main screen: set DialogTitle and Filter, call
// ShowOpen, then read FileName (empty when the user cancelled).
class CommonDialog1 : public QObject {
    Q_OBJECT
public:
    explicit CommonDialog1(QObject *owner);

    QString DialogTitle;
    QString Filter;
    QString FileName;

    void ShowOpen();
};
