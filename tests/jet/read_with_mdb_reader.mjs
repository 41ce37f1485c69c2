// Prints a table of a Jet file as read by npm's mdb-reader, as JSON: an array of rows, each an
// array of values in column order, NULL as null. mdb-reader reads Jet 3 text as code page 1252;
// with a code page given, such text is turned back into its bytes and read in that code page.
// Usage: node read_with_mdb_reader.mjs <module folder> <file> <table> [code page]
import { readFileSync } from "node:fs";
import { createRequire } from "node:module";
import { pathToFileURL } from "node:url";

const [moduleFolder, file, tableName, codePage] = process.argv.slice(2);
const require = createRequire(pathToFileURL(moduleFolder + "/"));
const { default: MDBReader } = await import(pathToFileURL(require.resolve("mdb-reader")));

const cp1252 = new TextDecoder("windows-1252");
const byteOf = new Map();
for (let b = 0; b < 256; ++b) byteOf.set(cp1252.decode(Uint8Array.of(b)), b);

function inCodePage(text) {
    const bytes = Uint8Array.from([...text].map((c) => byteOf.get(c)));
    return new TextDecoder("windows-" + codePage).decode(bytes);
}

const reader = new MDBReader(readFileSync(file));
const table = reader.getTable(tableName);
const names = table.getColumnNames();
const rows = table.getData().map((row) =>
    names.map((name) => {
        const value = row[name];
        return codePage && typeof value === "string" ? inCodePage(value) : value;
    }),
);
process.stdout.write(JSON.stringify({ tables: reader.getTableNames(), columns: names, rows }));
