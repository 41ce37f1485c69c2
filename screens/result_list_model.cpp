#include "result_list_model.h"

#include "module1.h"
#include "spoken_rows.h"

#include <algorithm>

ResultListModel::ResultListModel(Kind rowKind, QObject *parent)
    : QAbstractListModel(parent)
    , kind(rowKind) {}

void ResultListModel::Clear() {
    beginResetModel();
    // The columns are let go as well, so the next lookup reuses the room of its own columns
    // rather than copying them away from this list.
    day.clear();
    month.clear();
    year.clear();
    text.clear();
    count = 0;
    endResetModel();
}

void ResultListModel::TakeLastLookup() {
    beginResetModel();
    day = Module1::RowDay;
    month = Module1::RowMonth;
    if (kind == Kind::Saints)
        text = Module1::RowText;
    else
        year = Module1::RowYear;
    count = Module1::RowCount;
    endResetModel();
}

int ResultListModel::WidestLine(const QFont &font) {
    advances.MeasureIn(font);
    if (kind == Kind::Years) {
        int widest = 0;
        for (int row = 0; row < count; ++row)
            widest = std::max(widest, advances.Of(Line(row)));
        return widest;
    }
    if (count == 0)
        return 0;
    int widestText = 0;
    for (int row = 1; row <= count; ++row)
        widestText = std::max(widestText, advances.Of(text.at(row)));
    // Digits are of one width in the screens' faces; a pair kerned at the blank only narrows.
    return advances.Of(QStringLiteral("00 00 ")) + widestText;
}

int ResultListModel::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : count;
}

QVariant ResultListModel::data(const QModelIndex &index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return Line(index.row());
    case Qt::AccessibleTextRole:
        return Spoken(index.row());
    default:
        return {};
    }
}

QString ResultListModel::Line(int row) const {
    const int element = row + 1;
    return kind == Kind::Saints
               ? Module1::SaintLine(day.at(element), month.at(element), text.at(element))
               : Module1::EasterLine(day.at(element), month.at(element), year.at(element));
}

QString ResultListModel::Spoken(int row) const {
    const int element = row + 1;
    return kind == Kind::Saints
               ? SpokenSaintLine(day.at(element), month.at(element), text.at(element))
               : SpokenEasterLine(day.at(element), month.at(element), year.at(element));
}
