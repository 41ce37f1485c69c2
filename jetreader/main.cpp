// The Jet reader: a child program of the engine. It reads the calendar tables of one Jet (.mdb)
// file with libmdb and writes them to standard output as the stream of jet_stream_format.h. It
// runs apart from the program because libmdb hangs or crashes on some damaged files; the engine
// limits its time and takes anything but a complete stream as a failure.

#include "reader_platform.h"
#include "stream_writer.h"
#include "table_export.h"

#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>

namespace {

MdbCatalogEntry *FindTable(MdbHandle *mdb, const char *name) {
    for (unsigned i = 0; i < mdb->catalog->len; ++i) {
        auto *entry = static_cast<MdbCatalogEntry *>(g_ptr_array_index(mdb->catalog, i));
        if (entry->object_type == MDB_TABLE && g_ascii_strcasecmp(entry->object_name, name) == 0)
            return entry;
    }
    return nullptr;
}

// A table the file lacks is left out, so that queries on it fail as they would on any file.
void ReadCalendar(const char *path, StreamWriter &out) {
    if (!IsRegularFile(path))
        throw ReadFailure("the file does not exist");
    const std::string fileName = NameForLibmdb(path);
    if (fileName.empty())
        throw ReadFailure("its path is too long for the Jet reader");
    MdbHandle *mdb = mdb_open(fileName.c_str(), MDB_NOFLAGS);
    if (!mdb)
        throw ReadFailure("it is not a Jet database");
    // A Jet file is whole pages; libmdb would fill a short last page from a stale buffer.
    struct stat opened;
    if (fstat(fileno(mdb->f->stream), &opened) != 0 || opened.st_size % mdb->fmt->pg_size != 0)
        throw ReadFailure("the file is cut short");
    if (!mdb_read_catalog(mdb, MDB_TABLE))
        throw ReadFailure("its catalog cannot be read");
    for (const char *name : {"SAINT", "EASTER", "WEASTER"})
        if (MdbCatalogEntry *entry = FindTable(mdb, name))
            ExportTable(entry, out);
}

} // namespace

int main(int argc, char **argv) {
    // libmdb takes its file search path, text encodings and debug options from these; none of
    // them may change what a calendar file reads as.
    for (const char *name : {"MDBICONV", "MDB_JET3_CHARSET", "MDBOPTS", "MDBPATH"})
        ForgetVariable(name);
    // libmdb prints warnings, some on standard output: the stream gets its own descriptor and
    // standard output goes where standard error goes.
    const int stream = TakeStandardOutput();
    if (stream < 0)
        return EXIT_FAILURE;
    StreamWriter out(stream);
    if (argc != 2 || !IsAbsolutePath(argv[1])) {
        out.Failure("the reader needs the file's absolute path");
    } else {
        try {
            ReadCalendar(argv[1], out);
            out.End();
        } catch (const ReadFailure &failure) {
            out.Failure(failure.what());
        }
    }
    // Ends without libmdb's teardown: the process holds nothing that outlives it.
    std::_Exit(out.Flush() ? EXIT_SUCCESS : EXIT_FAILURE);
}
