#include "OwnLayout.h"

#include <sqlite3.h>

#include <algorithm>
#include <map>
#include <new>
#include <set>

#include "Schema.h"
#include "SharedRoutines.h"
#include "Sqlite.h"
#include "SystemErrors.h"

namespace {

// A name as an SQL identifier, whatever it holds.
std::string Quoted(const std::string& name) {
    std::string quoted = "\"";
    for (const char c : name) {
        quoted += c;
        if (c == '"') quoted += '"';
    }
    return quoted + '"';
}

std::string FoldedUtf8(const std::string& name) { return ToUtf8(FoldedSqlName(FromUtf8(name))); }

// One entry of a file's schema.
struct SchemaObject {
    std::string type;
    std::string name;
    std::string table;
    std::string sql;
    bool hasSql = false;
};

bool ReadSchemaObjects(sqlite3* db, std::vector<SchemaObject>& objects) {
    int errors = 0;
    SqlStatement st(db, u"SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY rowid;",
                    &errors);
    while (st.NextRow()) {
        objects.push_back({ToUtf8(st.String(0)), ToUtf8(st.String(1)), ToUtf8(st.String(2)),
                           ToUtf8(st.String(3)), !st.IsNull(3)});
    }
    return errors == 0 && st.ok();
}

// Every column of a table as the file declares it, generated and hidden ones included.
std::vector<std::string> ColumnsDeclared(sqlite3* db, const std::string& table, bool& ok) {
    std::vector<std::string> columns;
    int errors = 0;
    SqlStatement st(db, u"SELECT name FROM pragma_table_xinfo(?1);", &errors);
    st.Bind({SqlText(FromUtf8(table))});
    while (st.NextRow()) columns.push_back(ToUtf8(st.String(0)));
    ok = ok && errors == 0 && st.ok();
    return columns;
}

// A CREATE TABLE statement as the rules it declares: its column definitions and table
// constraints (split at the commas outside parentheses and quotes), and what follows its closing
// parenthesis (WITHOUT ROWID, STRICT). Each part is compared without blanks, quotes and the
// letter case of ASCII letters, as SQLite reads them; a part that defines a column listed in
// `skipped` (folded) is left out, since that column is named on its own.
struct Declaration {
    std::vector<std::string> parts;
    std::string tail;
    bool operator==(const Declaration&) const = default;
};

std::string Normalised(const std::string& text) {
    std::string out;
    for (const char c : text) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v' ||
            c == '"' || c == '`' || c == '[' || c == ']') {
            continue;
        }
        out += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return out;
}

// The first word of a part (a column's name), unquoted and folded.
std::string FirstName(const std::string& part) {
    size_t at = part.find_first_not_of(" \t\r\n\f\v");
    if (at == std::string::npos) return {};
    const char open = part[at];
    const char close = open == '[' ? ']' : open;
    if (open == '"' || open == '`' || open == '[' || open == '\'') {
        std::string name;
        for (size_t i = at + 1; i < part.size(); ++i) {
            if (part[i] == close) {
                if (close != ']' && i + 1 < part.size() && part[i + 1] == close) {
                    name += close;
                    ++i;
                    continue;
                }
                break;
            }
            name += part[i];
        }
        return FoldedUtf8(name);
    }
    const size_t end = part.find_first_of(" \t\r\n\f\v(", at);
    return FoldedUtf8(part.substr(at, end == std::string::npos ? std::string::npos : end - at));
}

