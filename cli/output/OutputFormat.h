#pragma once

namespace fernwick {

// What a command prints on stdout: the transcript as the main window shows
// it, a table for people, one JSON document for scripts, or a device list in
// CSV for spreadsheets (search only).
enum class OutputFormat { Transcript, Table, Json, Csv };

}  // namespace fernwick
