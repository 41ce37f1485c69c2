#include "table_export.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

// Jet marks a deleted row with 0x8000 in its row-offset word and a row moved to another page
// with 0x4000 (its place then holds a pointer). libmdb reads these two flags the other way round.
constexpr unsigned DeletedRow = 0x8000;
constexpr unsigned MovedRow = 0x4000;
constexpr unsigned OffsetMask = 0x1fff;

unsigned Word16(const unsigned char *at) {
    return unsigned(at[0]) | unsigned(at[1]) << 8;
}

std::uint32_t Word32(const unsigned char *at) {
    return Word16(at) | std::uint32_t(Word16(at + 2)) << 16;
}

std::optional<JetStream::ValueKind> KindOf(int columnType) {
    switch (columnType) {
    case MDB_BYTE:
    case MDB_INT:
    case MDB_LONGINT:
        return JetStream::ValueKind::Integer;
    case MDB_FLOAT:
    case MDB_DOUBLE:
        return JetStream::ValueKind::Real;
    case MDB_TEXT:
        return JetStream::ValueKind::Text;
    default:
        return std::nullopt;
    }
}

bool IsCalendarColumn(const char *name) {
    for (const char *calendarColumn : {"Day", "Month", "Year", "sText"})
        if (g_ascii_strcasecmp(name, calendarColumn) == 0)
            return true;
    return false;
}

std::string TypeName(int columnType) {
    switch (columnType) {
    case MDB_MEMO:
        return "Memo";
    case MDB_OLE:
        return "OLE object";
    case MDB_BOOL:
        return "Yes/No";
    case MDB_MONEY:
        return "Currency";
    case MDB_DATETIME:
        return "Date/Time";
    default:
        return "code " + std::to_string(columnType);
    }
}

struct TableDeleter {
    void operator()(MdbTableDef *table) const { mdb_free_tabledef(table); }
};
using TablePointer = std::unique_ptr<MdbTableDef, TableDeleter>;

struct ExportedColumn {
    int index; // in table->columns
    MdbColumn *column;
    JetStream::ValueKind kind;
};

class TableExporter {
public:
    TableExporter(MdbCatalogEntry *catalogEntry, StreamWriter &stream)
        : entry(catalogEntry)
        , mdb(catalogEntry->mdb)
        , out(stream) {}

    void Run() {
        table.reset(mdb_read_table(entry));
        if (!table || !mdb_read_columns(table.get()))
            Fail("its definition cannot be read");
        CheckUsageMap();
        RequireMappedPagesInFile();
        DeclareColumns();
        fields.resize(table->num_cols);
        for (std::uint32_t page = NextPage(0); page != 0; page = NextPage(page))
            ExportPage(page);
    }

private:
    [[noreturn]] void Fail(const std::string &why) const {
        throw ReadFailure("table " + std::string(entry->object_name) + ": " + why);
    }

    // libmdb walks off the end of a map shorter than its header, and of an unknown map type.
    void CheckUsageMap() const {
        const bool complete =
            table->usage_map && table->map_sz >= 1 &&
            ((table->usage_map[0] == 0 && table->map_sz >= 5) || table->usage_map[0] == 1);
        if (!complete)
            Fail("its page usage map is damaged");
    }

    // Each column has its own bytes in a row: its own place among the fixed-length values, or its
    // own slot among the variable-length ones. A definition in which two share them would make
    // each row's bytes count many times over.
    void RequireColumnsApart() const {
        std::vector<std::pair<int, int>> fixedPlaces;
        std::vector<unsigned> variableSlots;
        for (unsigned i = 0; i < table->num_cols; ++i) {
            const auto *column = static_cast<MdbColumn *>(g_ptr_array_index(table->columns, i));
            if (!column->is_fixed) {
                if (std::find(variableSlots.begin(), variableSlots.end(), column->var_col_num) !=
                    variableSlots.end())
                    Fail("two of its columns share their place in a row");
                variableSlots.push_back(column->var_col_num);
                continue;
            }
            if (column->col_size <= 0)
                continue; // a yes/no column, held in the null mask
            const int start = column->fixed_offset;
            const int end = start + column->col_size;
            for (const auto &[otherStart, otherEnd] : fixedPlaces)
                if (start < otherEnd && otherStart < end)
                    Fail("two of its columns share their place in a row");
            fixedPlaces.emplace_back(start, end);
        }
    }

    // libmdb passes over a page that its map names past the end of the file, and the rows on it
    // would be lost unseen. Only a map of the first kind lists pages itself.
    void RequireMappedPagesInFile() const {
        if (table->usage_map[0] != 0)
            return;
        struct stat file;
        if (fstat(fileno(mdb->f->stream), &file) != 0)
            Fail("its file cannot be measured");
        const std::uint64_t pages = std::uint64_t(file.st_size) / std::uint64_t(mdb->fmt->pg_size);
        const std::uint64_t first = Word32(table->usage_map + 1);
        for (size_t byte = 5; byte < table->map_sz; ++byte)
            for (int bit = 0; bit < 8; ++bit)
                if (table->usage_map[byte] & (1 << bit) &&
                    first + std::uint64_t(byte - 5) * 8 + std::uint64_t(bit) >= pages)
                    throw ReadFailure("the file is cut short");
    }

    void DeclareColumns() {
        RequireColumnsApart();
        std::vector<StreamWriter::Column> declared;
        for (unsigned i = 0; i < table->num_cols; ++i) {
            auto *column = static_cast<MdbColumn *>(g_ptr_array_index(table->columns, i));
            if (const auto kind = KindOf(column->col_type)) {
                exported.push_back({int(i), column, *kind});
                declared.push_back({*kind, column->name});
            } else if (IsCalendarColumn(column->name)) {
                // Left out, the lookups would say only that the column is not there.
                Fail("its column " + std::string(column->name) + " is of a type (" +
                     TypeName(column->col_type) + ") that a calendar's column never has");
            }
        }
        out.Table(entry->object_name, declared);
    }