Declaration Declared(const std::string& sql, const std::set<std::string>& skipped) {
    Declaration declaration;
    const size_t open = sql.find('(');
    if (open == std::string::npos) return declaration;
    int depth = 0;
    char quote = 0;
    std::string part;
    size_t i = open + 1;
    for (; i < sql.size(); ++i) {
        const char c = sql[i];
        if (quote != 0) {
            part += c;
            if (c == quote) quote = 0;
            continue;
        }
        if (c == '\'' || c == '"' || c == '`') {
            quote = c;
        } else if (c == '[') {
            quote = ']';
        } else if (c == '(') {
            ++depth;
        } else if (c == ')') {
            if (depth == 0) break;
            --depth;
        } else if (c == ',' && depth == 0) {
            if (skipped.count(FirstName(part)) == 0) declaration.parts.push_back(Normalised(part));
            part.clear();
            continue;
        }
        part += c;
    }
    if (skipped.count(FirstName(part)) == 0) declaration.parts.push_back(Normalised(part));
    // A statement's closing semicolon is no part of what SQLite keeps of it.
    if (i < sql.size()) declaration.tail = Normalised(sql.substr(i + 1));
    while (!declaration.tail.empty() && declaration.tail.back() == ';') declaration.tail.pop_back();
    std::sort(declaration.parts.begin(), declaration.parts.end());
    return declaration;
}

// The columns a failed constraint names ("UNIQUE constraint failed: t.a, t.b"), without their
// table.
std::vector<std::string> ColumnsOfFailure(const std::string& message) {
    std::vector<std::string> columns;
    const size_t at = message.find("failed: ");
    if (at == std::string::npos) return columns;
    std::string rest = message.substr(at + 8);
    size_t start = 0;
    while (start <= rest.size()) {
        const size_t comma = rest.find(", ", start);
        std::string column = rest.substr(start, comma == std::string::npos ? std::string::npos
                                                                            : comma - start);
        if (const size_t dot = column.find('.'); dot != std::string::npos) column.erase(0, dot + 1);
        if (!column.empty()) columns.push_back(column);
        if (comma == std::string::npos) break;
        start = comma + 2;
    }
    return columns;
}

// Why a table of the program's did not take a row, in the messages' words: the value a rule of
// the table's refused, and which rule.
std::string RowReason(sqlite3* fresh, int code, sqlite3_stmt* row,
                      const std::vector<Text>& columns) {
    const std::vector<std::string> named = ColumnsOfFailure(sqlite3_errmsg(fresh));
    const auto valueOf = [&](const std::string& column) -> std::string {
        for (size_t i = 0; i < columns.size(); ++i) {
            if (FoldedSqlName(columns[i]) != FoldedSqlName(FromUtf8(column))) continue;
            const unsigned char* text = sqlite3_column_text(row, static_cast<int>(i));
            return text ? reinterpret_cast<const char*>(text) : std::string();
        }
        return {};
    };
    if (code == SQLITE_CONSTRAINT_NOTNULL && named.size() == 1) {
        return "kolumna " + named[0] + " jest w nim pusta, a w tej tabeli nie może być pusta";
    }
    if ((code == SQLITE_CONSTRAINT_UNIQUE || code == SQLITE_CONSTRAINT_PRIMARYKEY) &&
        !named.empty()) {
        if (named.size() == 1) {
            return "wartość \xE2\x80\x9E" + valueOf(named[0]) + "\xE2\x80\x9D kolumny " + named[0] +
                   " ma już inny wiersz tej tabeli, a w niej każdy wiersz musi mieć inną";
        }
        std::string list;
        for (const std::string& column : named) list += (list.empty() ? "" : ", ") + column;
        return "te same wartości kolumn " + list +
               " ma już inny wiersz tej tabeli, a w niej każdy wiersz musi mieć inne";
    }
    return SqliteErrorReason(code, 0);
}

struct Connection {
    sqlite3* db = nullptr;
    ~Connection() { sqlite3_close(db); }
};

struct Statement {
    sqlite3_stmt* st = nullptr;
    ~Statement() { sqlite3_finalize(st); }
};

}  // namespace

