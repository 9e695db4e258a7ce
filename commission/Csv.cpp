/*
 * Writes rows of text as comma-separated records and reads such text back. Reading is one pass of
 * a cursor: Read asks ReadRecord for a record at a time, which picks ReadPlain or ReadQuoted by
 * the first character of each field. They share the position and the line count. A fault is stored
 * by Fail and passed up as false; Read then stops, and the rows completed before it stay in the
 * document.
 */
#include "commission/Csv.h"

namespace fernwick {
namespace {

bool IsLineEnd(char c) {
    return c == '\r' || c == '\n';
}

// The reader over the document's bytes, counting lines as it goes.
class CsvReader {
  public:
    // Keeps a view, not a copy: the text must outlive the reader.
    explicit CsvReader(std::string_view text) : m_text(text) {}

    CsvDocument Read() {
        CsvDocument document;
        while (!AtEnd()) {
            // The line is noted before the record is read, since a quoted field may move m_line
            // on.
            CsvRow row{m_line, {}};
            if (!ReadRecord(row.fields)) {
                document.fault = std::move(m_fault);
                break;
            }
            // A line with nothing on it reads as one empty field and is dropped. A line holding a
            // lone comma gives two empty fields and is kept.
            const bool blank = row.fields.size() == 1 && row.fields[0].empty();
            if (!blank) {
                document.rows.push_back(std::move(row));
            }
        }
        return document;
    }

  private:
    bool AtEnd() const { return m_pos >= m_text.size(); }
    char Peek() const { return m_text[m_pos]; }

    // CR LF, LF or CR, as one line end.
    void SkipLineEnd() {
        // CR LF moves the position by two but the line count by one.
        if (Peek() == '\r' && m_pos + 1 < m_text.size() && m_text[m_pos + 1] == '\n') {
            ++m_pos;
        }
        ++m_pos;
        ++m_line;
    }

    bool Fail(std::size_t line, std::string_view what) {
        m_fault = CsvFault{line, std::string(what)};
        return false;
    }

    bool ReadRecord(std::vector<std::string>& fields) {
        for (;;) {
            std::string field;
            // AtEnd comes first because Peek checks no bounds. Text that ends in a comma gets here
            // with nothing left, and ReadPlain then adds the empty last field: "a," gives "a" and
            // "".
            if (!(AtEnd() || Peek() != '"' ? ReadPlain(field) : ReadQuoted(field))) {
                return false;
            }
            fields.push_back(std::move(field));
            if (AtEnd()) {
                return true;
            }
            if (Peek() == ',') {
                ++m_pos;
                continue;
            }
            // Both field readers succeed only in front of a comma, a line end or the end of the
            // text, so this must be a line end.
            SkipLineEnd();
            return true;
        }
    }

    bool ReadPlain(std::string& field) {
        while (!AtEnd() && Peek() != ',' && !IsLineEnd(Peek())) {
            if (Peek() == '"') {
                return Fail(m_line, "a double quote inside a field that does not begin with one");
            }
            field += m_text[m_pos++];
        }
        return true;
    }

    bool ReadQuoted(std::string& field) {
        // The fault names the line of the opening quote, as m_line may be far below it by the end
        // of the text.
        const std::size_t opened = m_line;
        ++m_pos;
        for (;;) {
            if (AtEnd()) {
                return Fail(opened, "a quoted field that is never closed");
            }
            if (Peek() == '"') {
                ++m_pos;
                // A second quote stands for one in the field: it falls through to the append
                // below, so "a""b" in the file gives a"b.
                if (AtEnd() || Peek() != '"') {
                    break;
                }
            } else if (IsLineEnd(Peek())) {
                // Skipped through SkipLineEnd to keep the line count right, then copied with the
                // bytes it had.
                const std::size_t from = m_pos;
                SkipLineEnd();
                field += m_text.substr(from, m_pos - from);
                continue;
            }
            field += m_text[m_pos++];
        }
        if (!AtEnd() && Peek() != ',' && !IsLineEnd(Peek())) {
            return Fail(m_line, "more after the double quote that closes a field");
        }
        return true;
    }

    std::string_view m_text;
    std::size_t m_pos = 0;
    std::size_t m_line = 1;
    std::optional<CsvFault> m_fault;
};

}  // namespace

std::string CsvField(std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
        return std::string(text);
    }
    std::string quoted = "\"";
    for (const char c : text) {
        quoted += c;
        if (c == '"') {
            quoted += '"';
        }
    }
    return quoted + '"';
}

// A comma goes before each field but the first; no fields at all give a bare CR LF.
std::string CsvRecord(const std::vector<std::string>& fields) {
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        line += (i == 0 ? "" : ",") + CsvField(fields[i]);
    }
    return line + "\r\n";
}

CsvDocument ReadCsv(std::string_view text) {
    return CsvReader(text).Read();
}

}  // namespace fernwick