    std::uint32_t NextPage(std::uint32_t after) const {
        const guint32 next = mdb_map_find_next(mdb, table->usage_map, table->map_sz, after);
        if (next == 0)
            return 0;
        // Pages come in rising order; anything else is a damaged map, which would loop.
        if (next == guint32(-1) || next <= after)
            Fail("its page usage map is damaged");
        return next;
    }

    void ExportPage(std::uint32_t page) {
        if (mdb_read_pg(mdb, page) != mdb->fmt->pg_size)
            throw ReadFailure("the file is cut short");
        const unsigned char *buffer = mdb->pg_buf;
        if (buffer[0] != MDB_PAGE_DATA || Word32(buffer + 4) != entry->table_pg)
            return;
        const int countAt = mdb->fmt->row_count_offset;
        const int rows = int(Word16(buffer + countAt));
        const int firstRowByte = countAt + 2 + 2 * rows;
        if (firstRowByte > mdb->fmt->pg_size)
            Fail("page " + std::to_string(page) + " is damaged");
        int end = int(mdb->fmt->pg_size);
        for (int row = 0; row < rows; ++row) {
            const unsigned word = Word16(buffer + countAt + 2 + 2 * row);
            const int start = int(word & OffsetMask);
            const int rowEnd = end;
            end = start;
            if (word & DeletedRow)
                continue;
            if (word & MovedRow)
                Fail("it holds a row moved to another page, which this reader does not follow");
            if (start < firstRowByte || start >= rowEnd)
                Fail("a row on page " + std::to_string(page) + " is damaged");
            ExportRow(page, start, rowEnd - start);
            if (out.Size() > JetStream::MostRowBytes)
                throw ReadFailure("its calendar tables hold more than " +
                                  std::to_string(JetStream::MostStreamBytes / (1024 * 1024)) +
                                  " MiB, more than any calendar holds");
        }
    }

    // The null mask closes the row: one bit per column, set when the column has a value. A
    // column beyond the row's own column count was added later and is NULL in this row.
    bool IsNull(int start, int length, int columnNumber) const {
        const unsigned char *row = mdb->pg_buf + start;
        const bool jet3 = mdb->f->jet_version == MDB_VER_JET3;
        const int rowColumns = jet3 ? row[0] : int(Word16(row));
        const int maskBytes = (rowColumns + 7) / 8;
        if (maskBytes + (jet3 ? 1 : 2) > length)
            Fail("a row is damaged");
        if (columnNumber >= rowColumns)
            return true;
        const unsigned char *mask = row + length - maskBytes;
        return !(mask[columnNumber / 8] & (1 << (columnNumber % 8)));
    }

    void ExportRow(std::uint32_t page, int start, int length) {
        if (mdb_crack_row(table.get(), start, size_t(length), fields.data()) < 0)
            Fail("a row on page " + std::to_string(page) + " is damaged");
        out.BeginRow();
        for (const ExportedColumn &column : exported) {
            const MdbField &field = fields[size_t(column.index)];
            if (IsNull(start, length, column.column->col_num))
                out.Null();
            else
                ExportValue(column, field, start, length);
        }
    }

    void ExportValue(const ExportedColumn &column, const MdbField &field, int rowStart,
                     int rowLength) const {
        const auto *value = static_cast<const unsigned char *>(field.value);
        const auto at = reinterpret_cast<std::uintptr_t>(value);
        const auto row = reinterpret_cast<std::uintptr_t>(mdb->pg_buf + rowStart);
        if (field.siz < 0 || at < row ||
            at - row + std::uintptr_t(field.siz) > std::uintptr_t(rowLength))
            Fail("a value lies outside its row");
        switch (column.column->col_type) {
        case MDB_BYTE:
            RequireSize(field, 1);
            return out.Integer(value[0]);
        case MDB_INT:
            RequireSize(field, 2);
            return out.Integer(std::int16_t(Word16(value)));
        case MDB_LONGINT:
            RequireSize(field, 4);
            return out.Integer(std::int32_t(Word32(value)));
        case MDB_FLOAT: {
            RequireSize(field, 4);
            float number;
            std::memcpy(&number, value, sizeof number);
            return out.Real(number);
        }
        case MDB_DOUBLE: {
            RequireSize(field, 8);
            double number;
            std::memcpy(&number, value, sizeof number);
            return out.Real(number);
        }
        default:
            return out.Text(Utf8Text(field));
        }
    }

    void RequireSize(const MdbField &field, int size) const {
        if (field.siz < size)
            Fail("a value is shorter than its column");
    }

    // libmdb turns Jet 4 text (UCS-2, plain or compressed) and Jet 3 text (in the code page the
    // file's header names) into UTF-8.
    std::string Utf8Text(const MdbField &field) const {
        std::vector<char> text(size_t(field.siz) * 4 + 16);
        const int length = mdb_unicode2ascii(mdb, static_cast<const char *>(field.value),
                                             size_t(field.siz), text.data(), text.size());
        return std::string(text.data(), size_t(length < 0 ? 0 : length));
    }

    MdbCatalogEntry *entry;
    MdbHandle *mdb;
    StreamWriter &out;
    TablePointer table;
    std::vector<ExportedColumn> exported;
    std::vector<MdbField> fields;
};

} // namespace

void ExportTable(MdbCatalogEntry *entry, StreamWriter &out) {
    TableExporter(entry, out).Run();
}
