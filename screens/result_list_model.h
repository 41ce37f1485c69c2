#pragma once

#include "text_advances.h"

#include <QAbstractListModel>
#include <QFont>
#include <QList>
#include <QStringList>

// The rows of a screen's last lookup, as the list shows them. It keeps the result columns as its
// lookup left them, since the next lookup on any screen overwrites them, and makes a row's line
// (its display text and tooltip) and its spoken words only when a view asks for that row.
class ResultListModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum class Kind { Saints, Years };

    ResultListModel(Kind kind, QObject *parent);

    // No rows, so that a lookup that fails or finds nothing leaves the list empty.
    void Clear();
    // Rows 1 to RowCount of the lookup that has just run, of this model's kind.
    void TakeLastLookup();

    // The advance in the font of the widest line, measured without making the lines: every line
    // of a saint lookup is its row's text after a date of fixed width. Texts measured in the
    // font before are not measured again.
    int WidestLine(const QFont &font);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;

private:
    QString Line(int row) const;
    QString Spoken(int row) const;

    Kind kind;
    // Row i of the list is element i + 1, as in the result columns.
    QList<qint16> day, month, year;
    QStringList text;
    int count = 0;
    TextAdvances advances;
};