OwnLayoutCopy CopyIntoOwnLayout(sqlite3* backup, const Text& name) {
    OwnLayoutCopy copy;
    const auto damaged = [&](std::string detail) {
        copy.refusal.fault = DbFileCheck::Damaged;
        copy.refusal.detail = std::move(detail);
        return copy;
    };
    // Running out of memory is a file too large to load, not the program's end.
    const auto tooLarge = [&] {
        copy.refusal.fault = DbFileCheck::TooLarge;
        sqlite3_int64 pages = 0;
        sqlite3_int64 pageSize = 0;
        SqlStatement count(backup, u"PRAGMA page_count;");
        if (count.NextRow()) pages = count.Int64(0);
        SqlStatement size(backup, u"PRAGMA page_size;");
        if (size.NextRow()) pageSize = size.Int64(0);
        copy.refusal.size = static_cast<unsigned long long>(pages * pageSize);
        return copy;
    };
    const auto failed = [&](sqlite3* db, int code) {
        if ((code & 0xff) == SQLITE_NOMEM) return tooLarge();
        return damaged(SqliteErrorReason(db ? sqlite3_extended_errcode(db) : code, 0));
    };
    try {
        std::vector<SchemaObject> objects;
        if (!ReadSchemaObjects(backup, objects)) return failed(backup, sqlite3_errcode(backup));
        const std::vector<TableDefinition> tables = TablesOfFile(name);
        std::map<std::string, const TableDefinition*> ours;
        for (const TableDefinition& table : tables) ours[FoldedUtf8(ToUtf8(table.name))] = &table;

        // The new file: the program's own encoding (a file created through the UTF-16 call, as
        // every file of the program is) and its own tables, nothing else.
        Connection fresh;
        int rc = sqlite3_open16(u":memory:", &fresh.db);
        if (rc != SQLITE_OK) return failed(fresh.db, rc);
        if ((rc = sqlite3_exec(fresh.db, "BEGIN;", nullptr, nullptr, nullptr)) != SQLITE_OK) {
            return failed(fresh.db, rc);
        }

        // The backup's own table names and columns, for the rows and for what is left out.
        std::map<std::string, std::string> backupTables;  // folded -> as the file spells it
        for (const SchemaObject& object : objects) {
            if (object.type == "table") backupTables[FoldedUtf8(object.name)] = object.name;
        }
        std::map<std::string, std::map<std::string, std::string>> backupColumns;
        bool columnsRead = true;
        for (const auto& [folded, spelled] : backupTables) {
            if (ours.count(folded) == 0) continue;
            for (const std::string& column : ColumnsDeclared(backup, spelled, columnsRead)) {
                backupColumns[folded][FoldedUtf8(column)] = column;
            }
        }
        if (!columnsRead) return failed(backup, sqlite3_errcode(backup));

        for (const TableDefinition& table : tables) {
            if ((rc = sqlite3_exec(fresh.db, ToUtf8(table.createSql).c_str(), nullptr, nullptr,
                                   nullptr)) != SQLITE_OK) {
                return failed(fresh.db, rc);
            }
            const std::string folded = FoldedUtf8(ToUtf8(table.name));
            const auto spelled = backupTables.find(folded);
            if (spelled == backupTables.end()) continue;  // the layout check refuses it first
            const std::vector<Text> columns = ColumnsOf(table);
            const std::map<std::string, std::string>& there = backupColumns[folded];
            std::string select = "SELECT ";
            std::string insert = "INSERT INTO " + Quoted(ToUtf8(table.name)) + "(";
            std::string values;
            int keyIndex = 0;
            for (size_t i = 0; i < columns.size(); ++i) {
                const auto column = there.find(FoldedUtf8(ToUtf8(columns[i])));
                if (column == there.end()) return damaged(ToUtf8(table.name));
                const std::string comma = i == 0 ? "" : ", ";
                select += comma + Quoted(column->second);
                insert += comma + Quoted(ToUtf8(columns[i]));
                values += comma + "?" + std::to_string(i + 1);
                if (FoldedSqlName(columns[i]) == FoldedSqlName(SchemaOf(table).rowKey)) {
                    keyIndex = static_cast<int>(i);
                }
            }
            select += " FROM " + Quoted(spelled->second) + " ORDER BY " +
                      Quoted(there.at(FoldedUtf8(ToUtf8(SchemaOf(table).rowKey)))) + ";";
            insert += ") VALUES(" + values + ");";
            Statement rows;
            Statement add;
            if ((rc = sqlite3_prepare_v2(backup, select.c_str(), -1, &rows.st, nullptr)) !=
                SQLITE_OK) {
                return failed(backup, rc);
            }
            if ((rc = sqlite3_prepare_v2(fresh.db, insert.c_str(), -1, &add.st, nullptr)) !=
                SQLITE_OK) {
                return failed(fresh.db, rc);
            }
            while ((rc = sqlite3_step(rows.st)) == SQLITE_ROW) {
                for (int i = 0; i < static_cast<int>(columns.size()); ++i) {
                    sqlite3_bind_value(add.st, i + 1, sqlite3_column_value(rows.st, i));
                }
                const int added = sqlite3_step(add.st);
                if (added != SQLITE_DONE) {
                    const int code = sqlite3_extended_errcode(fresh.db);
                    if ((code & 0xff) != SQLITE_CONSTRAINT && (code & 0xff) != SQLITE_MISMATCH) {
                        return failed(fresh.db, code);
                    }
                    copy.refusal.fault = DbFileCheck::RowRefused;
                    copy.refusal.detail = ToUtf8(table.name);
                    copy.refusal.row = sqlite3_column_int64(rows.st, keyIndex);
                    copy.refusal.reason = RowReason(fresh.db, code, rows.st, columns);
                    return copy;
                }
                sqlite3_reset(add.st);
            }
            if (rc != SQLITE_DONE) return failed(backup, rc);

            // The backup's columns the program does not know stay behind.
            std::set<std::string> known;
            for (const Text& column : columns) known.insert(FoldedUtf8(ToUtf8(column)));
            std::set<std::string> extra;
            bool extraRead = true;
            for (const std::string& column : ColumnsDeclared(backup, spelled->second, extraRead)) {
                if (known.count(FoldedUtf8(column)) > 0) continue;
                extra.insert(FoldedUtf8(column));
                copy.leftOut.push_back({LeftOut::Column, name, column, spelled->second});
            }
            // So do the rules the backup declared the table with, where they are not the
            // program's own.
            for (const SchemaObject& object : objects) {
                if (object.type != "table" || FoldedUtf8(object.name) != folded) continue;
                if (Declared(object.sql, extra) != Declared(ToUtf8(table.createSql), {})) {
                    copy.leftOut.push_back({LeftOut::TableRules, name, "", spelled->second});
                }
            }
        }
        if ((rc = sqlite3_exec(fresh.db, "COMMIT;", nullptr, nullptr, nullptr)) != SQLITE_OK) {
            return failed(fresh.db, rc);
        }

        // Everything else the backup's file holds, in the order of its schema. SQLite's own
        // tables (the counters of AUTOINCREMENT, the statistics of ANALYZE) and the indexes it
        // keeps for a table's keys are part of what they serve.
        std::vector<LeftOut> others;
        for (const SchemaObject& object : objects) {
            if (object.name.rfind("sqlite_", 0) == 0) continue;
            if (object.type == "table" && ours.count(FoldedUtf8(object.name)) == 0) {
                others.push_back({LeftOut::Table, name, object.name, ""});
            } else if (object.type == "index" && object.hasSql) {
                others.push_back({LeftOut::Index, name, object.name, object.table});
            } else if (object.type == "trigger") {
                others.push_back({LeftOut::Trigger, name, object.name, object.table});
            } else if (object.type == "view") {
                others.push_back({LeftOut::View, name, object.name, ""});
            }
        }
        copy.leftOut.insert(copy.leftOut.end(), others.begin(), others.end());

        sqlite3_int64 size = 0;
        unsigned char* bytes = sqlite3_serialize(fresh.db, "main", &size, 0);
        if (bytes == nullptr) return tooLarge();
        try {
            copy.bytes.assign(reinterpret_cast<const char*>(bytes), static_cast<size_t>(size));
        } catch (const std::bad_alloc&) {
            sqlite3_free(bytes);
            throw;
        }
        sqlite3_free(bytes);
    } catch (const std::bad_alloc&) {
        copy.bytes.clear();
        copy.leftOut.clear();
        return tooLarge();
    }
    return copy;
}
