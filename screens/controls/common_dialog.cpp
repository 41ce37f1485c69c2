#include "common_dialog.h"

#include <QDir>
#include <QFileDialog>

CommonDialog1::CommonDialog1(QObject *owner)
    : QObject(owner) {
    setObjectName(QStringLiteral("CommonDialog1"));
}

void CommonDialog1::ShowOpen() {
    // Qt's own dialog, not the desktop's: it shows the bare filter text as its description and
    // behaves the same on every desktop.
    QFileDialog dialog(nullptr, DialogTitle, QDir::currentPath(), Filter);
    dialog.setObjectName(QStringLiteral("LocateDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    FileName = dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}
