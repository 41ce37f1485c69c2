#include "jet_writer.h"

#include "code_pages.h"

#include <QFile>
#include <QtEndian>
#include <cstring>
#include <stdexcept>

namespace JetWriter {
namespace {

struct Layout {
    int pageSize;
    int versionCode;
    int maskedHeaderLength;
    int sortOrderOffset;
    int rowCountOffset;   // on a data page
    int tableBlockLength; // table definition fields before the column entries
    int columnEntryLength;
    int usageMapLength;  // the length real files give a table's usage map
    int columnCountSize; // in a row, and the size of each trailer offset
    int nameLengthSize;
};

constexpr Layout Jet3Layout{2048, 0, 126, 0x3a, 8, 43, 18, 128, 1, 1};
constexpr Layout Jet4Layout{4096, 1, 128, 0x6e, 12, 63, 25, 64, 2, 2};

const Layout &LayoutOf(Format format) {
    return format == Format::Jet3 ? Jet3Layout : Jet4Layout;
}

[[noreturn]] void Fail(const QString &what) {
    throw std::runtime_error("Jet writer: " + what.toStdString());
}

void Put8(QByteArray &buffer, int offset, unsigned value) {
    buffer[offset] = char(value & 0xff);
}
void Put16(QByteArray &buffer, int offset, unsigned value) {
    qToLittleEndian<quint16>(quint16(value), buffer.data() + offset);
}
void Put32(QByteArray &buffer, int offset, quint32 value) {
    qToLittleEndian<quint32>(value, buffer.data() + offset);
}
void Append16(QByteArray &buffer, unsigned value) {
    buffer.append(char(value & 0xff)).append(char((value >> 8) & 0xff));
}
void Append32(QByteArray &buffer, quint32 value) {
    Append16(buffer, value & 0xffff);
    Append16(buffer, value >> 16);
}

// The header's masked fields are stored XORed with this RC4 key stream, so readers find a
// clear text of zero (no encryption key, no password) where the plain bytes are zero.
void MaskWithRc4(QByteArray &buffer, int offset, int length) {
    static const unsigned char key[] = {0xc7, 0xda, 0x39, 0x6b};
    unsigned char state[256];
    for (int i = 0; i < 256; ++i)
        state[i] = static_cast<unsigned char>(i);
    for (int i = 0, j = 0; i < 256; ++i) {
        j = (j + state[i] + key[i % 4]) & 0xff;
        std::swap(state[i], state[j]);
    }
    for (int n = 0, i = 0, j = 0; n < length; ++n) {
        i = (i + 1) & 0xff;
        j = (j + state[i]) & 0xff;
        std::swap(state[i], state[j]);
        buffer[offset + n] = char(buffer[offset + n] ^ state[(state[i] + state[j]) & 0xff]);
    }
}

QByteArray EncodeInCodePage(const QString &text, quint16 codePage) {
    const std::optional<QByteArray> bytes = CodePages::Encode(text, codePage);
    if (!bytes)
        Fail(QString("\"%1\" cannot be written in code page %2").arg(text).arg(codePage));
    return *bytes;
}

QByteArray Ucs2(const QString &text) {
    QByteArray bytes;
    for (const QChar c : text)
        Append16(bytes, c.unicode());
    return bytes;
}

// Jet 4's compressed form: after the FF FE mark, a 0x00 byte switches between one byte per
// character (high byte zero) and two. It cannot hold a character whose low byte is zero, and is
// only used where it is shorter.
QByteArray CompressedUnicode(const QString &text) {
    QByteArray bytes("\xff\xfe", 2);
    bool oneByte = true;
    for (const QChar c : text) {
        const ushort code = c.unicode();
        if ((code & 0xff) == 0)
            return {};
        const bool fits = code < 0x100;
        if (fits != oneByte) {
            bytes.append('\0');
            oneByte = fits;
        }
        if (oneByte)
            bytes.append(char(code));
        else
            Append16(bytes, code);
    }
    return bytes;
}

QByteArray EncodeText(const QString &text, const Database &database) {
    if (database.format == Format::Jet3)
        return EncodeInCodePage(text, database.codePage);
    const QByteArray plain = Ucs2(text);
    const QByteArray compressed = CompressedUnicode(text);
    return !compressed.isEmpty() && compressed.size() < plain.size() ? compressed : plain;
}

int FixedSize(ColumnType type) {
    switch (type) {
    case ColumnType::Byte:
        return 1;
    case ColumnType::Integer:
        return 2;
    case ColumnType::Long:
        return 4;
    case ColumnType::Double:
        return 8;
    case ColumnType::Text:
    case ColumnType::LongBinary:
    case ColumnType::Memo:
        return 0;
    }
    return 0;
}

bool IsFixed(ColumnType type) {
    return FixedSize(type) > 0;
}

QByteArray FixedValue(ColumnType type, const QVariant &value) {
    QByteArray bytes(FixedSize(type), '\0');
    if (value.isNull())
        return bytes;
    if (type == ColumnType::Double) {
        qToLittleEndian<double>(value.toDouble(), bytes.data());
        return bytes;
    }
    const qint64 number = value.toLongLong();
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = char((number >> (8 * i)) & 0xff);
    return bytes;
}

struct ColumnPlace {
    int fixedOffset = 0; // from the end of the row's column count
    int variableIndex = 0;
};

QList<ColumnPlace> PlaceColumns(const Table &table) {
    QList<ColumnPlace> places;
    int fixedOffset = 0;
    int variableIndex = 0;
    for (const Column &column : table.columns) {
        ColumnPlace place;
        if (IsFixed(column.type)) {
            place.fixedOffset = fixedOffset;
            fixedOffset += FixedSize(column.type);
        } else {
            place.variableIndex = variableIndex++;
        }
        places.append(place);
    }
    return places;
}

int VariableColumnCount(const Table &table) {
    int count = 0;
    for (const Column &column : table.columns)
        count += IsFixed(column.type) ? 0 : 1;
    return count;
}

QByteArray NullMask(const Table &table, const Row &row) {
    QByteArray mask((table.columns.size() + 7) / 8, '\0');
    for (int i = 0; i < table.columns.size(); ++i)
        if (i < row.values.size() && !row.values[i].isNull())
            mask[i / 8] = char(mask[i / 8] | (1 << (i % 8)));
    return mask;
}

// Jet 3 keeps one byte per trailer offset; a jump table names, for each 256-byte boundary, the
// first offset entry at or past it (0xff when none is). The row's length decides how many
// boundaries there are, and the jump table is part of that length.
QByteArray Jet3Trailer(const QList<int> &offsets, int lengthBeforeTrailer, int maskSize) {
    const int variableCount = int(offsets.size()) - 1;
    int jumps = 0;
    for (;;) {
        const int length = lengthBeforeTrailer + int(offsets.size()) + jumps + 1 + maskSize;
        const int needed = (length - 1) / 256;
        if (needed == jumps)
            break;
        jumps = needed;
    }
    QByteArray trailer;
    for (int i = variableCount; i >= 0; --i)
        trailer.append(char(offsets[i] & 0xff));
    for (int boundary = jumps; boundary >= 1; --boundary) {
        int first = 0xff;
        for (int i = 0; i <= variableCount; ++i)
            if (offsets[i] >= 256 * boundary) {
                first = i;
                break;
            }
        trailer.append(char(first));
    }
    trailer.append(char(variableCount));
    return trailer;
}

QByteArray Jet4Trailer(const QList<int> &offsets) {
    QByteArray trailer;
    for (int i = int(offsets.size()) - 1; i >= 0; --i)
        Append16(trailer, offsets[i]);
    Append16(trailer, offsets.size() - 1);
    return trailer;
}

// A long value held in the row itself: its length with the inline flag (0x80 in the fourth
// byte), eight bytes that would point to long value pages, then the bytes.
QByteArray InlineLongValue(const QByteArray &value) {
    QByteArray bytes;
    Append32(bytes, quint32(value.size()) | 0x80000000u);
    bytes.append(8, '\0');
    return bytes + value;
}

QByteArray EncodeRow(const Table &table, const Row &row, const Database &database) {
    const Layout &layout = LayoutOf(database.format);
    QByteArray bytes;
    if (layout.columnCountSize == 1)
        bytes.append(char(table.columns.size()));
    else
        Append16(bytes, table.columns.size());
    for (int i = 0; i < table.columns.size(); ++i)
        if (IsFixed(table.columns[i].type))
            bytes.append(FixedValue(table.columns[i].type, row.values.value(i)));
    const QByteArray mask = NullMask(table, row);
    if (VariableColumnCount(table) == 0)
        return bytes + mask;
    QList<int> offsets;
    for (int i = 0; i < table.columns.size(); ++i) {
        if (IsFixed(table.columns[i].type))
            continue;
        offsets.append(int(bytes.size()));
        const QVariant value = row.values.value(i);
        if (value.isNull())
            continue;
        if (table.columns[i].type == ColumnType::Text)
            bytes.append(EncodeText(value.toString(), database));
        else
            bytes.append(InlineLongValue(value.toByteArray()));
    }
    offsets.append(int(bytes.size()));
    if (database.format == Format::Jet3)
        return bytes + Jet3Trailer(offsets, int(bytes.size()), int(mask.size())) + mask;
    return bytes + Jet4Trailer(offsets) + mask;
}

struct EncodedRow {
    QByteArray bytes;
    bool deleted = false;
};

QList<QList<EncodedRow>> PackIntoPages(const QList<EncodedRow> &rows, const Layout &layout) {
    QList<QList<EncodedRow>> pages{QList<EncodedRow>{}};
    int used = layout.rowCountOffset + 2;
    for (const EncodedRow &row : rows) {
        const int needed = int(row.bytes.size()) + 2;
        if (layout.rowCountOffset + 2 + needed > layout.pageSize)
            Fail(QString("a row of %1 bytes does not fit a page").arg(row.bytes.size()));
        if (used + needed > layout.pageSize) {
            pages.append(QList<EncodedRow>{});
            used = layout.rowCountOffset + 2;
        }
        pages.last().append(row);
        used += needed;
    }
    return pages;
}

QByteArray DataPage(const QList<EncodedRow> &rows, quint32 ownerPage, const Layout &layout) {
    QByteArray page(layout.pageSize, '\0');
    Put8(page, 0, 0x01);
    Put8(page, 1, 0x01);
    Put32(page, 4, ownerPage);
    Put16(page, layout.rowCountOffset, rows.size());
    int end = layout.pageSize;
    for (int i = 0; i < rows.size(); ++i) {
        const int start = end - int(rows[i].bytes.size());
        std::memcpy(page.data() + start, rows[i].bytes.constData(), size_t(rows[i].bytes.size()));
        Put16(page, layout.rowCountOffset + 2 + 2 * i, start | (rows[i].deleted ? 0x8000 : 0));
        end = start;
    }
    Put16(page, 2, end - (layout.rowCountOffset + 2 + 2 * int(rows.size())));
    return page;
}

// A type 0 usage map: the first page it covers, then one bit per page.
QByteArray UsageMap(int firstPage, int pageCount, const Layout &layout) {
    const int length = qMax(layout.usageMapLength, 5 + (pageCount + 7) / 8);
    QByteArray map(length, '\0');
    Put32(map, 1, quint32(firstPage));
    for (int i = 0; i < pageCount; ++i)
        map[5 + i / 8] = char(map[5 + i / 8] | (1 << (i % 8)));
    return map;
}

QByteArray EncodeName(const QString &name, const Database &database) {
    const Layout &layout = LayoutOf(database.format);
    const QByteArray bytes =
        database.format == Format::Jet3 ? EncodeInCodePage(name, database.codePage) : Ucs2(name);
    QByteArray entry;
    if (layout.nameLengthSize == 1)
        entry.append(char(bytes.size()));
    else
        Append16(entry, bytes.size());
    return entry + bytes;
}

QByteArray ColumnEntry(const Column &column, int number, const ColumnPlace &place,
                       const Database &database) {
    const bool jet3 = database.format == Format::Jet3;
    const Layout &layout = LayoutOf(database.format);
    QByteArray entry(layout.columnEntryLength, '\0');
    const bool fixed = IsFixed(column.type);
    const int textSize = jet3 ? 255 : 510; // 255 characters
    const int size =
        fixed ? FixedSize(column.type) : (column.type == ColumnType::Text ? textSize : 0);
    Put8(entry, 0, quint8(column.type));
    const int at = jet3 ? 1 : 5; // Jet 4 puts four unknown bytes after the type
    Put16(entry, at, number);
    Put16(entry, at + 2, fixed ? 0 : place.variableIndex);
    Put16(entry, at + 4, number);
    if (column.type == ColumnType::Text) {
        Put16(entry, at + 6, 0x409); // General sort order
        if (jet3)
            Put16(entry, at + 8, database.codePage);
    }
    const int flagsAt = jet3 ? 13 : 15;
    Put8(entry, flagsAt, fixed ? 0x03 : 0x02);
    if (!jet3 && column.type == ColumnType::Text)
        Put8(entry, 16, 0x01); // compressed unicode allowed
    Put16(entry, jet3 ? 14 : 21, fixed ? place.fixedOffset : 0);
    Put16(entry, jet3 ? 16 : 23, size);
    return entry;
}

QByteArray DefinitionPage(const Table &table, bool system, int liveRows, quint32 usedMap,
                          quint32 freeMap, const Database &database) {
    const bool jet3 = database.format == Format::Jet3;
    const Layout &layout = LayoutOf(database.format);
    QByteArray block(layout.tableBlockLength, '\0');
    Put8(block, 0, 0x02);
    Put8(block, 1, 0x01);
    if (jet3) {
        Put8(block, 2, 'V');
        Put8(block, 3, 'C');
    }
    const int counts = jet3 ? 12 : 16;
    Put32(block, counts, quint32(liveRows));
    const int typeAt = jet3 ? 20 : 40;
    Put8(block, typeAt, system ? 0x53 : 0x4e);
    Put16(block, typeAt + 1, table.columns.size());
    Put16(block, typeAt + 3, VariableColumnCount(table));
    Put16(block, typeAt + 5, table.columns.size());
    Put32(block, typeAt + 15, usedMap);
    Put32(block, typeAt + 19, freeMap);
    const QList<ColumnPlace> places = PlaceColumns(table);
    for (int i = 0; i < table.columns.size(); ++i)
        block.append(ColumnEntry(table.columns[i], i, places[i], database));
    for (const Column &column : table.columns)
        block.append(EncodeName(column.name, database));
    Append16(block, 0xffff); // no per-column usage maps follow
    if (block.size() > layout.pageSize)
        Fail("table " + table.name + " has too many columns for one definition page");
    Put32(block, 8, quint32(block.size() - 8));
    if (!jet3)
        Put16(block, 2, layout.pageSize - int(block.size()) - 8);
    return block.leftJustified(layout.pageSize, '\0');
}

QByteArray HeaderPage(const Database &database) {
    const Layout &layout = LayoutOf(database.format);
    QByteArray page(layout.pageSize, '\0');
    Put8(page, 1, 0x01);
    std::memcpy(page.data() + 4, "Standard Jet DB", 15);
    Put32(page, 0x14, quint32(layout.versionCode));
    Put16(page, 0x3c, database.codePage);
    Put16(page, layout.sortOrderOffset, 0x409);
    MaskWithRc4(page, 0x18, layout.maskedHeaderLength);
    return page;
}

Table Catalog(const Database &database) {
    Table catalog{"MSysObjects",
                  {{"Id", ColumnType::Long},
                   {"ParentId", ColumnType::Long},
                   {"Name", ColumnType::Text},
                   {"Type", ColumnType::Integer},
                   {"Flags", ColumnType::Long},
                   {"LvProp", ColumnType::LongBinary}},
                  {}};
    constexpr qint64 tablesContainer = 0x0f000001;
    constexpr qint64 systemFlags = 0x80000002;
    catalog.rows.append({{2, tablesContainer, "MSysObjects", 1, systemFlags, QVariant()}});
    for (const Table &table : database.tables) {
        const QVariant properties = table.properties.isEmpty() ? QVariant() : table.properties;
        catalog.rows.append({{0, tablesContainer, table.name, 1, 0, properties}});
    }
    return catalog;
}

struct PlannedTable {
    Table table;
    bool system = false;
    int definitionPage = 0;
    int firstDataPage = 0;
    QList<QList<EncodedRow>> pages;
};

QList<EncodedRow> EncodeRows(const Table &table, const Database &database) {
    QList<EncodedRow> rows;
    for (const Row &row : table.rows)
        rows.append({EncodeRow(table, row, database), row.deleted});
    return rows;
}

int LiveRows(const Table &table) {
    int count = 0;
    for (const Row &row : table.rows)
        count += row.deleted ? 0 : 1;
    return count;
}

// Page 0 is the header, page 1 holds the usage maps, page 2 is the catalog's definition (where
// every reader looks for it); each table's data pages follow its definition page.
QList<PlannedTable> Plan(const Database &database) {
    const Layout &layout = LayoutOf(database.format);
    QList<PlannedTable> planned;
    planned.append({Catalog(database), true, 2, 0, {}});
    for (const Table &table : database.tables)
        planned.append({table, false, 0, 0, {}});
    int next = 2;
    for (PlannedTable &entry : planned) {
        entry.pages = PackIntoPages(EncodeRows(entry.table, database), layout);
        entry.definitionPage = next;
        entry.firstDataPage = next + 1;
        next = entry.firstDataPage + int(entry.pages.size());
    }
    for (int i = 1; i < planned.size(); ++i)
        planned[0].table.rows[i].values[0] = planned[i].definitionPage;
    planned[0].pages = PackIntoPages(EncodeRows(planned[0].table, database), layout);
    return planned;
}

QList<EncodedRow> MapRows(const QList<PlannedTable> &planned, const Layout &layout) {
    QList<EncodedRow> rows;
    for (const PlannedTable &entry : planned) {
        rows.append({UsageMap(entry.firstDataPage, int(entry.pages.size()), layout), false});
        rows.append({UsageMap(entry.firstDataPage, 0, layout), false});
    }
    return rows;
}

} // namespace

QByteArray Write(const Database &database) {
    const Layout &layout = LayoutOf(database.format);
    const QList<PlannedTable> planned = Plan(database);
    const QList<QList<EncodedRow>> mapPages = PackIntoPages(MapRows(planned, layout), layout);
    if (mapPages.size() != 1)
        Fail("the usage maps do not fit one page");
    QByteArray file = HeaderPage(database);
    file += DataPage(mapPages[0], 0, layout);
    for (int i = 0; i < planned.size(); ++i) {
        const PlannedTable &entry = planned[i];
        const quint32 usedMap = (1u << 8) | quint32(2 * i);
        file += DefinitionPage(entry.table, entry.system, LiveRows(entry.table), usedMap,
                               usedMap + 1, database);
        for (const QList<EncodedRow> &rows : entry.pages)
            file += DataPage(rows, quint32(entry.definitionPage), layout);
    }
    return file;
}

void WriteFile(const QString &path, const Database &database) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(Write(database)) < 0 ||
        !file.flush())
        Fail("cannot write " + path + ": " + file.errorString());
}

Database CalendarDatabase(const CalendarFixture &fixture, Format format, quint16 codePage) {
    const auto rows = [](const QList<FixtureRow> &fixtureRows) {
        QList<Row> result;
        for (const FixtureRow &row : fixtureRows)
            result.append({{row.first, row.second, row.third}});
        return result;
    };
    const QList<Column> dates{{"Day", ColumnType::Integer}, {"Month", ColumnType::Integer}};
    Database database{format, codePage, {}};
    database.tables.append(
        {"SAINT", dates + QList<Column>{{"sText", ColumnType::Text}}, rows(fixture.saint)});
    database.tables.append(
        {"EASTER", dates + QList<Column>{{"Year", ColumnType::Integer}}, rows(fixture.easter)});
    database.tables.append(
        {"WEASTER", dates + QList<Column>{{"Year", ColumnType::Integer}}, rows(fixture.weaster)});
    return database;
}

} // namespace JetWriter
